#pragma once
// Entry points shared by the libFuzzer targets and the ordinary tests, which replay the seed corpus and
// every input a fuzzer ever crashed on. Each takes arbitrary bytes and must never crash, hang or leak.
#include <cstddef>
#include <cstdint>

namespace mox::fuzz {

// The bytes as a scene: planned, and instantiated when they plan cleanly.
void SceneLoader(const uint8_t* data, size_t size);
// The bytes as the file of `moxquest save import`.
void SaveImport(const uint8_t* data, size_t size);

}  // namespace mox::fuzz
