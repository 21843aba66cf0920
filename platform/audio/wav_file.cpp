#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace mox {

namespace {

void Put32(std::vector<char>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
void Put16(std::vector<char>& out, uint16_t v) {
  out.push_back(char(v & 0xff));
  out.push_back(char(v >> 8));
}
void PutTag(std::vector<char>& out, const char* tag) {
  out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const AudioClip& clip, std::string& error) {
  constexpr uint16_t kBits = 16;
  const uint32_t dataBytes = uint32_t(clip.samples.size() * (kBits / 8));
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, AudioClip::kSampleRate);
  Put32(out, AudioClip::kSampleRate * (kBits / 8));
  Put16(out, kBits / 8);
  Put16(out, kBits);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : clip.samples)
    Put16(out, uint16_t(int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
  std::ofstream f(file, std::ios::binary | std::ios::trunc);
  if (!f || !f.write(out.data(), std::streamsize(out.size())) || !f.flush()) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

}  // namespace mox
