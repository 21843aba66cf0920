#pragma once
// Where the online records live and how long the game waits for them. By default the records are kept
// inside the game, in the player's folder, so that every online screen works for one player without a
// server. A player who hosts a moxquest-store (or joins one) points the game at it with
// `--store-url URL` or with the player's settings file FOLDER/online.json:
//   {"storeUrl": "http://192.168.1.20:8080", "timeoutSeconds": 10}
// Both keys are optional; the command line wins over the file. Pure data; any thread.
#include <chrono>
#include <filesystem>
#include <string>

namespace mox {

class Log;

struct OnlineSettings {
  static constexpr const char* kFileName = "online.json";

  // The server, "http://HOST[:PORT][/PATH]" or https; empty: the records are kept in the game.
  std::string storeUrl;
  // A request to the server with no complete answer by then fails. (The records inside the game are
  // a local file: they answer as fast as the disk.)
  std::chrono::milliseconds timeout{10000};
  // The player's folder: the installation key and the game's own records live here.
  std::filesystem::path folder;

  // FOLDER/online.json, then STORE_URL when it is not empty. A missing file keeps the defaults; a
  // broken one, or a bad value, is logged and that value keeps its default.
  static OnlineSettings Load(const std::filesystem::path& folder, const std::string& storeUrl, Log& log);
};

}  // namespace mox
