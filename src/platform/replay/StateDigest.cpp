/*
 * Boils a scene and the random generator down to one 64-bit number by feeding the object count,
 * each object's state and one draw through Mix in turn, so the order of the objects changes the
 * result as much as their values do.
 */
#include "platform/replay/StateDigest.h"

#include <bit>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

namespace sky {

std::uint64_t StateDigest::Mix(std::uint64_t digest, std::uint64_t value) {
  // FNV-1a over the value's eight bytes.
  for (int i = 0; i < 8; ++i) {
    digest ^= (value >> (8 * i)) & 0xff;
    digest *= 0x100000001b3ull;
  }
  return digest;
}

std::uint64_t StateDigest::Of(const Scene& scene) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  h = Mix(h, std::uint64_t(scene.objectCount()));
  for (const auto& o : scene.objects()) {
    const Vec3 p = o->transform().position();
    h = Mix(h, std::uint64_t(o->activeSelf()));
    // x fills the low 32 bits and y the high 32, so one Mix takes both.
    h = Mix(h, std::bit_cast<std::uint32_t>(p.x) | std::uint64_t(std::bit_cast<std::uint32_t>(p.y)) << 32);
    h = Mix(h, std::bit_cast<std::uint32_t>(o->transform().rotationZ()));
  }
  std::mt19937_64 next = Random::engine();  // a copy: the game's own draws are untouched
  return Mix(h, next());
}

}  // namespace sky
