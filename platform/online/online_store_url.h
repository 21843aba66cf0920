#pragma once
// A record server's address as the HTTP client needs it. Pure data; any thread.
#include <optional>
#include <string>
#include <string_view>

namespace mox {

// A server address split for the HTTP client: "http://host:8080/store" gives origin "http://host:8080"
// and base path "/store".
struct OnlineStoreUrl {
  std::string origin;
  std::string basePath;
  // The parts of the origin: https, the host (an IPv6 address without its brackets) and the port.
  bool secure = false;
  std::string host;
  int port = 0;

  // nullopt unless TEXT is http:// or https://, a host (name, IPv4 or [IPv6]), an optional port
  // 1 to 65535 and an optional path without query or fragment.
  static std::optional<OnlineStoreUrl> Parse(std::string_view text);
};

}  // namespace mox
