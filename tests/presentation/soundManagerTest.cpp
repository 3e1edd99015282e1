/*
 * Plays short ramp-shaped clips through soundManager and reads the mixer's output back as a volume
 * and a pitch. Build makes a manager with three sources, two button images and a table of clips,
 * and a test runs a frame before asking for effects, because the library is still empty until
 * then. Silence ends earlier voices before a measurement, since Listen cannot tell two voices
 * apart. The sound switch is checked across the sources' mutes, the button sprites and the saved
 * preference. Tests that build managers in a loop destroy each one and run a frame before the
 * next, as a second live manager removes itself.
 */
#include "presentation/nonSavedSoundManager.h"
#include "presentation/soundManager.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "run/PrefKeys.h"

using namespace sky;

namespace {

// Every test clip starts at kBase and rises by kSlope a sample, so the first two mixed samples
// tell the voice's volume (first sample / kBase) and its pitch (the rise between them). Both
// are whole 16-bit steps, as a clip keeps its samples, so the rise is heard exactly.
constexpr float kBase = 16384.f / AudioClip::kFullScale;
constexpr float kSlope = 32.f / AudioClip::kFullScale;

// The last sample is 16384 + 32 * 399 = 29152 steps, still inside the 16-bit range, so the ramp
// stays straight to its end.
std::shared_ptr<const AudioClip> Ramp(std::string name) {
  std::vector<float> samples(400);
  for (size_t k = 0; k < samples.size(); ++k) samples[k] = kBase + kSlope * float(k);
  return AudioClip::FromSamples(std::move(name), std::move(samples));
}

// Only the name is set: the tests tell the two button looks apart by sprite.name, so no picture
// has to be loaded.
Sprite Named(const char* name) {
  Sprite s;
  s.name = name;
  return s;
}

// The effects in the order the scene hands them over.
const char* const kTable[13] = {"coinSound", "buttStomp", "whoosh", "cannon",      "rocket", "jump",  "punch",
                                "enterCannon", "death",   "buttonClick", "poof", "swim",   "crunch"};

class soundManagerTest : public EngineTest {
 protected:
  // The "SoundManager" object as the game scene builds it, in one batch so the fields are set
  // when it awakes.
  soundManager& Build(const char* objectName = "SoundManager") {
    // Set inside the batch and dereferenced after it, so the batch must have run its body by the
    // time Batch returns.
    soundManager* built = nullptr;
    scene().Batch([&] {
      GameObject& o = scene().CreateObject(objectName);
      built = &o.AddComponent<soundManager>();
      built->BGMsource = o.AddComponent<AudioSource>();
      built->SFXsource = o.AddComponent<AudioSource>();
      built->FootStepSource = o.AddComponent<AudioSource>();
      // The position in kTable becomes the library slot, so this order has to match the SoundClip
      // ids.
      for (const char* name : kTable) built->clips.push_back(Ramp(name));
      built->footStep = Ramp("footStep");
      built->sfxButton = scene().CreateObject("sfxButton").AddComponent<Image>();
      built->sfxPauseScreenButton = scene().CreateObject("sfxPauseScreenButton").AddComponent<Image>();
      // The muted look comes first and the sounding look second; swapping them would turn both
      // buttons' pictures round.
      built->sfxToggleSprites = {Named("soundOff"), Named("soundOn")};
    });
    return *built;
  }

  // Both stay 0 for a silent or muted voice, so a pitch of 0 means that none could be measured.
  struct Heard {
    float volume = 0;
    float pitch = 0;
  };
  // Mixes two samples of whatever is playing; only meaningful with one voice at a time.
  Heard Listen() {
    float out[2] = {0, 0};
    engine->audio().Mix(out, 2);
    Heard h;
    h.volume = out[0] / kBase;
    // The rise shrinks with the volume, so it is divided out again. At volume 0.5 and pitch 0.95
    // the samples start at 8192 steps and rise by 32 * 0.5 * 0.95 = 15.2; 15.2 / (32 * 0.5) gives
    // 0.95. A muted voice skips this, as it would divide by zero.
    if (h.volume > 0) h.pitch = (out[1] - out[0]) / (kSlope * h.volume);
    return h;
  }
  // Ends every voice so the next Listen hears one voice only.
  void Silence(soundManager& sm) {
    for (AudioSource* s : {sm.BGMsource.get(), sm.SFXsource.get(), sm.FootStepSource.get()}) s->Stop();
  }
  // The order is effects, music, footsteps; the mixed patterns in the toggle test depend on it.
  std::vector<bool> Mutes(soundManager& sm) {
    return {sm.SFXsource->mute, sm.BGMsource->mute, sm.FootStepSource->mute};
  }
};

// ---------------------------------------------------------------- the library

TEST_F(soundManagerTest, TheLibraryIsFilledInTableOrderBeforeTheFirstFrame) {
  soundManager& sm = Build();
  sm.PlayClip(SoundClip::jump, 0.35f);  // too early: the library is empty
  EXPECT_EQ(engine->audio().voiceCount(), 0);
  // A call that finds no clip must not draw a new pitch either.
  EXPECT_FLOAT_EQ(sm.SFXsource->pitch, 1.f);
  Frames(1);
  for (size_t i = 0; i < 13; ++i) EXPECT_EQ(sm.soundLibrary[i], sm.clips[i]) << kTable[i];
}

TEST_F(soundManagerTest, EveryClipIdCarriesItsTableNameAndOnlyTableNamesResolve) {
  for (size_t i = 0; i < 13; ++i) {
    const std::optional<SoundClip> id = soundClips::Named(kTable[i]);
    ASSERT_TRUE(id) << kTable[i];
    EXPECT_EQ(soundClips::Index(*id), i);
    EXPECT_EQ(soundClips::Name(*id), kTable[i]);
    EXPECT_EQ(soundManager::ClipNames()[i], kTable[i]);
  }
  // The lookup is exact: case counts, and footStep does not resolve although the manager holds a
  // clip of that name outside the table.
  for (const char* name : {"", "CoinSound", "footStep", "music"}) EXPECT_FALSE(soundClips::Named(name)) << name;
}

// ---------------------------------------------------------------- playing

TEST_F(soundManagerTest, PlayClipPlaysAtTheCallersVolumeExceptCoinsAlwaysAtAQuarter) {
  struct Case {
    SoundClip clip;
    float vol;
    float heard;
  };
  // Coins asked for at 0 are still heard at 0.25, which shows that the argument is ignored and not
  // scaled or capped.
  const Case cases[] = {
      {SoundClip::coinSound, 0.9f, 0.25f}, {SoundClip::coinSound, 0.35f, 0.25f},
      {SoundClip::coinSound, 0.f, 0.25f},  {SoundClip::jump, 0.35f, 0.35f},
      {SoundClip::crunch, 0.2f, 0.2f},     {SoundClip::buttonClick, 0.7f, 0.7f},
  };
  soundManager& sm = Build();
  Frames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << soundClips::Name(c.clip) << " at " << c.vol);
    // Without this the previous case's clip could still be sounding, giving two voices and a
    // summed volume.
    Silence(sm);
    sm.PlayClip(c.clip, c.vol);
    EXPECT_EQ(engine->audio().voiceCount(), 1);
    EXPECT_NEAR(Listen().volume, c.heard, 1e-4f);
  }
}

TEST_F(soundManagerTest, EachClipDrawsTheNextPitchOfItsSourceBetween0Point95And1) {
  soundManager& sm = Build();
  Frames(1);
  float expected = 1;  // the source's own pitch until the first effect
  std::set<float> drawn;
  for (int i = 0; i < 200; ++i) {
    Silence(sm);
    sm.PlayClip(SoundClip(i % 13), 0.5f);
    // This effect played at the pitch drawn after the previous one.
    EXPECT_NEAR(Listen().pitch, expected, 2e-3f) << "play " << i;
    // Read after the play, because PlayClip starts the voice first and then draws the pitch for
    // the next one.
    expected = sm.SFXsource->pitch;
    EXPECT_GE(expected, 0.95f);
    EXPECT_LE(expected, 1.f);
    drawn.insert(expected);
  }
  // The limits below cut off the lowest and highest tenth of the 0.05 wide range. 200 even draws
  // miss a given tenth with a chance of 0.9^200, less than one in a billion.
  EXPECT_GT(drawn.size(), 100u);
  EXPECT_LT(*drawn.begin(), 0.955f);   // the whole range is used
  EXPECT_GT(*drawn.rbegin(), 0.995f);
}

// The same clip is played twice on purpose: the second whoosh must not cut off or replace the
// first.
TEST_F(soundManagerTest, OverlappingEffectsAreSeparateVoices) {
  soundManager& sm = Build();
  Frames(1);
  sm.PlayClip(SoundClip::whoosh, 0.5f);
  sm.PlayClip(SoundClip::whoosh, 0.5f);
  sm.PlayClip(SoundClip::buttStomp, 0.5f);
  EXPECT_EQ(engine->audio().voiceCount(), 3);
}

TEST_F(soundManagerTest, FootstepsPlayOnTheirOwnSourceAndRedrawOnlyItsPitch) {
  struct Case {
    void (soundManager::*play)();
    float heard;
  };
  soundManager& sm = Build();
  Frames(1);
  for (Case c : {Case{&soundManager::PlayStep, 0.3f}, Case{&soundManager::PlayLoudStep, 0.45f}}) {
    SCOPED_TRACE(c.heard);
    Silence(sm);
    // Read anew for each case, since the second one starts from the pitch that PlayStep drew, no
    // longer from 1.
    const float before = sm.FootStepSource->pitch;
    (sm.*c.play)();
    EXPECT_TRUE(sm.FootStepSource->isPlaying());
    EXPECT_FALSE(sm.SFXsource->isPlaying());
    const Heard h = Listen();
    EXPECT_NEAR(h.volume, c.heard, 1e-4f);
    EXPECT_NEAR(h.pitch, before, 2e-3f);
    EXPECT_NE(sm.FootStepSource->pitch, before);
    EXPECT_GE(sm.FootStepSource->pitch, 0.95f);
    EXPECT_LE(sm.FootStepSource->pitch, 1.f);
    EXPECT_FLOAT_EQ(sm.SFXsource->pitch, 1.f);
  }
}

TEST_F(soundManagerTest, PlayClickPlaysTheButtonClickAtHalfVolumeAndKeepsThePitch) {
  soundManager& sm = Build();
  Frames(1);
  // Moves the pitch off its initial value first, so that keeping it can be told from resetting it
  // to 1.
  sm.PlayClip(SoundClip::jump, 0.35f);
  const float pitch = sm.SFXsource->pitch;
  Silence(sm);
  sm.PlayClick();
  EXPECT_FLOAT_EQ(sm.SFXsource->pitch, pitch);
  const Heard h = Listen();
  EXPECT_NEAR(h.volume, 0.5f, 1e-4f);
  EXPECT_NEAR(h.pitch, pitch, 2e-3f);
}

TEST_F(soundManagerTest, SetBgmStartsTheNamedClipOnTheMusicSourceAndStopBgmEndsIt) {
  soundManager& sm = Build();
  Frames(1);
  sm.SetBgm("swim");
  EXPECT_EQ(sm.BGMsource->clip, sm.soundLibrary[soundClips::Index(SoundClip::swim)]);
  EXPECT_TRUE(sm.BGMsource->isPlaying());
  sm.StopBGM();
  EXPECT_FALSE(sm.BGMsource->isPlaying());
  // Asked for while the music is stopped, so an unknown name that started anything would show in
  // isPlaying.
  sm.SetBgm("music");  // not a library clip: nothing changes
  EXPECT_FALSE(sm.BGMsource->isPlaying());
}

// ---------------------------------------------------------------- the sound switch

TEST_F(soundManagerTest, TheSavedSwitchSetsEverySourceAndBothButtonsAtCreation) {
  struct Case {
    int soundOn;  // -100: never written
    bool muted;
  };
  // Only a missing key and exactly 1 mean sound on; 2 and -1 mute just as 0 does.
  for (Case c : {Case{-100, false}, Case{1, false}, Case{0, true}, Case{2, true}, Case{-1, true}}) {
    SCOPED_TRACE(c.soundOn);
    // Clears what the previous case saved, or the never-written case would read an old value.
    Prefs::DeleteAll();
    if (c.soundOn != -100) Prefs::SetInt(soundManager::kSoundOnKey, c.soundOn);
    soundManager& sm = Build();
    EXPECT_EQ(Mutes(sm), std::vector<bool>(3, c.muted));
    const char* look = c.muted ? "soundOff" : "soundOn";
    EXPECT_EQ(sm.sfxButton->sprite.name, look);
    EXPECT_EQ(sm.sfxPauseScreenButton->sprite.name, look);
    Frames(1);
    sm.PlayClip(SoundClip::death, 0.5f);  // a muted effect still plays, unheard
    EXPECT_EQ(engine->audio().voiceCount(), 1);
    EXPECT_FLOAT_EQ(Listen().volume, c.muted ? 0.f : 0.5f);
    Silence(sm);
    // The next Build needs this manager gone: a duplicate would skip the sound check and leave its
    // sources unmuted whatever was saved.
    Component::Destroy(sm.gameObject());
    Frames(1);
  }
}

TEST_F(soundManagerTest, TwoTogglesBringEverySourceAndTheSavedSwitchBack) {
  struct Case {
    int soundOn;
    bool firstReturn;
  };
  // Sound on (the menu switch), and sound off (the advert path: unmuted for the advert, muted after).
  for (Case c : {Case{1, true}, Case{0, false}}) {
    SCOPED_TRACE(c.soundOn);
    Prefs::SetInt(soundManager::kSoundOnKey, c.soundOn);
    soundManager& sm = Build();
    Frames(1);
    const std::vector<bool> start = Mutes(sm);

    // The return value is the new muted state. From saved 1 the first toggle returns true and
    // saves 0; from saved 0 it returns false and saves 1.
    EXPECT_EQ(sm.ToggleSFX(), c.firstReturn);
    EXPECT_EQ(Mutes(sm), std::vector<bool>(3, c.firstReturn));
    EXPECT_EQ(Prefs::GetInt(soundManager::kSoundOnKey, -1), c.firstReturn ? 0 : 1);
    const char* look = c.firstReturn ? "soundOff" : "soundOn";
    EXPECT_EQ(sm.sfxButton->sprite.name, look);
    EXPECT_EQ(sm.sfxPauseScreenButton->sprite.name, look);

    EXPECT_EQ(sm.ToggleSFX(), !c.firstReturn);
    EXPECT_EQ(Mutes(sm), start);
    EXPECT_EQ(Prefs::GetInt(soundManager::kSoundOnKey, -1), c.soundOn);
    EXPECT_EQ(sm.sfxButton->sprite.name, c.soundOn == 1 ? "soundOn" : "soundOff");
    Component::Destroy(sm.gameObject());
    Frames(1);
  }
}

TEST_F(soundManagerTest, ToggleFlipsEachSourceOnItsOwnAndSavesFromTheEffectsSource) {
  soundManager& sm = Build();
  Frames(1);
  // The mutes are now {false, true, false}. Flipping each gives {true, false, true}, so the music
  // comes on as the effects go off, and 0 is saved because the effects source ended up muted.
  sm.BGMsource->mute = true;  // the scene silenced the music by itself
  EXPECT_TRUE(sm.ToggleSFX());
  EXPECT_EQ(Mutes(sm), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(Prefs::GetInt(soundManager::kSoundOnKey, -1), 0);
  EXPECT_FALSE(sm.ToggleSFX());
  EXPECT_EQ(Mutes(sm), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Prefs::GetInt(soundManager::kSoundOnKey, -1), 1);
}

// ---------------------------------------------------------------- one instance

TEST_F(soundManagerTest, ASecondManagerRemovesItselfWithoutTouchingTheSwitchUntilTheFirstIsGone) {
  Prefs::SetInt(soundManager::kSoundOnKey, 0);
  soundManager& first = Build();
  Frames(1);
  // This reference is good only until the next frame, which removes the object, so its mutes are
  // read before that.
  soundManager& second = Build("SecondSoundManager");
  EXPECT_EQ(Mutes(second), std::vector<bool>(3, false));  // a duplicate runs no sound check
  Frames(1);
  EXPECT_EQ(scene().Find("SecondSoundManager"), nullptr);
  EXPECT_EQ(soundManager::instance.get(), &first);

  Component::Destroy(first.gameObject());
  Frames(1);
  // If instance still counted the destroyed first manager, this one would take itself for a
  // duplicate and be gone after the frame.
  soundManager& third = Build("ThirdSoundManager");  // a removed instance counts as absent
  Frames(1);
  EXPECT_EQ(soundManager::instance.get(), &third);
  EXPECT_NE(scene().Find("ThirdSoundManager"), nullptr);
}

}  // namespace

// The character select click follows the game's sound switch without owning it.
TEST_F(soundManagerTest, TheGridClickIsHeardAtHalfVolumeOnlyWhileEffectsAreOn) {
  struct Case {
    int soundOn;
    float heard;
  };
  for (const Case c : {Case{1, 0.5f}, Case{0, 0.f}}) {
    Prefs::SetInt("soundOn", c.soundOn);
    soundManager& sm = Build();
    GameObject& grid = scene().CreateObject("nonSavedSoundManager");
    grid.AddComponent<AudioSource>();
    nonSavedSoundManager& clicks = grid.AddComponent<nonSavedSoundManager>();
    clicks.click = Ramp("click");
    Frames(1);
    // Stops the game manager's own three sources, so what Listen hears next can only come from the
    // grid's click.
    Silence(sm);
    clicks.PlayClick();
    // With the switch off, 0 is right whether the click plays muted or does not start at all; the
    // voice count is left open here.
    EXPECT_NEAR(Listen().volume, c.heard, 1e-3f) << "soundOn " << c.soundOn;
    // Both objects go before the next case, so that its manager is the only one and no earlier
    // click is still sounding.
    scene().Destroy(sm.gameObject());
    scene().Destroy(grid);
    Frames(1);
  }
}
