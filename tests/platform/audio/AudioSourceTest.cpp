/*
 * Runs audio sources inside a complete engine and checks play state, playback position, mixed
 * samples and the number of live voices. Clips are made in memory from one repeated sample value,
 * so the expected output can be worked out by hand from the volumes. Frames of 1/60 s move time
 * on. Some checks ask the source and others ask the engine's mixer directly, which still answers
 * once a source is gone.
 */
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"

using namespace sky;

namespace {
// A clip keeps its samples to the nearest 16-bit step: half a step off at most, plus the float sums.
constexpr float kRounding = 0.5f / AudioClip::kFullScale + 1e-6f;
// The clip holds seconds × kSampleRate samples, cut down to a whole number, and all of them are
// equal. A mixed sample therefore has the same level wherever in the clip the voice stands.
std::shared_ptr<const AudioClip> Flat(std::string name, float seconds, float value = 0.5f) {
  return AudioClip::FromSamples(std::move(name), std::vector<float>(size_t(seconds * AudioClip::kSampleRate), value));
}

// Keeps every field as text, which is all a dump check needs.
class TextWriter : public StateWriter {
 public:
  // Keyed by field name, so a name written twice keeps the later value and the order of writing is
  // not recorded.
  std::map<std::string, std::string> fields;
  void Field(std::string_view n, bool v) override { fields[std::string(n)] = v ? "true" : "false"; }
  void Field(std::string_view n, int v) override { fields[std::string(n)] = std::to_string(v); }
  void Field(std::string_view n, long v) override { fields[std::string(n)] = std::to_string(v); }
  void Field(std::string_view n, float v) override { fields[std::string(n)] = std::to_string(v); }
  void Field(std::string_view n, double v) override { fields[std::string(n)] = std::to_string(v); }
  void Field(std::string_view n, std::string_view v) override { fields[std::string(n)] = std::string(v); }
  // Vectors, colours and lists leave only a fixed word: a check can tell that such a field was
  // written, not what it held.
  void Field(std::string_view n, Vec2) override { fields[std::string(n)] = "vec2"; }
  void Field(std::string_view n, Vec3) override { fields[std::string(n)] = "vec3"; }
  void Field(std::string_view n, Color) override { fields[std::string(n)] = "color"; }
  void Field(std::string_view n, const std::vector<std::string>&) override { fields[std::string(n)] = "list"; }
  // Nesting is dropped, so fields of a nested object land in the same flat map.
  void BeginObject(std::string_view) override {}
  void EndObject() override {}
};
}  // namespace

using AudioSourceTest = EngineTest;

TEST_F(AudioSourceTest, HeadlessPlayEndsAtClipEndScaledByPitch) {
  struct Case {
    float pitch;
    int frames;  // frames of 1/60 s until a 0.5 s clip is over
  };
  // The frame count is 0.5 s × 60 / pitch: 30 at pitch 1, 15 at pitch 2, 60 at pitch 0.5.
  for (Case c : {Case{1, 30}, Case{2, 15}, Case{0.5f, 60}}) {
    SCOPED_TRACE(c.pitch);
    AudioSource& s = scene().CreateObject("jump").AddComponent<AudioSource>();
    s.clip = Flat("jump", 0.5f);
    s.pitch = c.pitch;
    s.Play();
    Frames(c.frames - 1);
    EXPECT_TRUE(s.isPlaying());
    // Position counts seconds of clip, not of game time: at pitch 2, 14 frames give 14 / 60 × 2 =
    // 0.467 s.
    EXPECT_NEAR(s.time(), float(c.frames - 1) / 60.f * c.pitch, 1e-3f);
    // Goes one frame past the expected end, so rounding in the summed frame times cannot leave the
    // clip just short of it.
    Frames(2);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.f);
  }
}

TEST_F(AudioSourceTest, OneShotsOverlapAtScaledVolumeAndFollowFieldChanges) {
  AudioSource& s = scene().CreateObject("coin").AddComponent<AudioSource>();
  s.volume = 0.5f;
  s.PlayOneShot(Flat("coin", 1, 1), 0.5f);
  s.PlayOneShot(Flat("coin", 1, 1), 0.5f);
  float out = 0;
  engine->audio().Mix(&out, 1);
  EXPECT_NEAR(out, 0.5f, kRounding);  // 2 × 0.5 × 0.5

  s.volume = 0.8f;
  Frames(1);  // field changes reach playing voices at the end of the frame
  // The mixer must overwrite the buffer, since it still holds the earlier 0.5. The scale given to
  // PlayOneShot stays with its voice while the source's volume is taken anew: 2 × 0.8 × 0.5 = 0.8.
  engine->audio().Mix(&out, 1);
  EXPECT_NEAR(out, 0.8f, kRounding);
  s.mute = true;
  Frames(1);
  engine->audio().Mix(&out, 1);
  EXPECT_FLOAT_EQ(out, 0.f);
  EXPECT_TRUE(s.isPlaying());  // muted, not stopped
}

TEST_F(AudioSourceTest, StopEndsTheMainVoiceAndOneShotsOfThatSourceOnly) {
  AudioSource& s = scene().CreateObject("a").AddComponent<AudioSource>();
  AudioSource& other = scene().CreateObject("b").AddComponent<AudioSource>();
  s.clip = Flat("music", 2);
  s.loop = true;
  s.Play();
  s.PlayOneShot(Flat("hit", 1));
  other.PlayOneShot(Flat("hit", 1));
  // One frame is far less than either clip's length, so a voice missing afterwards was stopped and
  // did not run out.
  Frames(1);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(other.isPlaying());
  // Three voices were playing; the one left is the other source's one-shot, although it plays a
  // clip of the same name.
  EXPECT_EQ(engine->audio().voiceCount(), 1);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionUntilUnPause) {
  AudioSource& s = scene().CreateObject("a").AddComponent<AudioSource>();
  s.clip = Flat("music", 2);
  s.Play();
  Frames(6);
  s.Pause();
  // A position that kept running would reach 1.1 s here, still inside the 2 s clip, so it would
  // show up as a wrong time and not as an ended sound.
  Frames(60);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.1f, 1e-3f);
  s.UnPause();
  Frames(6);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.2f, 1e-3f);
}

TEST_F(AudioSourceTest, DisablingOrRemovingTheSourceStopsItsVoices) {
  // The first pass leaves its inactive object in the scene, so the count of 2 in the second pass
  // also relies on that object having no voices left.
  for (bool remove : {false, true}) {
    SCOPED_TRACE(remove);
    GameObject& o = scene().CreateObject("enemy");
    AudioSource& s = o.AddComponent<AudioSource>();
    s.clip = Flat("hum", 2);
    s.loop = true;
    s.Play();
    s.PlayOneShot(Flat("hit", 2));
    Frames(1);
    ASSERT_EQ(engine->audio().voiceCount(), 2);
    if (remove)
      scene().Destroy(o);
    else
      o.SetActive(false);
    // Removal is carried out at the end of a frame, so the voices are counted only after one.
    Frames(1);
    // Asks the mixer and not the source, because after a removal the reference s no longer refers
    // to a live component.
    EXPECT_EQ(engine->audio().voiceCount(), 0);
  }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSourceIsEnabled) {
  AudioSource* s = nullptr;
  scene().Batch([&] {
    s = &scene().CreateObject("music").AddComponent<AudioSource>();
    // Clip and flag are set inside the batch, before the source is enabled, so it is already
    // playing when Batch returns, with no frame in between.
    s->clip = Flat("theme", 2);
    s->playOnAwake = true;
  });
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, WritesItsPublicState) {
  AudioSource& s = scene().CreateObject("a").AddComponent<AudioSource>();
  s.clip = Flat("theme", 2);
  s.pitch = 2;
  s.loop = true;
  s.Play();
  TextWriter w;
  s.WriteState(w);
  // Comparing the whole map also catches a field that is added or missing. The expected numbers go
  // through std::to_string just as the writer's do, so the text matches digit for digit.
  EXPECT_EQ(w.fields, (std::map<std::string, std::string>{{"clip", "theme"},
                                                          {"volume", std::to_string(1.f)},
                                                          {"pitch", std::to_string(2.f)},
                                                          {"loop", "true"},
                                                          {"mute", "false"},
                                                          {"isPlaying", "true"}}));
}

// In the background the game is silent and sound holds its place; it resumes on return.
TEST_F(AudioSourceTest, LosingFocusSilencesAndHoldsEverySound) {
  AudioSource& s = scene().CreateObject("a").AddComponent<AudioSource>();
  s.clip = Flat("music", 2);
  s.Play();
  Frames(6);
  engine->SetFocus(false);
  EXPECT_TRUE(engine->audio().paused());
  // The engine keeps running frames while unfocused; only the sound stands still, at 6 / 60 = 0.1
  // s.
  Frames(60);
  EXPECT_NEAR(s.time(), 0.1f, 1e-3f);
  engine->SetFocus(true);
  Frames(6);
  EXPECT_NEAR(s.time(), 0.2f, 1e-3f);
}
