#include "platform/services/share_sheet.h"

#include "platform/engine/build_settings.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace mox {

namespace {

constexpr int kRaise = 0;

}  // namespace

// The PC build's share sheet is the overlay.
ShareSheet* FindShareSheet(Engine& engine) {
  return engine.System<ShareOverlay>();
}

ShareOverlay::ShareOverlay(Engine& engine, std::string storePageLink, std::unique_ptr<Clipboard> clipboard,
                           std::unique_ptr<Browser> browser)
    : engine_(engine),
      storePageLink_(std::move(storePageLink)),
      clipboard_(std::move(clipboard)),
      browser_(std::move(browser)),
      panel_(engine, "Share", kRaise) {}

void ShareOverlay::Share(const std::string& text, const std::string& link) {
  const std::string& shown = link.empty() ? storePageLink_ : link;
  offered_ = text + "\t" + shown;
  shownLink_ = shown;
  if (!panel_.Built()) Build();
  if (!panel_.Built()) {
    engine_.GetLog().Error("share: there is no interface to show the share sheet on");
    return;
  }
  SetText(text_, text);
  SetText(link_, shown);
  SetText(status_, "");
  panel_.Show();
}

void ShareOverlay::Build() {
  using Tone = OverlayPanel::Tone;
  Entity* panel = panel_.Build({{0.1f, 0.18f}, {0.9f, 0.82f}});
  if (!panel) return;
  panel_.Label(*panel, "Title", {{0.04f, 0.86f}, {0.96f, 0.97f}}, "Share", 0.05f, Tone::Title,
               TextAlign::Left);
  text_ =
      panel_.Label(*panel, "Text", {{0.04f, 0.36f}, {0.96f, 0.84f}}, "", 0.036f, Tone::Body, TextAlign::Left)
          .Ref();
  link_ =
      panel_.Label(*panel, "Link", {{0.04f, 0.24f}, {0.96f, 0.34f}}, "", 0.034f, Tone::Link, TextAlign::Left)
          .Ref();
  status_ =
      panel_
          .Label(*panel, "Status", {{0.04f, 0.05f}, {0.30f, 0.19f}}, "", 0.032f, Tone::Quiet, TextAlign::Left)
          .Ref();
  panel_.Button(*panel, "Copy", {{0.32f, 0.05f}, {0.53f, 0.19f}}, "Copy", [this] { Copy(); });
  panel_.Button(*panel, "Open", {{0.55f, 0.05f}, {0.78f, 0.19f}}, "Open link", [this] { OpenLink(); });
  panel_.Button(*panel, "Close", {{0.80f, 0.05f}, {0.96f, 0.19f}}, "Close", [this] { panel_.Hide(); });
}

void ShareOverlay::Copy() {
  SetText(status_, clipboard_->SetText(offered_) ? "Copied to the clipboard" : "Could not copy");
}

void ShareOverlay::OpenLink() {
  SetText(status_, browser_->Open(shownLink_) ? "Opened in your browser" : "Could not open the link");
}

void ShareOverlay::SetText(const EntityRef& label, const std::string& text) {
  if (Entity* e = label.Get()) e->Component<UiText>()->text = text;
}

void ShareOverlay::LateFrame() {
  if (Showing()) panel_.KeepModal();
}

void InstallShareSheet(Engine& engine, bool headless) {
  const BuildSettings* settings = engine.System<BuildSettings>();
  engine.AddSystem(std::make_unique<ShareOverlay>(engine, settings ? settings->StorePageLink() : "",
                                                  Clipboard::ForThisPlatform(engine.GetLog()),
                                                  Browser::ForThisPlatform(engine.GetLog(), headless)));
}

}  // namespace mox
