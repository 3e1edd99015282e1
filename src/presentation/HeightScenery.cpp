#include "presentation/HeightScenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/StateWriter.h"
#include "platform/math/DetMath.h"
#include "platform/render/Texture.h"
#include "presentation/ThemeManager.h"

using namespace sky;

namespace {
uint32_t Packed(Color c) {
  const auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | 0xffu;
}

// The strip's art in one solid colour: drawn untinted, the software renderer copies it
// instead of mixing a tint into every pixel of a screen-wide strip.
void Paint(SpriteRenderer& strip, Color c) {
  const int w = strip.sprite ? int(strip.sprite.rect.w) : 1, h = strip.sprite ? int(strip.sprite.rect.h) : 1;
  Sprite solid = strip.sprite;
  solid.texture = Texture::FromPixels(w, h, std::vector<uint32_t>(size_t(w * h), Packed(c)));
  solid.rect = {0, 0, float(w), float(h)};
  strip.sprite = solid;
  strip.color = Color::White();
}
}  // namespace

void HeightScenery::Start() {
  if (ThemeManager::Instance && ThemeManager::Instance->_currentTheme)
    bands = ThemeManager::Instance->_currentTheme->sky;
  if (!view && transform().parent()) view = transform().parent()->gameObject();
  for (const Ref<SpriteRenderer>& c : clouds) cloudAlpha_.push_back(c ? c->color.a : 1.f);
}

void HeightScenery::LateUpdate() {
  if (view) Apply(view->transform().position().y);
}

void HeightScenery::Apply(float cameraHeight) {
  // In double: a tower started high up (heightOffset 1.5 million at floor 100000) leaves a
  // float only an eighth of a unit, and the cloud bands would drift down in steps.
  const double height = std::max(0., double(cameraHeight) - startHeight) + heightOffset;
  climbed = float(height);
  band = bands.BandAt(climbed);
  for (const ParallaxLayer& p : layers) {
    if (!p.layer) continue;
    double drop = height * p.factor;
    if (p.period > 0) drop = DetMath::Fmod(drop, double(p.period));
    Vec3 at = p.layer->transform().localPosition();
    at.y = float(p.baseY - drop);
    p.layer->transform().SetLocalPosition(at);
  }
  const SkyBands::Look look = bands.At(climbed);
  if (!shownOnce_ || !(look == shown_)) Show(look);
}

// Colours change only at a band's steps, so the renderers are touched only then.
void HeightScenery::Show(const SkyBands::Look& look) {
  shown_ = look;
  shownOnce_ = true;
  for (size_t i = 0; i < skyStrips.size() && i < look.strips.size(); ++i)
    if (skyStrips[i]) Paint(*skyStrips[i], look.strips[i]);
  for (const Ref<SpriteRenderer>& s : stars) {
    if (!s) continue;
    s->color.a = look.stars;
    s->SetEnabled(look.stars > 0);
  }
  for (size_t i = 0; i < clouds.size() && i < cloudAlpha_.size(); ++i)
    if (clouds[i]) clouds[i]->color.a = cloudAlpha_[i] * look.clouds;
}

void HeightScenery::WriteState(StateWriter& out) const {
  out.Field("climbed", climbed);
  out.Field("band", band);
  out.Field("heightOffset", heightOffset);
  out.Field("startHeight", startHeight);
  out.Field("skyTop", shown_.strips[0]);
  out.Field("stars", shown_.stars);
  out.Field("clouds", shown_.clouds);
}
