#pragma once
// The steps every share goes through: wait for the end of the frame in which the button was used, build
// the text, wait a second, and offer the text with the store-page link on the share sheet. Start it with
// the sharing behaviour's StartCoroutine, so that it ends with that behaviour's entity (BUILD may then use
// the behaviour).
#include <functional>
#include <string>

#include "platform/engine/coroutine.h"

namespace mox {
class Engine;
}

mox::Task ShareSequence(mox::Engine& engine, std::function<std::string()> build);
