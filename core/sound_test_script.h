#pragma once
// The sound test: lists every sound of data/sounds/ (music in `musicList`, effects in `effectList`, each a
// copy of `row` with the sound's name and length, in columns of `rowsPerColumn`), plays the one chosen on
// `player` (music on its clip voice, looping while `loop` is on) or `effects` (effects, as one-shots) and
// says in `nowPlaying` what plays and where it is.
#include <cstdint>
#include <string>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class SoundTestScript : public mox::Behaviour {
 public:
  mox::EntityRef musicList;
  mox::EntityRef effectList;
  mox::TemplateRef row;
  int32_t rowsPerColumn = 8;
  float spacing = 8;       // between rows and columns, interface units
  mox::EntityRef player;   // an entity with an audio source for the music
  mox::EntityRef effects;  // an entity with an audio source for the effects
  mox::EntityRef nowPlaying;
  bool loop = true;

  void Start() override;
  void Update() override;

  void Play(std::string name);
  void Stop();
  void SetLoop(bool on);

 private:
  void Fill(mox::Entity& list, const std::vector<std::string>& names);
  std::string effect_;  // the last effect played, while nothing else plays
};
