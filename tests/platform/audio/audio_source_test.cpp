#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "harness/test_game.h"
#include "platform/audio/audio_system.h"

namespace mox {
namespace {

using testing::TempDir;
using testing::TestGame;

constexpr float kFrame = 1.0f / 60;
constexpr float kSample = 1.0f / AudioClip::kSampleRate;

// Sounds whose every sample is +1 or -1, so that the mixer's peak reads back the volumes exactly.
struct AudioFixture : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;

  void SetUp() override {
    data.Write("project.json", R"({"firstScene": "A", "tags": [], "layers": {"Default": 0}})");
    // 441 Hz: exactly 100 samples a cycle. Two seconds long.
    data.Write("sounds/tone.sfx.json", R"({"wave": "square", "pitch": 441, "sustainTime": 2})");
    data.Write("sounds/blip.sfx.json", R"({"wave": "square", "pitch": 441, "sustainTime": 0.1})");
    game = std::make_unique<TestGame>(testing::TestGameOptions{data.path(), nullptr, /*registerGame=*/false});
  }
  AudioSystem& audio() { return *game->engine().System<AudioSystem>(); }
  AudioSource& Source(const std::string& entity) {
    auto* s = game->Find(entity).Component<AudioSource>();
    if (!s) throw std::runtime_error(entity + " has no audio source");
    return *s;
  }
  void Load(const std::string& entities) {
    ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [)" + entities + "]}")) << game->log().Captured().back();
  }
};

TEST_F(AudioFixture, HeadlessOutputIsSilentAndFollowsTheFrames) {
  Load(R"({"name": "S", "audio": {"clip": "tone"}})");
  game->RunFrames(1);
  EXPECT_TRUE(audio().Silent());
  AudioSource& s = Source("S");
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(s.Time(), 0);
  s.Play();
  game->RunFrames(30, kFrame);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 0.5, kSample);
}

TEST_F(AudioFixture, PositionCanBeSetAndRunsOnFromThere) {
  Load(R"({"name": "S", "audio": {"clip": "tone"}})");
  AudioSource& s = Source("S");
  s.SetTime(1.0f);
  EXPECT_EQ(s.Time(), 0) << "a stopped source has no position to move";
  s.Play();
  game->RunFrames(6, kFrame);
  s.SetTime(1.5f);
  EXPECT_NEAR(s.Time(), 1.5, kSample);
  game->RunFrames(15, kFrame);
  EXPECT_NEAR(s.Time(), 1.75, kSample);
  s.SetTime(-3);
  EXPECT_EQ(s.Time(), 0);
  s.SetTime(60);
  EXPECT_LT(s.Time(), 2.0f) << "clamped to the clip";
  EXPECT_TRUE(s.IsPlaying());

  // Without loop the clip ends, and with it the position.
  s.SetTime(1.9f);
  game->RunFrames(12, kFrame);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_EQ(s.Time(), 0);

  // With loop it wraps round.
  s.SetLoop(true);
  s.Play();
  game->RunFrames(1, kFrame);
  s.SetTime(1.9f);
  game->RunFrames(12, kFrame);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 0.1, 2 * kSample);

  // Play restarts from the beginning.
  s.Play();
  game->RunFrames(3, kFrame);
  EXPECT_NEAR(s.Time(), 0.05, kSample);
}

TEST_F(AudioFixture, OneShotsOverlapThePlayingClipWithoutDisturbingIt) {
  Load(R"({"name": "S", "audio": {"clip": "tone", "volume": 0.3}})");
  AudioSource& s = Source("S");
  ClipPtr blip = audio().Clip("blip");
  ASSERT_TRUE(blip);
  s.Play();
  game->RunFrames(6, kFrame);
  s.PlayOneShot(blip);
  s.PlayOneShot(blip);
  game->RunFrames(1, kFrame);
  EXPECT_EQ(audio().Mixer().PlayingVoices(), 3);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_NEAR(s.Time(), 7 * kFrame, kSample) << "a one-shot must not restart the clip";
  // The tone is 10 samples ahead of the blips: in 90 of every 100 samples all three push the same way.
  EXPECT_NEAR(audio().Mixer().LastPeak(), 0.9f, 1e-4);

  game->RunFrames(6, kFrame);  // the blips (0.1 s) are over
  EXPECT_EQ(audio().Mixer().PlayingVoices(), 1);
  EXPECT_NEAR(audio().Mixer().LastPeak(), 0.3f, 1e-4);
  EXPECT_NEAR(s.Time(), 13 * kFrame, kSample);

  // One-shots play on a stopped source too, and Stop silences them with the clip.
  s.Stop();
  s.PlayOneShot(blip, 0.5f);
  game->RunFrames(1, kFrame);
  EXPECT_EQ(audio().Mixer().PlayingVoices(), 1);
  EXPECT_NEAR(audio().Mixer().LastPeak(), 0.15f, 1e-4);
  s.Stop();
  game->RunFrames(1, kFrame);
  EXPECT_EQ(audio().Mixer().PlayingVoices(), 0);
  EXPECT_EQ(audio().Mixer().LastPeak(), 0);

  // A burst beyond the limit drops the oldest one-shots instead of piling up.
  for (int i = 0; i < AudioMixer::kMaxOneShots + 8; ++i) s.PlayOneShot(blip);
  EXPECT_EQ(audio().Mixer().PlayingVoices(), AudioMixer::kMaxOneShots);
}

TEST_F(AudioFixture, VolumeChangesHold) {
  Load(R"({"name": "S", "audio": {"clip": "tone", "volume": 0.5, "loop": true}},
          {"name": "T", "audio": {"clip": "tone", "volume": 0}})");
  AudioSource& s = Source("S");
  AudioSource& t = Source("T");
  EXPECT_FLOAT_EQ(s.Volume(), 0.5f);
  s.Play();
  t.Play();
  game->RunFrames(1, kFrame);
  EXPECT_NEAR(audio().Mixer().LastPeak(), 0.5f, 1e-5);

  s.SetVolume(0.25f);
  game->RunFrames(1, kFrame);
  EXPECT_NEAR(audio().Mixer().LastPeak(), 0.25f, 1e-5) << "a change applies to the clip already playing";
  game->RunFrames(30, kFrame);
  EXPECT_NEAR(audio().Mixer().LastPeak(), 0.25f, 1e-5);
  s.Stop();
  s.Play();
  game->RunFrames(1, kFrame);
  EXPECT_NEAR(audio().Mixer().LastPeak(), 0.25f, 1e-5) << "the volume survives a restart";
  EXPECT_FLOAT_EQ(s.Volume(), 0.25f);

  s.SetVolume(3);
  EXPECT_FLOAT_EQ(s.Volume(), 1);
  s.SetVolume(-1);
  EXPECT_FLOAT_EQ(s.Volume(), 0);
  t.SetVolume(0.4f);
  game->RunFrames(1, kFrame);
  EXPECT_NEAR(audio().Mixer().LastPeak(), 0.4f, 1e-5) << "each source keeps its own volume";
}

TEST_F(AudioFixture, PlayOnAwakeFollowsTheEntityBeingActive) {
  Load(R"({"name": "Music", "audio": {"clip": "tone", "loop": true, "playOnAwake": true}},
          {"name": "Quiet", "audio": {"clip": "tone"}},
          {"name": "Box", "active": false, "children": [
            {"name": "Inside", "audio": {"clip": "tone", "playOnAwake": true}}]})");
  AudioSource& music = Source("Music");
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FALSE(Source("Quiet").IsPlaying());
  Entity* box = nullptr;
  for (Entity* e : game->engine().AllEntities())
    if (e->Name() == "Box") box = e;
  ASSERT_TRUE(box);
  AudioSource& inside = *box->FindChild("Inside")->Component<AudioSource>();
  EXPECT_FALSE(inside.IsPlaying()) << "an inactive entity stays silent";

  box->SetActive(true);
  EXPECT_TRUE(inside.IsPlaying());
  box->SetActive(false);
  EXPECT_FALSE(inside.IsPlaying());

  music.PlayOneShot(audio().Clip("blip"));
  game->Find("Music").SetActive(false);
  game->RunFrames(1, kFrame);
  EXPECT_EQ(audio().Mixer().PlayingVoices(), 0);

  // A removed entity takes its sound with it.
  Source("Quiet").Play();
  game->engine().Destroy(game->Find("Quiet"));
  game->RunFrames(2, kFrame);
  EXPECT_EQ(audio().Mixer().PlayingVoices(), 0);
}

TEST_F(AudioFixture, BadAudioDataIsRejectedWithItsPath) {
  const struct {
    const char* audio;
    const char* message;
  } cases[] = {
      {R"({"clip": "nope"})", "/entities/0/audio/clip: no sound named \"nope\""},
      {R"({"clip": 3})", "/entities/0/audio/clip"},
      {R"({"clip": "tone", "volume": 2})", "/entities/0/audio/volume"},
      {R"({"clip": "tone", "loop": "yes"})", "/entities/0/audio/loop"},
      {R"({"clip": "tone", "lop": true})", "unknown audio key \"lop\""},
      {R"("tone")", "/entities/0/audio"},
  };
  for (auto& c : cases) {
    game->log().StartCapture();
    EXPECT_FALSE(
        game->LoadSceneJson(std::string(R"({"entities": [{"name": "S", "audio": )") + c.audio + "}]}"))
        << c.audio;
    EXPECT_TRUE(game->log().Contains(c.message)) << c.audio;
  }
  EXPECT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "S", "audio": {"clip": ""}}]})"))
      << "an empty clip leaves the sound out";
  Source("S").Play();
  EXPECT_FALSE(Source("S").IsPlaying());
}

TEST_F(AudioFixture, LoopRegionGoesOnFromItsStartToTheSampleAndOneBeyondTheClipNeverJumps) {
  // Three seconds of a rising sine: no two stretches of it are alike, so a seam in the wrong place shows.
  data.Write("sounds/ramp.sfx.json", R"({"wave": "sine", "pitch": 100, "sweep": 12, "sustainTime": 3})");
  game = std::make_unique<TestGame>(testing::TestGameOptions{data.path(), nullptr, false});
  Load(R"({"name": "S", "audio": {"clip": "ramp"}}, {"name": "T", "audio": {"clip": "ramp"}})");
  AudioSource& s = Source("S");
  AudioSource& t = Source("T");
  s.SetLoopRegion(1, 2);
  t.SetLoopRegion(1, 9);
  s.Play();
  t.Play();
  for (int frame = 1; frame <= 240; ++frame) {
    game->RunFrames(1, kFrame);
    const double played = frame * double(kFrame);
    const double expected = played < 2 ? played : 1 + std::fmod(played - 2, 1.0);
    ASSERT_NEAR(s.Time(), expected, 2 * kSample) << "after " << played << " s";
    if (played < 3 - kFrame) {
      ASSERT_NEAR(t.Time(), played, 2 * kSample);
    }
  }
  EXPECT_FALSE(t.IsPlaying()) << "a region past the clip's end is never reached: the clip ends";
  EXPECT_TRUE(s.IsPlaying());

  // Samples on both sides of the seam come straight after each other: 2 s of the clip, then 1 s.
  AudioMixer mixer;
  const auto id = mixer.AddSource(1, false);
  mixer.Play(id, audio().Clip("ramp"));
  mixer.SetLoopRegion(id, 1, 2);
  std::vector<float> out(size_t(3 * AudioClip::kSampleRate));
  mixer.Mix(out.data(), int(out.size()));
  const auto& clip = audio().Clip("ramp")->samples;
  for (size_t i : {size_t(0), size_t(2 * AudioClip::kSampleRate - 1), size_t(2 * AudioClip::kSampleRate),
                   size_t(2 * AudioClip::kSampleRate + 7)}) {
    const size_t from = i < size_t(2 * AudioClip::kSampleRate) ? i : i - AudioClip::kSampleRate;
    EXPECT_EQ(out[i], clip[from]) << "sample " << i;
  }
}

TEST_F(AudioFixture, PlayersLevelsScaleMusicAndEffectsApart) {
  data.Write("sounds/song.music.json", R"({"tempo": 60, "voices": [{"wave": "square", "notes": "A4 1"}]})");
  game = std::make_unique<TestGame>(testing::TestGameOptions{data.path(), nullptr, false});
  Load(
      R"({"name": "M", "audio": {"clip": "song", "volume": 0.5}}, {"name": "E", "audio": {"clip": "tone"}})");
  AudioMixer& mixer = audio().Mixer();
  auto peakOf = [&](const char* entity) {
    Source("M").Stop();
    Source("E").Stop();
    Source(entity).Play();
    game->RunFrames(2, kFrame);
    return mixer.LastPeak();
  };
  EXPECT_NEAR(peakOf("M"), 0.5f, 1e-4);
  EXPECT_NEAR(peakOf("E"), 1.0f, 1e-4);
  mixer.SetMasterLevel(0.5f);
  mixer.SetMusicLevel(0.4f);
  EXPECT_NEAR(peakOf("M"), 0.1f, 1e-4) << "source volume x master x music";
  EXPECT_NEAR(peakOf("E"), 0.5f, 1e-4) << "the music level leaves effects alone";
  mixer.SetEffectsLevel(0);
  Source("E").PlayOneShot(audio().Clip("blip"));
  game->RunFrames(1, kFrame);
  EXPECT_EQ(mixer.LastPeak(), 0) << "one-shots follow the effects level too";
  mixer.SetMasterLevel(7);
  EXPECT_EQ(mixer.MasterLevel(), 1);
}

TEST(AudioDevice, NoSoundDeviceIsANoticeAndTheGameRunsSilent) {
  TestGame game;
  // A driver that does not exist stands in for a machine with no sound at all.
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "no-such-sound-driver", 1);
  AudioSystem windowed(game.engine(), /*silent=*/false);
  game.log().StartCapture();
  windowed.BeginFrame();
  if (before)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  EXPECT_TRUE(windowed.Silent());
  EXPECT_TRUE(game.log().Contains("audio: no sound device"))
      << ::testing::PrintToString(game.log().Captured());
  for (const auto& line : game.log().Captured()) EXPECT_EQ(line.find("error"), std::string::npos) << line;
  // The silent output still moves sources on with the frames.
  const auto id = windowed.Mixer().AddSource(1, false);
  windowed.Mixer().Play(id, windowed.Clip("title"));
  windowed.BeginFrame();
  game.RunFrames(30, kFrame);
  windowed.BeginFrame();
  EXPECT_GT(windowed.Mixer().Position(id), 0);
}

TEST(AudioCycle, PlaysItsSourcesInTurnBesideTheMusic) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
    {"name": "Music", "audio": {"clip": "title", "volume": 0.7, "loop": true, "playOnAwake": true}},
    {"name": "Jump", "audio": {"clip": "jump"}}, {"name": "Shot", "audio": {"clip": "shot"}},
    {"name": "Coin", "audio": {"clip": "coin"}}, {"name": "Hit", "audio": {"clip": "hit"}},
    {"name": "Sound cycle", "behaviours": [{"type": "AudioCycle", "fields": {
      "sources": ["Jump", "Shot", "Coin", "Hit"], "interval": 0.9}}]}]})"));
  auto* music = game.Find("Music").Component<AudioSource>();
  ASSERT_TRUE(music);
  game.RunSeconds(3.0, kFrame);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_NEAR(music->Time(), 3.0, 2 * kFrame);
  for (const char* effect : {"AudioCycle: jump", "AudioCycle: shot", "AudioCycle: coin", "AudioCycle: hit"})
    EXPECT_TRUE(game.log().Contains(effect)) << effect;
  EXPECT_GE(game.engine().System<AudioSystem>()->Mixer().PlayingVoices(), 1);
}

}  // namespace
}  // namespace mox
