/*
 * Plays effects, footsteps and music through three audio sources whose mutes follow one saved
 * switch. Awake claims the instance and applies the saved switch; Start then copies the clips into
 * the library, where PlayClip, PlayClick and SetBgm look them up by id. ToggleSFX flips the mutes,
 * then saves the result and shows it on both buttons.
 */
#include "presentation/soundManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Singleton.h"
#include "platform/core/StateWriter.h"
#include "platform/storage/Prefs.h"

using namespace sky;

Ref<soundManager> soundManager::instance;

const std::vector<std::string>& soundManager::ClipNames() {
  // Built on the first call and shared after that, so the returned reference stays valid.
  static const std::vector<std::string> names(soundClips::kNames.begin(), soundClips::kNames.end());
  return names;
}

void soundManager::Awake() {
  if (!Singleton::Claim(instance, *this)) return;  // the duplicate goes without touching the switch
  SoundCheck();
}

void soundManager::OnDestroy() { Singleton::Release(instance, *this); }

void soundManager::Start() {
  // Clips are paired with ids by position alone, so their order must match SoundClip. The shorter
  // length ends the loop, and slots beyond it stay empty.
  for (size_t i = 0; i < soundLibrary.size() && i < clips.size(); ++i) soundLibrary[i] = clips[i];
}

void soundManager::PlayClip(SoundClip clip, float vol) {
  if (clip == SoundClip::coinSound) vol = 0.25f;
  const std::shared_ptr<const AudioClip>& sound = soundLibrary[soundClips::Index(clip)];
  if (!sound) {
    Log::Warn("no sound \"" + std::string(soundClips::Name(clip)) + "\" in the library yet");
    return;
  }
  if (!SFXsource) return;
  SFXsource->PlayOneShot(sound, vol);
  SFXsource->pitch = Random::Range(0.95f, 1.0f);
}

void soundManager::Step(float volume) {
  if (!FootStepSource) return;
  FootStepSource->PlayOneShot(footStep, volume);
  FootStepSource->pitch = Random::Range(0.95f, 1.0f);
}

void soundManager::PlayStep() { Step(0.3f); }
void soundManager::PlayLoudStep() { Step(0.45f); }

void soundManager::PlayClick() {
  const auto& click = soundLibrary[soundClips::Index(SoundClip::buttonClick)];
  if (click && SFXsource) SFXsource->PlayOneShot(click, 0.5f);
}

void soundManager::SetBgm(std::string_view clip) {
  const std::optional<SoundClip> id = soundClips::Named(clip);
  // All three checks come before the clip is replaced, so a failed request leaves the current
  // music as it was.
  if (!id || !soundLibrary[soundClips::Index(*id)] || !BGMsource) return;
  BGMsource->clip = soundLibrary[soundClips::Index(*id)];
  BGMsource->Play();
}

void soundManager::StopBGM() {
  if (BGMsource) BGMsource->Stop();
}

bool soundManager::ToggleSFX() {
  // Each source flips its own mute, so the three agree afterwards only if they agreed before, as
  // SoundCheck leaves them.
  for (auto* s : {&SFXsource, &BGMsource, &FootStepSource})
    if (*s) (*s)->mute = !(*s)->mute;
  // The effects source's mute decides what is saved, shown and returned for all three.
  const bool muted = SFXsource && SFXsource->mute;
  Prefs::SetInt(kSoundOnKey, muted ? 0 : 1);
  ShowSwitch(muted ? 0 : 1);
  return muted;
}

void soundManager::SoundCheck() {
  const bool on = Prefs::GetInt(kSoundOnKey, 1) == 1;
  for (auto* s : {&SFXsource, &BGMsource, &FootStepSource})
    if (*s) (*s)->mute = !on;
  ShowSwitch(on ? 1 : 0);
}

void soundManager::ShowSwitch(int spriteIndex) {
  // The cast turns a negative index into a huge one, so this one test rejects both ends as well as
  // an empty sprite list.
  if (size_t(spriteIndex) >= sfxToggleSprites.size()) return;
  for (auto* img : {&sfxButton, &sfxPauseScreenButton})
    if (*img) (*img)->sprite = sfxToggleSprites[size_t(spriteIndex)];
}

void soundManager::WriteState(StateWriter& out) const {
  int filled = 0;
  for (const auto& clip : soundLibrary) filled += clip ? 1 : 0;
  out.Field("soundLibrary", filled);
  auto source = [&](const char* name, const Ref<AudioSource>& s) {
    if (!s) return;
    out.BeginObject(name);
    s->WriteState(out);
    out.EndObject();
  };
  source("BGMsource", BGMsource);
  source("SFXsource", SFXsource);
  source("FootStepSource", FootStepSource);
}
