#pragma once
// Where the game's data and the player's data live.
#include <filesystem>
#include <optional>

namespace mox {

// The game's data/ folder: beside the executable, in ../share/moxquest/data, or the source tree it was
// built from. Empty when none holds a project.json.
std::filesystem::path FindGameData();
// The player's folder: OVERRIDE (--data-dir), else $MOXQUEST_DATA_DIR, else $XDG_DATA_HOME/moxquest, else
// ~/.local/share/moxquest.
std::filesystem::path UserDataDir(const std::optional<std::filesystem::path>& override);

}  // namespace mox
