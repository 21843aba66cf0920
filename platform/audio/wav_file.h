#pragma once
// Writes a clip as a WAV file: mono, 16-bit PCM at AudioClip::kSampleRate, so that any audio tool can play
// and measure what the game renders. Any thread.
#include <filesystem>
#include <string>

#include "platform/audio/audio_clip.h"

namespace mox {

// False, with the reason in ERROR, when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const AudioClip& clip, std::string& error);

}  // namespace mox
