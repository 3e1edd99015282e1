// Prints a hash of DetMath's results over a fixed set of a few million arguments, one line a
// function: two builds (compilers, C libraries, WebAssembly) that print the same lines compute
// the same bits. Built and compared by tools/detmath-cross.sh.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/math/DetMath.h"

using namespace sky;

namespace {

template <class T>
uint64_t BitsOf(T v) {
  uint64_t u = 0;
  std::memcpy(&u, &v, sizeof v);
  return u;
}

struct Hash {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  void Add(uint64_t v) {
    for (int i = 0; i < 8; ++i, v >>= 8) h = (h ^ (v & 0xff)) * 1099511628211ull;
  }
};

uint64_t state = 0x9E3779B97F4A7C15ull;
uint64_t Next() {  // xorshift64*
  state ^= state >> 12, state ^= state << 25, state ^= state >> 27;
  return state * 2685821657736338717ull;
}
float AnyFloat() {
  const uint32_t u = uint32_t(Next() >> 32);
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
// Angles as the game makes them: degrees turned to radians, small and middling.
float GameAngle() { return float(int64_t(Next() % 2000001) - 1000000) * 0.001f * 0.017453292f * 7.f; }
// Coordinates and offsets as the game's aims take them (world units, a few screens either way).
float GameCoordinate() { return float(int64_t(Next() % 2000001) - 1000000) * 0.0001f; }

}  // namespace

int main() {
  Hash sin, cos, sincos, atan, atan2, asin, acos, hypot, fmod, dsin, dcos, dfmod;
  for (int i = 0; i < 2000000; ++i) {
    const float x = i % 3 == 0 ? AnyFloat() : i % 3 == 1 ? GameAngle() : GameCoordinate();
    const float y = i % 4 == 0 ? AnyFloat() : i % 4 == 1 ? GameAngle() : GameCoordinate();
    sin.Add(BitsOf(DetMath::Sin(x)));
    cos.Add(BitsOf(DetMath::Cos(x)));
    float s, c;
    DetMath::SinCos(y, &s, &c);
    sincos.Add(BitsOf(s) << 32 | BitsOf(c));
    atan.Add(BitsOf(DetMath::Atan(x)));
    atan2.Add(BitsOf(DetMath::Atan2(y, x)));
    const float u = float(int64_t(Next() % 2000001) - 1000000) * 1e-6f;
    asin.Add(BitsOf(DetMath::Asin(u)));
    acos.Add(BitsOf(DetMath::Acos(u)));
    hypot.Add(BitsOf(DetMath::Hypot(x, y)));
    fmod.Add(BitsOf(DetMath::Fmod(y, x)));
    const double t = double(Next() >> 11) * 0x1p-53 * 1e5 - 5e4, w = 6.283185307179586 * (1 + i % 7);
    dsin.Add(BitsOf(DetMath::Sin(w * t)));
    dcos.Add(BitsOf(DetMath::Cos(w * t)));
    dfmod.Add(BitsOf(DetMath::Fmod(t * 15.0, 104.5)));
  }
  const struct {
    const char* name;
    Hash& hash;
  } lines[] = {{"Sin", sin},     {"Cos", cos},   {"SinCos", sincos},  {"Atan", atan},
               {"Atan2", atan2}, {"Asin", asin}, {"Acos", acos},      {"Hypot", hypot},
               {"Fmod", fmod},   {"Sin(double)", dsin}, {"Cos(double)", dcos}, {"Fmod(double)", dfmod}};
  for (const auto& l : lines) std::printf("%-13s %016llx\n", l.name, static_cast<unsigned long long>(l.hash.h));
  return 0;
}
