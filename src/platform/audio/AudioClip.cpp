#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "platform/audio/WideVectors.h"
#include "platform/core/Log.h"

namespace sky {

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples) {
  // Made at its exact size, and the floats let go before the clip is handed out.
  std::vector<int16_t> stored(samples.size());
  Store(samples, stored.data());
  samples = {};
  return FromStored(std::move(name), std::move(stored));
}

std::shared_ptr<const AudioClip> AudioClip::FromStored(std::string name, std::vector<int16_t> samples) {
  return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), std::move(samples)));
}

SKY_WIDE_VECTORS void AudioClip::Store(std::span<const float> samples, int16_t* into) {
  for (size_t i = 0; i < samples.size(); ++i) into[i] = Stored(samples[i]);
}

std::vector<int16_t> AudioClip::StoredRoom(size_t count) {
  std::vector<int16_t> room;
  room.reserve(count);
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  // The whole pages inside the room (its first may hold the allocator's own header). Only a
  // hint: where the kernel does not know it, the pages fault in as they are written.
  const auto pageSize = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t from = (uintptr_t(room.data()) + pageSize - 1) & ~(pageSize - 1);
  const uintptr_t to = uintptr_t(room.data() + room.capacity()) & ~(pageSize - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
  return room;
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path) {
  SDL_AudioSpec format;
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &format, &data, &bytes)) {
    Log::Warn("sound " + path + " could not be read: " + SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 1, kSampleRate) < 0) {
    Log::Warn("sound " + path + " has a format that cannot be converted: " + SDL_GetError());
    SDL_FreeWAV(data);
    return nullptr;
  }
  // SDL converts in place and may need up to len_mult times the input bytes on the way.
  std::vector<Uint8> work(size_t(bytes) * size_t(cvt.len_mult));
  std::memcpy(work.data(), data, bytes);
  // The work buffer has its own copy by now, so SDL's can go before the later returns.
  SDL_FreeWAV(data);
  cvt.buf = work.data();
  cvt.len = int(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    Log::Warn("sound " + path + " could not be converted: " + SDL_GetError());
    return nullptr;
  }
  // SDL fills len_cvt only when it converts; otherwise the input's byte count still holds.
  const int outBytes = cvt.needed ? cvt.len_cvt : int(bytes);
  std::vector<float> samples(size_t(outBytes) / sizeof(float));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));

  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last extension is cut: "jump.low.wav" becomes "jump.low", while ".wav" stays whole
  // because its dot is at 0.
  if (const size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) name.resize(dot);
  return FromSamples(std::move(name), std::move(samples));
}

}  // namespace sky
