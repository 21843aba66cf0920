#pragma once
// The share sheet: offers a text and a link to wherever the player shares things. Its outcome (shared,
// cancelled, failed) is not reported.
//
// The PC's form, ShareOverlay, is an overlay panel over the game (overlay_panel.h) that shows the text and
// the link with a "Copy" button, which puts the text, a tab and the link on the clipboard, an "Open link"
// button, which shows the link in the system's browser (browser.h), and a "Close" button; the status line
// says what Copy or Open did. Nothing is sent anywhere else. A second Share while it shows replaces what it
// shows. Its entities are "Share Overlay" and its parts "Share Text", "Share Link", "Share Status",
// "Share Copy", "Share Open" and "Share Close". Main thread.
#include <memory>
#include <string>

#include "platform/engine/engine_system.h"
#include "platform/engine/entity_ref.h"
#include "platform/services/browser.h"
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
  // STORE_PAGE_LINK is the build's; CLIPBOARD is where Copy puts the text, BROWSER what Open asks.
  ShareOverlay(Engine& engine, std::string storePageLink, std::unique_ptr<Clipboard> clipboard,
               std::unique_ptr<Browser> browser);

  void Share(const std::string& text, const std::string& link) override;

  bool Showing() const { return panel_.Showing(); }
  void LateFrame() override;

 private:
  void Build();
  void Copy();
  void OpenLink();
  static void SetText(const EntityRef& label, const std::string& text);

  Engine& engine_;
  std::string storePageLink_;
  std::unique_ptr<Clipboard> clipboard_;
  std::unique_ptr<Browser> browser_;
  OverlayPanel panel_;
  EntityRef text_;
  EntityRef link_;
  EntityRef status_;
  std::string offered_;    // what Copy puts on the clipboard
  std::string shownLink_;  // what Open shows
};

// Adds the overlay as the engine's share sheet, on the platform's clipboard and browser (HEADLESS: the one
// that only logs); needs the build settings and the interface installed.
void InstallShareSheet(Engine& engine, bool headless);

}  // namespace mox
