#include "core/sound_script.h"

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "stage/orb_script.h"

void SoundScript::Start() {
  Name = GetEngine().Store().GetString(save_keys::kName, save_keys::kNameDefault);
  one = true;
  if (DontDestroyEnabled) GetEngine().DontDestroyOnLoad(GetEntity());
  if (auto* s = Source(); s && loop) s->SetLoopRegion(loopstart, loopfinish);
}

void SoundScript::Update() {
  auto* s = Source();
  if (!s) return;
  auto& engine = GetEngine();
  const std::string& scene = engine.ActiveScene();
  timenow = s->Time();

  const bool startHere = IsStartScene(scene) || (scene == LEVELCHANGESTART && OrbScript::actcomp);
  if (startHere && one && Name != save_keys::kNoLevelMusicName) {
    Name = engine.Store().GetString(save_keys::kName, save_keys::kNameDefault);
    s->Play();
    one = false;
  }
  const bool firstSectionStop =
      stage1 && (scene == scenes::kLevel2Section1 || scene == scenes::kLevel3Section1 ||
                 scene == scenes::kLevel4Section1);
  if ((firstSectionStop || IsEndScene(scene)) && !one) {
    s->Stop();
    one = true;
  }
  if (scene == scenes::kGameover && !one) {
    Name = engine.Store().GetString(save_keys::kName, save_keys::kNameDefault);
    s->Stop();
    one = true;
  }
  if (OrbScript::touched) {
    s->Stop();
    one = true;
  }
}

mox::AudioSource* SoundScript::Source() const {
  mox::Entity* e = LEVEL.Id() ? LEVEL.Get() : &GetEntity();
  return e ? e->Component<mox::AudioSource>() : nullptr;
}

bool SoundScript::IsStartScene(const std::string& scene) const {
  for (const std::string* s :
       {&LEVELSTART, &LEVELSTART1, &LEVELSTART2, &LEVELSTART3, &LEVELSTART4, &LEVELSTART5, &LEVELSTART6,
        &LEVELSTART7, &LEVELSTART8, &LEVELSTART9, &LEVELSTART10, &LEVELSTART11, &LEVELSTART12, &LEVELSTART13,
        &LEVELSTART14, &LEVELSTART15})
    if (*s == scene) return true;
  return false;
}

bool SoundScript::IsEndScene(const std::string& scene) const {
  for (const std::string* s :
       {&LEVELEND1, &LEVELEND2, &LEVELEND3, &LEVELEND4, &LEVELEND5, &LEVELEND6, &LEVELEND7, &LEVELEND8,
        &LEVELEND9, &LEVELEND10, &LEVELEND11, &LEVELEND12, &LEVELEND13})
    if (*s == scene) return true;
  return false;
}
