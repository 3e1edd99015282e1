/*
 * Passes a source's public sound fields on to the current mixer under its instance id. The mixer
 * does not see field changes, so sent_ and sentLoop_ remember what it was last told, and Sync, run
 * from LateUpdate, sends only differences. main_ is the handle of the last main voice started.
 * With no mixer, playing does nothing and the queries answer false or 0.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/StateWriter.h"

namespace sky {

void AudioSource::Play() {
  AudioMixer* mixer = AudioMixer::current();
  if (!mixer) return;
  if (!clip) {  // nothing to start: the old main voice must not carry on untracked
    mixer->Stop(main_);
    main_ = VoiceId::None;
    return;
  }
  sent_ = Current();
  sentLoop_ = loop;
  // One-shots still sounding need the new mix too; sent_ already holds it, so Sync would find no
  // difference and leave them on the old one.
  mixer->SetSourceMix(instanceId(), sent_);
  main_ = mixer->Play(instanceId(), clip, VoiceKind::Main, sent_, loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  AudioMixer* mixer = AudioMixer::current();
  if (!mixer) return;
  // Brings sent_ up to date first, so the shot starts with fields changed earlier in this same
  // frame.
  Sync();
  mixer->Play(instanceId(), std::move(oneShot), VoiceKind::OneShot, sent_, false, volumeScale);
}

void AudioSource::Stop() {
  if (AudioMixer* mixer = AudioMixer::current()) mixer->StopSource(instanceId());
  main_ = VoiceId::None;
}

void AudioSource::Pause() {
  // Holds the voices that exist now; one started afterwards is not held.
  if (AudioMixer* mixer = AudioMixer::current()) mixer->PauseSource(instanceId(), true);
}

void AudioSource::UnPause() {
  if (AudioMixer* mixer = AudioMixer::current()) mixer->PauseSource(instanceId(), false);
}

bool AudioSource::isPlaying() const {
  const AudioMixer* mixer = AudioMixer::current();
  // One-shots count too, so this can be true with no main voice.
  return mixer && mixer->IsSourcePlaying(instanceId());
}

float AudioSource::time() const {
  const AudioMixer* mixer = AudioMixer::current();
  return mixer ? float(mixer->Position(main_)) : 0.f;
}

void AudioSource::OnEnable() {
  // Runs on every enable, and since OnDisable stops the voices, the clip starts again from its
  // beginning.
  if (playOnAwake && clip) Play();
}

void AudioSource::LateUpdate() { Sync(); }

void AudioSource::Sync() {
  AudioMixer* mixer = AudioMixer::current();
  if (!mixer) return;
  const AudioMixer::SourceMix now = Current();
  if (now.volume != sent_.volume || now.pitch != sent_.pitch || now.mute != sent_.mute) {
    sent_ = now;
    mixer->SetSourceMix(instanceId(), sent_);
  }
  if (loop != sentLoop_) {
    sentLoop_ = loop;
    // Only the main voice can loop, so one-shots are left alone.
    mixer->SetLoop(main_, loop);
  }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::WriteState(StateWriter& out) const {
  out.Field("clip", clip ? clip->name() : std::string());
  out.Field("volume", volume);
  out.Field("pitch", pitch);
  out.Field("loop", loop);
  out.Field("mute", mute);
  out.Field("isPlaying", isPlaying());
}

}  // namespace sky
