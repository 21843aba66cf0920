#pragma once
// Shares how far the story run got, or (with `Endless`) the distance of the endless run, through the
// share sheet with the store-page link. The story values are read when the screen starts, the endless ones
// again on each press; each press waits for the end of its frame, builds the text, and opens the sheet a
// second later.
#include <string>

#include "platform/engine/behaviour.h"

class シェアするやつ : public mox::Behaviour {
 public:
  bool Endless = false;
  std::string com;  // the screen's own words after the miss count

  float score = 0;  // the story score, or the endless distance in metres
  int Level = 0;    // the story mode, or the endless stage
  int miss = 0;
  std::string Playername;
  std::string Levelnow;
  std::string 最終到達点;
  int M = 0;
  int S = 0;

  void Start() override;

  void Share();
  void ShareE();

  std::string StoryText() const;
  std::string EndlessText() const;

 private:
  void ReadEndlessRun();
};
