#pragma once
// Screen captures the game asks for by file name: a PNG of the whole screen at the screen's size, of the
// frame being drawn (taken once that frame is drawn, interface, overlays and GUI labels included), in the
// player's data folder (EngineOptions::userData). The file is written by a worker thread (DrawSystem), so
// the frame does not wait for the disk; an existing file of that name is replaced, and write failures are
// logged. Headless runs capture their offscreen surface the same way. Main thread.
#include <filesystem>
#include <functional>
#include <string>

namespace mox {

class Engine;

// True for a name that stays in the folder it is given to: not empty, not "." or "..", not absolute, and
// without "/", "\\", ":" (a drive on Windows), ".." or a NUL character.
bool IsPlainFileName(const std::string& name);

// Asks for a capture into FILE_NAME. False, with a log line, for a name that is not plain or an engine
// without a screen; the capture is then not taken and WRITTEN never called. Otherwise WRITTEN, when given,
// gets the file's full path and whether it was written, on the main thread at the start of a later frame.
bool CaptureScreen(Engine& engine, const std::string& fileName,
                   std::function<void(bool written, const std::filesystem::path& file)> written = {});

}  // namespace mox
