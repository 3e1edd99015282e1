#include "scenes/LevelScene.h"

#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Resources.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "player/camControl.h"
#include "run/BackKey.h"
#include "player/pcControl.h"
#include "presentation/FCTCanvas.h"
#include "presentation/nonSavedSoundManager.h"
#include "presentation/SfxLibrary.h"
#include "presentation/soundManager.h"
#include "run/PrefKeys.h"
#include "run/levelManager.h"
#include "scenes/FrontEnd.h"
#include "scenes/PlayerTemplate.h"
#include "scenes/PropTemplates.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenery.h"
#include "scenes/StagePools.h"
#include "scenes/ServicePanels.h"
#include "stage/stageMaker.h"

using namespace sky;

namespace {
// The view: 50 units wide, 88.9 tall; the camera sits this far above the character.
constexpr float kHalfView = 44.45f;
constexpr float kCameraZ = -10;
constexpr float kStartY = 30;  // the camera's height over the first floor
// Below the view: first the kill zone, then, well clear of it even when the camera rolls,
// the stage maker's sweeper.
constexpr float kKillZoneY = -kHalfView - 2.5f;
// The kill band, centred at -46.95 and 3 tall, spans -48.45 to -45.45, so its top is 1 unit under
// the view's edge at -44.45. The sweeper, centred at -58.45 and 4 tall, has its top at -56.45,
// which leaves 8 units between the two.
constexpr float kSweeperY = -kHalfView - 14;
constexpr Vec2 kBandSize{80, 3};


std::shared_ptr<const AudioClip> Clip(const std::string& name) {
  return SfxLibrary::Clip(name);
}

soundManager& BuildSound(Scene& scene) {
  GameObject& o = scene.CreateObject("SoundManager");
  soundManager& sm = o.AddComponent<soundManager>();
  AudioSource& bgm = o.AddComponent<AudioSource>();
  bgm.loop = true;
  bgm.volume = 0.3f;
  // A quiet loop under the effects; it follows the sound switch. A scene loaded for the next
  // run (Again) goes straight into it and its loop: the menu's would be made for nothing.
  if (Prefs::GetInt(PrefKeys::kGameStarted, 0) != 1) bgm.clip = Clip("musicMenu");
  bgm.playOnAwake = true;
  sm.BGMsource = bgm;
  sm.SFXsource = o.AddComponent<AudioSource>();
  sm.FootStepSource = o.AddComponent<AudioSource>();
  for (const std::string& name : soundManager::ClipNames()) sm.clips.push_back(Clip(name));
  sm.footStep = Clip("footStep");

  // The character select grid's own click player (the grid itself comes with the menus).
  GameObject& clicks = scene.CreateObject("nonSavedSoundManager");
  clicks.AddComponent<AudioSource>();
  clicks.AddComponent<nonSavedSoundManager>().click = Clip("buttonClick");
  return sm;
}

// Returns the camera and passes the stage maker out through `maker`. The kill zone and the sweeper
// are the camera's children, so they keep their distance below the view as it climbs.
GameObject& BuildCamera(Scene& scene, stageMaker*& maker) {
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.SetTag(Tags::MainCamera);
  cam.transform().SetPosition({0, kStartY, kCameraZ});
  cam.AddComponent<Camera>();
  // With no engine running, a default config stands in, so the scene can still be built.
  const EngineConfig launch = Engine::current() ? Engine::current()->config() : EngineConfig{};
  scenery::Build(cam, launch.seed, launch.startFloor);  // the backdrop and the app's theme

  GameObject& kill = kit::Trigger(cam, "killZone", Tags::DeathTrigger, kBandSize, {0, kKillZoneY, 0});
  kit::TiledRow(kill, "lava", "Stage/killzone.png", kBandSize.x, kBandSize.y / 2, "Foreground", 1);

  GameObject& sweeper = kit::Child(cam, "stageMaker", {0, kSweeperY, 0});
  kit::AddBox(sweeper, {kBandSize.x, 4}, {}, true);
  maker = &sweeper.AddComponent<stageMaker>();
  stagepools::Dress(*maker);
  if (Engine::current()) maker->startFloor = Engine::current()->config().startFloor;
  return cam;
}

FCTCanvas& BuildFloatingText(Scene& scene) {
  GameObject& o = scene.CreateObject("FCTCanvas");
  Canvas& canvas = o.AddComponent<Canvas>(RenderMode::WorldSpace);
  // At 0.05 units per pixel this makes a canvas 10 by 6 world units.
  canvas.size = {200, 120};
  canvas.worldUnitsPerPixel = 0.05f;
  canvas.SetSortingLayer("Foreground");
  FCTCanvas& fct = o.AddComponent<FCTCanvas>();
  GameObject& text = kit::Child(o, "fctText");
  fct.fctTextTransform = kit::Place(text, {0.5f, 0.5f}, {0, 1}, {200, 60});
  Text& t = text.AddComponent<Text>("");
  t.fontSize = 48;
  t.color = Color::Hex(0xfff27a);
  fct.fctText = t;
  CanvasGroup& group = text.AddComponent<CanvasGroup>();
  group.alpha = 0;
  fct.fctTextGroup = group;
  return fct;
}
}  // namespace

void BuildLevelScene(Scene& scene) {
  // The player's pass-through sensor meets nothing but the zones that watch it.
  for (int layer = 0; layer < Layers::kCount; ++layer)
    Physics2D::IgnoreLayerCollision(Layers::kPlayerSensor, layer, layer != Layers::kOneWayZone);

  soundManager& sound = BuildSound(scene);
  stageMaker* maker = nullptr;
  GameObject& cam = BuildCamera(scene, maker);

  GameObject& start = scene.CreateObject("starterRespawnPoint");
  GameObject& peg = scene.CreateObject("respawnPeg");
  kit::AddSprite(peg, kit::SpriteOf("Stage/respawn_peg.png", {0.5f, 0}), "Props", 6);
  peg.SetActive(false);

  GameObject& pcObject = scene.CreateObject("pc");
  pcObject.transform().SetPosition({0, 0.2f, 0});  // feet on the first floor, head under its score band
  BuildPlayer(pcObject);
  pcControl& pc = *pcObject.GetComponent<pcControl>();
  pc.starterRespawnPoint = start;
  pc.respawnPeg = peg;

  camControl& cc = cam.AddComponent<camControl>();
  cc.target = pcObject;
  cc.targetPos = {0, kStartY, kCameraZ};
  pc.camScript = cc;

  GameObject& lmObject = scene.CreateObject("levelManager");
  levelManager& lm = lmObject.AddComponent<levelManager>();
  lmObject.AddComponent<BackKey>();
  lm.pc = pcObject;
  lm.singleCoin = props::Coin();
  lm.fctCanvasScript = BuildFloatingText(scene);
  MenuManager& menu = BuildFrontEnd(scene, pc, lm, sound);
  (void)maker;
  const ServiceObjects services = BuildServices(scene);
  WireFrontEndServices(menu, services);
  LinkRunToFrontEnd(lm, menu, pc, services);
}
