#pragma once
// AudioClip: one sound as mono float samples at the mixer's rate, shared by every voice that
// plays it. Clips never change once made, so the sound thread may read them without locks.
#include <memory>
#include <string>
#include <vector>

namespace sky {

class AudioClip {
 public:
  // The one rate every clip and the mixer use (samples per second).
  static constexpr int kSampleRate = 44100;

  // A clip from samples already at kSampleRate (the game synthesises its effects this way).
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples);
  // A clip from a .wav file, converted to mono float at kSampleRate; nullptr (and one log
  // line) when the file is missing or unreadable. The name is the file name without folders or extension.
  static std::shared_ptr<const AudioClip> LoadWav(const std::string& path);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleCount() const { return int(samples_.size()); }
  // Length in seconds at pitch 1.
  float length() const { return float(samples_.size()) / float(kSampleRate); }

 private:
  // Held at its exact size: a synthesised loop grows by doubling and would keep up to twice
  // its samples' room for as long as it is played.
  AudioClip(std::string name, std::vector<float> samples) : name_(std::move(name)), samples_(std::move(samples)) {
    samples_.shrink_to_fit();
  }
  std::string name_;
  std::vector<float> samples_;
};

}  // namespace sky
