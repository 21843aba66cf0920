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
// The bytes as one HTTP request to the record server, decoded as its HTTP layer decodes them, handled
// on a store in a temporary folder:
//   METHOD PATH[?QUERY]\n
//   KEY\n
//   BODY
// In PATH, {course}, {score} and {sousa} stand for the objectId of a record of that class.
void StoreApi(const uint8_t* data, size_t size);
// The bytes as an answer of the record store to the game's client, with every value read back:
//   find|create|update CLASS STATUS\n
//   BODY
void OnlineAnswer(const uint8_t* data, size_t size);

}  // namespace mox::fuzz
