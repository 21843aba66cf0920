#pragma once
// The share sheet: offers a text and a link to wherever the player shares things. Its outcome (shared,
// cancelled, failed) is not reported.
//
// The PC's form, ShareOverlay, is an overlay panel over the game (overlay_panel.h) that shows the text and
// the link with a "Copy" button, which puts the text, a tab and the link on the clipboard, and a "Close"
// button. A second Share while it shows replaces what it shows. Its entities are "Share Overlay" and its
// parts "Share Text", "Share Link", "Share Status", "Share Copy" and "Share Close". Main thread.
#include <memory>
#include <string>

#include "platform/engine/engine_system.h"
#include "platform/engine/entity_ref.h"
#include "platform/services/clipboard.h"
#include "platform/services/overlay_panel.h"

namespace mox {

class Engine;

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Offers TEXT with LINK; an empty LINK stands for the build's store page (BuildSettings::StorePageLink).
  virtual void Share(const std::string& text, const std::string& link) = 0;
};

// The engine's share sheet; nullptr before the systems are installed.
ShareSheet* FindShareSheet(Engine& engine);

class ShareOverlay : public EngineSystem, public ShareSheet {
 public:
  // STORE_PAGE_LINK is the build's; CLIPBOARD is where Copy puts the text.
  ShareOverlay(Engine& engine, std::string storePageLink, std::unique_ptr<Clipboard> clipboard);

  void Share(const std::string& text, const std::string& link) override;

  bool Showing() const { return panel_.Showing(); }
  void LateFrame() override;

 private:
  void Build();
  void Copy();
  static void SetText(const EntityRef& label, const std::string& text);

  Engine& engine_;
  std::string storePageLink_;
  std::unique_ptr<Clipboard> clipboard_;
  OverlayPanel panel_;
  EntityRef text_;
  EntityRef link_;
  EntityRef status_;
  std::string offered_;  // what Copy puts on the clipboard
};

// Adds the overlay as the engine's share sheet, on the platform's clipboard; needs the build settings and
// the interface installed.
void InstallShareSheet(Engine& engine);

}  // namespace mox
