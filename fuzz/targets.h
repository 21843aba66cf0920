#pragma once
// Entry points shared by the libFuzzer targets and the ordinary tests, which replay the seed corpus and
// every input a fuzzer ever crashed on. Each takes arbitrary bytes and must never crash, hang or leak.
// Inputs that hold several parts separate them with a line of their own: "-----".
#include <cstddef>
#include <cstdint>

namespace mox::fuzz {

// The bytes as a scene: planned, and instantiated when they plan cleanly.
void SceneLoader(const uint8_t* data, size_t size);
// The bytes as a template file (data/templates/NAME.json), read as the game reads it and spawned when it
// plans cleanly.
void Template(const uint8_t* data, size_t size);
// The bytes as data/project.json, with every section the engine reads from it: tags and layers, the
// physics step and settings, the screen and interface settings, the input bindings.
void ProjectSettings(const uint8_t* data, size_t size);
// PALETTE ----- SHEET: a palette (data/palette.txt) and a sprite sheet drawn with it (data/sprites/*.txt).
void SpriteSheet(const uint8_t* data, size_t size);
// The bytes as an animation controller (data/animations/NAME.json) over the game's own sprites.
void AnimationController(const uint8_t* data, size_t size);
// The bytes as a sound file: the first byte picks a sound effect (even) or music (odd); the rest is its
// JSON, rendered when it is short. The same rest is also read as one voice's notes.
void Sound(const uint8_t* data, size_t size);
// BUILD ----- ONLINE: data/build_settings.json and the player's online.json.
void Settings(const uint8_t* data, size_t size);
// The bytes as a record store address (--store-url, online.json's storeUrl).
void StoreUrl(const uint8_t* data, size_t size);
// KEY ----- VALUE ----- FLAG: the words of `moxquest save set`.
void SaveSet(const uint8_t* data, size_t size);
// FILE ----- LOG: the bytes of a save.sqlite and, when given, of its -wal, opened by the save store, read,
// written and opened again.
void SaveFile(const uint8_t* data, size_t size);
// The bytes as one input script (--script FILE), played in a running game.
void InputScript(const uint8_t* data, size_t size);
// The bytes as the file of `moxquest save import`.
void SaveImport(const uint8_t* data, size_t size);
// The bytes as one HTTP request to the record server, decoded as its HTTP layer decodes them, handled
// on a store in a temporary folder:
//   METHOD PATH[?QUERY]\n
//   KEY\n
//   BODY
// In PATH, {course}, {score} and {sousa} stand for the objectId of a record of that class.
void StoreApi(const uint8_t* data, size_t size);
// The bytes as they arrive on a connection to the record server's HTTP layer (request line, headers,
// body), sent to a server listening on the loopback; the answer must be an HTTP response.
void HttpRequest(const uint8_t* data, size_t size);
// The bytes as an answer of the record store to the game's client, with every value read back:
//   find|create|update CLASS STATUS\n
//   BODY
void OnlineAnswer(const uint8_t* data, size_t size);

// The bytes as a course string: read, written back and read again (the written form must read the same),
// cut to its short form, judged as pasted text, and played as slot 1 in "CourseMakePlay" for a few frames.
void CourseText(const uint8_t* data, size_t size);

}  // namespace mox::fuzz
