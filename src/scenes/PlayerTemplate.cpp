#include "scenes/PlayerTemplate.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/animation/Animator.h"
#include "platform/core/Layers.h"
#include "platform/core/Tags.h"
#include "platform/effects/ParticleSystem.h"
#include "platform/effects/TrailRenderer.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Resources.h"
#include "player/pcControl.h"
#include "scenes/KnightRig.h"
#include "scenes/PlayerAnimations.h"
#include "scenes/SceneKit.h"

using namespace sky;

namespace {
// The character's origin is the centre of its feet; the figure's rig comes from
// assets/art_layout.json (KnightRig).
constexpr float kPx = 1.f / kit::kArtPixelsPerUnit;
constexpr Vec2 kColliderSize{3.0f, 5.8f};
constexpr float kProbeHeight = 0;  // at the soles: the body rests a skin above the floor, so the probe starts outside it
constexpr float kProbeSpread = 1.2f;
constexpr const char* kSkin = "Skins/BM_knight";

// One body part: its sprite, where its pivot sits in the image, where its joint sits on the
// figure and its draw order.
GameObject& Part(GameObject& parent, const char* name, const Sprite& sprite, Vec2 joint, int order) {
  GameObject& o = kit::Child(parent, name, {joint.x * kPx, joint.y * kPx, 0});
  kit::AddSprite(o, sprite, "pc", order);
  return o;
}

Sprite Pivoted(const std::vector<Sprite>& skin, size_t index, Vec2 pivotPx) {
  if (index >= skin.size()) return {};
  Sprite s = skin[index];
  s.pivot = {pivotPx.x / s.rect.w, 1.f - pivotPx.y / s.rect.h};
  return s;
}

ParticleSystem& Effect(GameObject& parent, const char* name, Vec3 local, const char* sprite) {
  ParticleSystem& p = kit::Child(parent, name, local).AddComponent<ParticleSystem>();
  p.playOnAwake = false;
  p.looping = true;
  p.emissionRate = 0;
  p.sprite = kit::SpriteOf(sprite);
  p.SetSortingLayer("Effects");
  return p;
}
}  // namespace

void BuildPlayer(GameObject& root) {
  // The rig is drawn facing right. The character is authored facing left (a mirrored x scale),
  // since its creation turn mirrors it once to face the way it starts running: right.
  root.transform().SetLocalScale({-1, 1, 1});
  root.SetTag(Tags::Player);
  root.SetLayer(Layers::kPlayer);
  Rigidbody2D& body = root.AddComponent<Rigidbody2D>();
  body.SetGravityScale(15);
  body.SetMass(1);
  BoxCollider2D& box = kit::AddBox(root, kColliderSize, {0, kColliderSize.y / 2});

  // The visible figure, hidden inside a cannon and blinking after a respawn, built from the
  // rig the art tools wrote.
  GameObject& figure = kit::Child(root, "pcNew");
  const std::vector<Sprite> skin = Resources::LoadAllSprites(kSkin, kit::kArtPixelsPerUnit);
  static const std::optional<KnightRig> rig = KnightRig::Load();
  std::map<std::string, GameObject*, std::less<>> parts;
  if (rig) {
    for (const KnightRig::Renderer& r : rig->renderers) {
      GameObject& parent = r.parent.empty() ? figure : *parts.at(r.parent);
      GameObject& part = Part(parent, r.name.c_str(), Pivoted(skin, r.skinIndex, r.pivot), r.joint, r.order);
      if (r.far) part.GetComponent<SpriteRenderer>()->color = Color(0.78f, 0.78f, 0.86f);  // the far limbs in shade
      parts[r.name] = &part;
    }
  }
  auto renderer = [&parts](std::string_view name) -> Ref<SpriteRenderer> {
    auto it = parts.find(name);
    return it == parts.end() ? nullptr : it->second->GetComponent<SpriteRenderer>();
  };

  // A collider tagged "pc" for pass-through platforms that watch for it; it lives on its own
  // layer, which meets only those platforms' zones (see LevelScene).
  GameObject& sensor = kit::Child(root, "pcSensor");
  sensor.SetTag(Tags::Pc);
  sensor.SetLayer(Layers::kPlayerSensor);
  kit::AddBox(sensor, kColliderSize, {0, kColliderSize.y / 2}, true);

  GameObject& fist = kit::Child(root, "fist", {2.2f, 3.2f, 0});
  BoxCollider2D& fistBox = kit::AddBox(fist, {1.6f, 1.6f});
  fistBox.SetEnabled(false);

  GameObject& probeR = kit::Child(root, "groundCheckRight", {kProbeSpread, kProbeHeight, 0});
  GameObject& probeM = kit::Child(root, "groundCheckMiddle", {0, kProbeHeight, 0});
  GameObject& probeL = kit::Child(root, "groundCheckLeft", {-kProbeSpread, kProbeHeight, 0});

  TrailRenderer& trail = root.AddComponent<TrailRenderer>();
  trail.time = 0.25f;
  trail.startWidth = 2.2f;
  trail.endWidth = 0.2f;
  trail.startColor = Color::Hex(0xffd36e, 0.8f);
  trail.endColor = Color::Hex(0xff7a3d, 0);

  ParticleSystem& rocket = Effect(root, "rocketParticle", {0, -0.3f, 0}, "Effects/flame.png");
  rocket.emissionRate = 45;
  rocket.direction = {0, -1};
  rocket.coneAngle = 15;
  rocket.startSpeed = {14, 20};
  rocket.startLifetime = {0.2f, 0.35f};
  rocket.startSize = {1.2f, 1.8f};
  rocket.endSizeScale = 0.3f;
  ParticleSystem& stomp = Effect(root, "stompParticle", {0, 0.3f, 0}, "Effects/dust.png");
  stomp.shape = ParticleSystem::Shape::Cone;
  stomp.direction = {0, 1};
  stomp.coneAngle = 80;
  stomp.startSpeed = {8, 16};
  stomp.startLifetime = {0.3f, 0.5f};
  stomp.startSize = {1.4f, 2.2f};
  stomp.gravityModifier = 1.5f;
  ParticleSystem& shards = Effect(root, "breakParticle", {}, "Effects/debris.png");
  shards.shape = ParticleSystem::Shape::Point;
  shards.startSpeed = {10, 22};
  shards.startLifetime = {0.4f, 0.7f};
  shards.startSize = {0.8f, 1.2f};
  shards.gravityModifier = 4;
  ParticleSystem& poof = Effect(root, "poofParticle", {0, 0.2f, 0}, "Effects/dust.png");
  poof.shape = ParticleSystem::Shape::Circle;
  poof.radius = 0.6f;
  poof.startSpeed = {1, 3};
  poof.startLifetime = {0.3f, 0.45f};
  poof.startSize = {1, 1.6f};
  ParticleSystem& jumpDust = Effect(root, "jumpParticle", {0, 0.2f, 0}, "Effects/dust.png");
  jumpDust.direction = {0, 1};
  jumpDust.coneAngle = 70;
  jumpDust.startSpeed = {4, 8};
  jumpDust.startLifetime = {0.25f, 0.4f};
  jumpDust.startSize = {1, 1.5f};
  ParticleSystem& sparkle = Effect(root, "pickupCoinParticle", {}, "Effects/spark.png");
  sparkle.shape = ParticleSystem::Shape::Point;
  sparkle.startSpeed = {6, 10};
  sparkle.startLifetime = {0.3f, 0.5f};
  sparkle.startSize = {1.2f, 1.6f};
  sparkle.SetSortingLayer("Foreground");

  Animator& anim = root.AddComponent<Animator>(MakePlayerAnimations());

  pcControl& pc = root.AddComponent<pcControl>();
  pc.anim = anim;
  pc.thisRigidbody = body;
  pc.thisBody = figure;
  pc.thisCollider = box;
  pc.fistCollider = fistBox;
  pc.trail = trail;
  pc.rocketParticle = rocket;
  pc.stompParticle = stomp;
  pc.breakParticle = shards;
  pc.poofParticle = poof;
  pc.jumpParticle = jumpDust;
  pc.pickupCoinParticle = sparkle;
  pc.GroundCheckTransformRight = probeR;
  pc.GroundCheckTransformMiddle = probeM;
  pc.GroundCheckTransformLeft = probeL;
  pc.body = renderer("body");
  pc.hat = renderer("hat");
  pc.armsL = renderer("arm_left");
  pc.armsR = renderer("arm_right");
  pc.handsL = renderer("hand_left");
  pc.handsR = renderer("hand_right");
  pc.legsL = renderer("leg_left");
  pc.legsR = renderer("leg_right");
}
