#include "share/share_sequence.h"

#include "platform/engine/engine.h"
#include "platform/services/share_sheet.h"

namespace {

constexpr float kDelay = 1;

}  // namespace

mox::Task ShareSequence(mox::Engine& engine, std::function<std::string()> build) {
  co_await mox::EndOfFrame();
  const std::string text = build();
  co_await mox::WaitSeconds(kDelay);
  if (mox::ShareSheet* sheet = mox::FindShareSheet(engine))
    sheet->Share(text, "");
  else
    engine.GetLog().Error("share: there is no share sheet to offer the text on");
}
