#include "platform/online/online_store_url.h"

#include <cctype>
#include <charconv>

namespace mox {

namespace {

bool IsHostName(std::string_view host) {
  if (host.empty()) return false;
  for (const char c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') return false;
  return true;
}

bool IsIpv6(std::string_view host) {
  if (host.size() < 4 || host.front() != '[' || host.back() != ']') return false;
  for (const char c : host.substr(1, host.size() - 2))
    if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
  return true;
}

}  // namespace

std::optional<OnlineStoreUrl> OnlineStoreUrl::Parse(std::string_view text) {
  std::string_view rest;
  if (text.starts_with("http://"))
    rest = text.substr(7);
  else if (text.starts_with("https://"))
    rest = text.substr(8);
  else
    return std::nullopt;
  const size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  if (path.find_first_of("?#") != std::string_view::npos) return std::nullopt;
  for (const char c : path)
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f) return std::nullopt;
  while (path.ends_with('/')) path.remove_suffix(1);

  const bool secure = text.starts_with("https://");
  int number = secure ? 443 : 80;
  std::string_view host = authority;
  const size_t colon = authority.rfind(':');
  if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
    host = authority.substr(0, colon);
    const std::string_view port = authority.substr(colon + 1);
    const auto result = std::from_chars(port.data(), port.data() + port.size(), number);
    if (port.empty() || result.ec != std::errc() || result.ptr != port.data() + port.size() || number < 1 ||
        number > 65535)
      return std::nullopt;
  }
  const bool ipv6 = IsIpv6(host);
  if (!IsHostName(host) && !ipv6) return std::nullopt;
  return OnlineStoreUrl{std::string(text.substr(0, text.size() - rest.size())) + std::string(authority),
                        std::string(path), secure, std::string(ipv6 ? host.substr(1, host.size() - 2) : host),
                        number};
}

}  // namespace mox
