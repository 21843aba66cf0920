#include "platform/audio/audio_system.h"

#include "platform/audio/audio_cycle.h"
#include "platform/engine/engine.h"

namespace mox {

AudioSystem::AudioSystem(Engine& engine, bool silent)
    : engine_(engine), sounds_(engine.Options().gameData / "sounds"), mixer_(std::make_shared<AudioMixer>()) {
  for (auto& e : sounds_.Errors()) engine.GetLog().Error(e.Text());
  if (silent) output_ = std::make_unique<SilentAudioOutput>(*mixer_);
}

AudioSystem::~AudioSystem() = default;

ComponentLoader AudioSystem::Loader() {
  auto validate = [this](const nlohmann::json& j, const std::string& file, const std::string& path,
                         DataErrors& errors) {
    if (!j.is_object()) {
      errors.push_back(
          {file, path, R"(expected {"clip": NAME, "volume": 0..1, "loop": bool, "playOnAwake": bool})"});
      return;
    }
    for (auto& [k, v] : j.items()) {
      const std::string p = path + "/" + k;
      if (k == "clip") {
        if (!v.is_string()) {
          errors.push_back({file, p, "expected the name of a sound in data/sounds/ (\"\" for none)"});
          continue;
        }
        const std::string name = v.get<std::string>();
        if (name.empty()) continue;
        if (!sounds_.Defined(name)) {
          errors.push_back({file, p, "no sound named \"" + name + "\" in data/sounds/"});
        } else if (!sounds_.Has(name)) {
          for (auto& e : sounds_.ErrorsOf(name))
            errors.push_back({file, p, "sound \"" + name + "\": " + e.Text()});
        } else {
          // Rendering here puts the work on the planning thread of an asynchronous load, not on a frame.
          sounds_.Clip(name);
        }
      } else if (k == "volume") {
        if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1)
          errors.push_back({file, p, "expected a number from 0 to 1"});
      } else if (k == "loop" || k == "playOnAwake") {
        if (!v.is_boolean()) errors.push_back({file, p, "expected true or false"});
      } else {
        errors.push_back({file, p, "unknown audio key \"" + k + "\""});
      }
    }
  };
  auto attach = [this](Entity& e, const nlohmann::json& j) {
    auto& source = e.AddComponent<AudioSource>(mixer_, j.value("volume", 1.0f), j.value("loop", false));
    source.SetClip(sounds_.Clip(j.value("clip", std::string())));
    source.playOnAwake = j.value("playOnAwake", false);
    if (source.playOnAwake && e.ActiveInHierarchy()) source.Play();
  };
  return {"audio", validate, attach};
}

void AudioSystem::BeginFrame() {
  // Opened at the first frame, so that commands which never run one (--check-data, save) leave the device be.
  if (!output_) output_ = SdlAudioOutput::Open(*mixer_, engine_.GetLog());
  if (!output_) output_ = std::make_unique<SilentAudioOutput>(*mixer_);
  output_->AdvanceFrame(engine_.GetTime().unscaledDeltaTime);
}

namespace {

void FollowActive(Entity& e) {
  if (auto* source = e.Component<AudioSource>()) {
    if (!e.ActiveInHierarchy())
      source->Stop();
    else if (source->playOnAwake && !source->IsPlaying())
      source->Play();
  }
  for (Entity* child : e.Children()) FollowActive(*child);
}

}  // namespace

void AudioSystem::OnActiveChanged(Entity& entity) {
  FollowActive(entity);
}

void InstallAudio(Engine& engine, const SystemOptions& options) {
  auto& audio = engine.AddSystem(std::make_unique<AudioSystem>(engine, options.headless));
  engine.AddComponentLoader(audio.Loader());
  // Sounds that behaviours name render on workers while the scene is planned: a music track takes longer
  // than a frame, and it is needed only when the behaviour plays it.
  engine.Library().SetSoundPreparer([&sounds = audio.Sounds()](const std::string& name) {
    std::vector<std::string> problems;
    for (auto& e : sounds.ErrorsOf(name)) problems.push_back(e.Text());
    if (problems.empty()) sounds.Prefetch(name);
    return problems;
  });
  RegisterAudioCycle(engine.Registry());
}

}  // namespace mox
