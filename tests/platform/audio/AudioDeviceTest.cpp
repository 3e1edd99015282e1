#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

using namespace sky;

namespace {
// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
  }
  void TearDown() override {
    if (saved_.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    Log::SetEcho(true);
  }
  static void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

 private:
  std::string saved_;
};
}  // namespace

TEST_F(AudioDeviceTest, OpensWithTheDummyDriverAndPausesAndCloses) {
  UseDriver("dummy");
  AudioMixer mixer;
  ASSERT_TRUE(mixer.OpenDevice());
  EXPECT_TRUE(mixer.hasDevice());
  mixer.Play(1, AudioClip::FromSamples("tone", std::vector<float>(4096, 0.25f)), VoiceKind::Main, {}, true);
  mixer.SetPaused(true);
  EXPECT_TRUE(mixer.paused());
  mixer.SetPaused(false);
  EXPECT_EQ(mixer.voiceCount(), 1);  // looping: whatever the callback did, it is still there
}

TEST_F(AudioDeviceTest, AnUnknownDriverMeansSilentPlayThatStillTracksVoices) {
  UseDriver("nonexistent");
  EngineConfig config;
  config.render = false;
  config.audioDevice = true;
  Engine engine(config);
  EXPECT_FALSE(engine.audio().hasDevice());
  EXPECT_NE(Log::Last().find("no sound"), std::string::npos);

  AudioSource& s = engine.scene().CreateObject("jump").AddComponent<AudioSource>();
  s.clip = AudioClip::FromSamples("jump", std::vector<float>(AudioClip::kSampleRate / 2, 0.5f));
  s.Play();
  engine.RunFrames(29);
  EXPECT_TRUE(s.isPlaying());
  engine.RunFrames(2);
  EXPECT_FALSE(s.isPlaying());
}

// The window opens the device off the path to its first frame: the engine is ready at once
// and the outcome is logged on the main thread when the opener has finished.
TEST_F(AudioDeviceTest, OpeningInTheBackgroundPlaysOnceReadyAndLogsAFailureLater) {
  for (const char* driver : {"dummy", "nonexistent"}) {
    SCOPED_TRACE(driver);
    UseDriver(driver);
    Log::Info("before");
    EngineConfig config;
    config.render = false;
    config.audioDevice = true;
    config.audioInBackground = true;
    Engine engine(config);
    // Wait (boundedly) for the opener thread; each frame takes its outcome if it is there.
    for (int i = 0; i < 2000 && Log::Last() == "before" && !engine.audio().hasDevice(); ++i) {
      engine.RunFrames(1);
      SDL_Delay(1);
    }
    const bool works = std::string(driver) == "dummy";
    EXPECT_EQ(engine.audio().hasDevice(), works);
    if (!works) {
      EXPECT_NE(Log::Last().find("no sound"), std::string::npos);
    }
  }
}
