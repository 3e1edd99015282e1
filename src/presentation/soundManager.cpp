#include "presentation/soundManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/StateWriter.h"
#include "platform/storage/Prefs.h"

using namespace sky;

Ref<soundManager> soundManager::instance;

const std::vector<std::string>& soundManager::ClipNames() {
  static const std::vector<std::string> names = {"coinSound", "buttStomp", "whoosh", "cannon",      "rocket",
                                                 "jump",      "punch",     "enterCannon", "death", "buttonClick",
                                                 "poof",      "swim",      "crunch"};
  return names;
}

void soundManager::Awake() {
  if (instance) {
    Destroy(gameObject());
  } else {
    instance = this;
  }
  SoundCheck();
}

void soundManager::Start() {
  const auto& names = ClipNames();
  for (size_t i = 0; i < names.size() && i < clips.size(); ++i) soundLibrary[names[i]] = clips[i];
}

void soundManager::PlayClip(std::string_view clip, float vol) {
  if (clip == "coinSound") vol = 0.25f;
  auto it = soundLibrary.find(clip);
  if (it == soundLibrary.end()) {
    Log::Warn("no sound named \"" + std::string(clip) + "\"");
    return;
  }
  if (!SFXsource) return;
  SFXsource->PlayOneShot(it->second, vol);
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
  auto it = soundLibrary.find("buttonClick");
  if (it != soundLibrary.end() && SFXsource) SFXsource->PlayOneShot(it->second, 0.5f);
}

void soundManager::SetBgm(std::string_view clip) {
  auto it = soundLibrary.find(clip);
  if (it == soundLibrary.end() || !BGMsource) return;
  BGMsource->clip = it->second;
  BGMsource->Play();
}

void soundManager::StopBGM() {
  if (BGMsource) BGMsource->Stop();
}

bool soundManager::ToggleSFX() {
  for (auto* s : {&SFXsource, &BGMsource, &FootStepSource})
    if (*s) (*s)->mute = !(*s)->mute;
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
  if (size_t(spriteIndex) >= sfxToggleSprites.size()) return;
  for (auto* img : {&sfxButton, &sfxPauseScreenButton})
    if (*img) (*img)->sprite = sfxToggleSprites[size_t(spriteIndex)];
}

void soundManager::WriteState(StateWriter& out) const {
  out.Field("soundLibrary", int(soundLibrary.size()));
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
