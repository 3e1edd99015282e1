#pragma once
// Cheap measurements that tell what a clip sounds like without an FFT: zero crossings give
// the dominant pitch of a tone, their irregularity tells noise from a tone, and a one-pole
// low pass tells how much of the energy sits in the bass.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "presentation/SfxSynth.h"

namespace sky::sfxmeasure {

inline size_t At(double seconds) { return static_cast<size_t>(seconds * SfxSynth::kSampleRate); }

inline std::vector<size_t> Crossings(const std::vector<float>& s, size_t begin, size_t end) {
  std::vector<size_t> at;
  end = std::min(end, s.size());
  for (size_t i = begin + 1; i < end; ++i) {
    if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) at.push_back(i);
  }
  return at;
}

// Dominant frequency of the window [begin, end) in Hz: two crossings per period.
inline double CrossingHz(const std::vector<float>& s, size_t begin, size_t end) {
  end = std::min(end, s.size());
  if (end <= begin) return 0.0;
  const double seconds = static_cast<double>(end - begin) / SfxSynth::kSampleRate;
  return static_cast<double>(Crossings(s, begin, end).size()) / 2.0 / seconds;
}

// Mean change between neighbouring full periods (crossing to the crossing after next) relative
// to the mean period: near 0 for a tone, even a sweeping one or a narrow pulse whose half
// periods differ, and well above for noise.
inline double CrossingIrregularity(const std::vector<float>& s) {
  const std::vector<size_t> at = Crossings(s, 0, s.size());
  if (at.size() < 4) return 0.0;
  double change = 0.0;
  for (size_t i = 3; i < at.size(); ++i) {
    const double a = static_cast<double>(at[i - 1] - at[i - 3]);
    const double b = static_cast<double>(at[i] - at[i - 2]);
    change += std::fabs(b - a);
  }
  change /= static_cast<double>(at.size() - 3);
  const double meanPeriod = 2.0 * static_cast<double>(at.back() - at.front()) / static_cast<double>(at.size() - 1);
  return change / meanPeriod;
}

// Share of the clip's energy that passes a one-pole low pass at cutoffHz.
inline double LowEnergyFraction(const std::vector<float>& s, double cutoffHz) {
  const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / SfxSynth::kSampleRate);
  double y = 0.0, low = 0.0, all = 0.0;
  for (float x : s) {
    y += a * (x - y);
    low += y * y;
    all += static_cast<double>(x) * x;
  }
  return all > 0.0 ? low / all : 0.0;
}

inline double Peak(const std::vector<float>& s) {
  double p = 0.0;
  for (float x : s) p = std::max(p, static_cast<double>(std::fabs(x)));
  return p;
}

inline double Rms(const std::vector<float>& s) {
  double sum = 0.0;
  for (float x : s) sum += static_cast<double>(x) * x;
  return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

}  // namespace sky::sfxmeasure
