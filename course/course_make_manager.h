#pragma once
// Loads the course of the slot in use into the scene, block by block, and, in the editor, moves the cursor
// over the grid, fills rectangles with the chosen block (keys, on-screen controls or the mouse), changes
// the block and the background, undoes and redoes fills, and saves the course into its slot.
#include <cstdint>
#include <string>
#include <vector>

#include "course/course_string.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"
#include "platform/render/tile_layer.h"

class CourseMakeManager : public mox::Behaviour {
 public:
  bool set = true;
  mox::EntityRef mainCamera;
  mox::EntityRef 範囲選択;
  mox::EntityRef cursor;         // the picture on the cursor cell
  mox::EntityRef blockLabel;     // names the chosen block
  mox::EntityRef recoveryPanel;  // offers the autosave of an unsaved course at the next opening
  float autosaveSeconds = 60;    // of real time between autosaves of an edited course
  std::vector<std::string> blockNames;
  std::vector<mox::TemplateRef> block;
  std::vector<mox::TemplateRef> BG;
  // Identifiers of the solid ground blocks: in play their cells become one merged collision, drawn by one
  // tile layer in the look (the sprite) of their templates, which hold nothing else.
  std::vector<int32_t> solid;
  mox::SoundRef 選択音;
  mox::SoundRef 設置音;
  mox::SoundRef 変更音;
  mox::SoundRef セーブ音;

  course::CourseGrid blockXY種類;
  int 生成するブロックの種類 = 0;
  int x = 0;
  int y = 0;
  int SentakuX = 0;
  int SentakuY = 0;
  float hanix = 0;
  float haniy = 0;
  float movetime = 0;
  bool movebuttonPushing = false;
  bool buttonPushing = false;
  bool NowSetting = false;
  bool UIで選択中 = false;
  bool 選択UIから手を離したぞ = false;
  bool 上 = false;
  bool 下 = false;
  bool 右 = false;
  bool 左 = false;
  bool 上down = false;
  bool 下down = false;
  bool 右down = false;
  bool 左down = false;
  int DataNumber = 0;

  static constexpr float kRepeatDelay = 0.8f;
  static constexpr float kRepeatRestart = 0.72f;
  static constexpr float kZoomedOutSize = 90;

  void Start() override;
  void Update() override;

  void BlockChange(int v);
  void ChangeBG(int bg);
  void SaveStage();
  void UImovedown(int muki);
  void UImoveup(int muki);
  void UIsecchidown();
  void UIsecchiup();
  void UIsecchiexit();
  void Undo();
  void Redo();
  // Shows the whole course, or goes back to the view around the cursor.
  void Zoom();
  // Saves, then plays the course with the character starting in the cursor's column.
  void PlayFromCursor();
  // The autosave offered at opening: loaded into the editor, or thrown away.
  void Recover();
  void DiscardRecovery();

  // The entity placed for a cell of the course, while it exists; in play the solid cells drawn by the
  // ground's tile layer have none.
  mox::Entity* CellEntity(int cx, int cy) const;
  std::size_t UndoDepth() const { return undo_.size(); }

 private:
  struct CellChange {
    int x, y, before, after;
  };
  using Fill = std::vector<CellChange>;
  // The one-shot and held flags of an on-screen arrow; null for a direction that is none.
  struct Arrow {
    bool* oneShot;
    bool* held;
  };
  Arrow ArrowFlags(int muki);

  void Place(int cx, int cy, int id);
  // The tile layer on GROUND holding every solid cell that has a look; null without drawing.
  mox::TileLayer* LayGround(mox::Entity& ground);
  void BuildSolidGround(mox::Entity& ground);
  void Clear(int cx, int cy);
  void StepCursor();
  void PaintWithMouse();
  void PressFill();
  void DragFill();
  void ReleaseFill();
  void ApplyFill(const Fill& fill, bool forward);
  // Applies the last fill of FROM (its new cells, or its old ones) and moves it onto TO.
  void Replay(std::vector<Fill>& from, std::vector<Fill>& to, bool forward);
  void Step(int dx, int dy);
  void ShowCursor();
  void ShowBlockName();
  // Every known block but those already drawn by TILES (when given).
  void PlaceAll(const mox::TileLayer* tiles = nullptr);
  void Autosave();
  void StartAtTestColumn();

  std::vector<mox::EntityRef> placed_;  // one per cell of the course rows
  std::vector<Fill> undo_;
  std::vector<Fill> redo_;
  bool mousePainting_ = false;
  bool edited_ = false;  // since the last autosave
  float autosaveClock_ = 0;
  float viewSize_ = 0;  // the camera's own size while zoomed out; 0 when not zoomed
  mox::Vec2 zoomedFrom_;
};
