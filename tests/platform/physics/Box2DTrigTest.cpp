// Box2D's rotations come from DetMath, not from the C library (see platform/math/DetMath.h,
// "Box2D"): a body turned by SetTransform, one spun by the solver, and the angle read back.
#include <box2d/box2d.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "platform/math/DetMath.h"

using namespace sky;

namespace {

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Angles on which the C library's own sincosf (looked up in libm itself) and DetMath disagree in
// the last bit: on these, a rotation shows whose sine Box2D used.
std::vector<float> AnglesWhereTheCLibraryDiffers() {
  void* libm = dlopen("libm.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!libm) libm = dlopen("libm.so.6", RTLD_NOW);
  if (!libm) return {};
  using SinCosF = void (*)(float, float*, float*);
  const auto libcSinCos = reinterpret_cast<SinCosF>(dlsym(libm, "sincosf"));
  std::vector<float> angles;
  // glibc 2.36's sincosf differs from DetMath in about 1 result of 150. DetMath misses the nearest
  // float in about 1 of 100,000, so even a correctly rounded C library differs there: the search
  // goes on long enough to meet those.
  constexpr int kTries = 4000000;
  for (int i = 0; libcSinCos && i < kTries && angles.size() < 40; ++i) {
    const float a = -3.14f + 6.28f * float(i) / float(kTries);
    float s, c, ls, lc;
    DetMath::SinCos(a, &s, &c);
    libcSinCos(a, &ls, &lc);
    if (Bits(s) != Bits(ls) || Bits(c) != Bits(lc)) angles.push_back(a);
  }
  dlclose(libm);
  return angles;
}

}  // namespace

TEST(Box2DTrigTest, RotationsAreDetMathsOnAnglesWhereTheCLibraryDiffers) {
  const std::vector<float> angles = AnglesWhereTheCLibraryDiffers();
  if (angles.empty()) GTEST_SKIP() << "this C library's sincosf equals DetMath's on every angle tried";
  b2World world({0, 0});
  b2BodyDef def;
  def.type = b2_dynamicBody;
  b2Body* body = world.CreateBody(&def);
  for (float a : angles) {
    body->SetTransform({1, 2}, a);  // inside libbox2d: b2Rot::Set
    float s, c;
    DetMath::SinCos(a, &s, &c);
    const b2Rot q = body->GetTransform().q;
    EXPECT_EQ(Bits(q.s), Bits(s)) << std::hexfloat << a;
    EXPECT_EQ(Bits(q.c), Bits(c)) << std::hexfloat << a;
    EXPECT_EQ(Bits(q.GetAngle()), Bits(DetMath::Atan2(q.s, q.c))) << std::hexfloat << a;  // atan2f
  }
}

TEST(Box2DTrigTest, TheSolversRotationOfASpinningBodyIsDetMaths) {
  b2World world({0, -10});
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.angularVelocity = 3.3f;
  b2Body* body = world.CreateBody(&def);
  b2PolygonShape box;
  box.SetAsBox(0.5f, 0.25f);
  body->CreateFixture(&box, 1.f);
  for (int step = 0; step < 300; ++step) {
    world.Step(0.02f, 8, 3);
    float s, c;
    DetMath::SinCos(body->GetAngle(), &s, &c);
    const b2Rot q = body->GetTransform().q;
    ASSERT_EQ(Bits(q.s), Bits(s)) << "step " << step << " angle " << body->GetAngle();
    ASSERT_EQ(Bits(q.c), Bits(c)) << "step " << step << " angle " << body->GetAngle();
  }
}
