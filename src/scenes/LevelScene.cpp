#include "scenes/LevelScene.h"

#include "menus/RunStarter.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Layers.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "player/camControl.h"
#include "player/pcControl.h"
#include "presentation/FCTCanvas.h"
#include "presentation/nonSavedSoundManager.h"
#include "presentation/SfxLibrary.h"
#include "presentation/soundManager.h"
#include "run/levelManager.h"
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
constexpr float kSweeperY = -kHalfView - 14;
constexpr Vec2 kBandSize{80, 3};

// HUD layout, logical pixels (ART: 32 px margins, buttons at least 96 px, action button ~160 px).
constexpr float kMargin = 32;
constexpr Vec2 kTopCentre{0.5f, 1}, kTopRight{1, 1}, kTopLeft{0, 1}, kBottomRight{1, 0}, kBottomLeft{0, 0},
    kCentre{0.5f, 0.5f};

std::shared_ptr<const AudioClip> Clip(const std::string& name) {
  return AudioClip::FromSamples(name, SfxLibrary::Make(name));
}

soundManager& BuildSound(Scene& scene) {
  GameObject& o = scene.CreateObject("SoundManager");
  soundManager& sm = o.AddComponent<soundManager>();
  AudioSource& bgm = o.AddComponent<AudioSource>();
  bgm.loop = true;
  bgm.volume = 0.3f;
  bgm.clip = Clip("musicMenu");  // a quiet loop under the effects; it follows the sound switch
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

GameObject& BuildCamera(Scene& scene, stageMaker*& maker) {
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.SetTag(Tags::MainCamera);
  cam.transform().SetPosition({0, kStartY, kCameraZ});
  cam.AddComponent<Camera>();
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

struct Hud {
  Text* score = nullptr;
  Text* coins = nullptr;
  CanvasGroup* coinFlash = nullptr;
  CanvasGroup* pauseMenu = nullptr;
  GameObject* controls = nullptr;
  GameObject* hint = nullptr;
};

Hud BuildHud(Scene& scene, pcControl& pc, levelManager& lm) {
  Hud hud;
  GameObject& canvas = scene.CreateObject("ingameUI");
  canvas.AddComponent<Canvas>().SetSortingOrder(10);

  hud.score = &kit::AddLabel(canvas, "scoreDisplay", "0", 72, kTopCentre, {0, -kMargin}, {400, 96});
  // The coin total stays readable; the glow behind it flares with each pick-up and fades.
  GameObject& flash = kit::Child(canvas, "coinFlash");
  kit::Place(flash, kTopRight, {-kMargin + 8, -kMargin + 8}, {232, 88});
  flash.AddComponent<Image>().color = Color::Hex(0xffd84a, 0.8f);
  hud.coinFlash = &flash.AddComponent<CanvasGroup>();
  hud.coinFlash->alpha = 0;
  hud.coinFlash->blocksRaycasts = false;
  GameObject& icon = kit::Child(canvas, "coinIcon");
  kit::Place(icon, kTopRight, {-kMargin - 152, -kMargin - 12}, {48, 48});
  icon.AddComponent<Image>().sprite = kit::SpriteOf("UI/coin_icon.png");
  hud.coins = &kit::AddLabel(canvas, "ingameCoinDisplay", "0", 56, kTopRight, {-kMargin, -kMargin}, {140, 72});
  hud.coins->alignment = TextAlign::Right;

  // Controls shown once the run has started.
  GameObject& controls = kit::Child(canvas, "controls");
  hud.controls = &controls;
  Button& action = kit::AddButton(controls, "actionButton", "UI/button_action.png", kBottomRight,
                                  {-kMargin, kMargin}, {160, 160});
  action.AddListener([p = Ref<pcControl>(pc)] {
    if (p) p->ActionButton();
  });
  Button& bash = kit::AddButton(controls, "bashButton", "UI/button_bash.png", kBottomLeft, {kMargin, kMargin},
                                {128, 128});
  bash.AddListener([p = Ref<pcControl>(pc)] {
    if (p) p->ShoulderBashButton();
  });
  Button& pause = kit::AddButton(controls, "pauseButton", "UI/button_pause.png", kTopLeft, {kMargin, -kMargin},
                                 {96, 96});
  pause.AddListener([l = Ref<levelManager>(lm)] {
    if (l) l->Pause();
  });

  // The pause panel: hidden until the pause fades it in.
  GameObject& panel = kit::Child(canvas, "pauseMenu");
  kit::Place(panel, kCentre, {0, 0}, {520, 420});
  panel.AddComponent<Image>().color = Color::Hex(0x1b1530, 0.85f);
  hud.pauseMenu = &panel.AddComponent<CanvasGroup>();
  hud.pauseMenu->alpha = 0;
  hud.pauseMenu->interactable = false;
  hud.pauseMenu->blocksRaycasts = false;
  kit::AddLabel(panel, "pauseTitle", "Paused", 72, kTopCentre, {0, -40}, {480, 96});
  Button& resume = kit::AddButton(panel, "resumeButton", "UI/button_pause.png", {0.5f, 0}, {0, 48}, {128, 128});
  resume.AddListener([l = Ref<levelManager>(lm)] {
    if (l) l->Pause();
  });

  GameObject& hint = kit::Child(canvas, "startHint");
  kit::Place(hint, {0.5f, 0.3f}, {0, 0}, {640, 96});
  hint.AddComponent<Text>("Tap to start").fontSize = 56;
  hud.hint = &hint;
  return hud;
}

FCTCanvas& BuildFloatingText(Scene& scene) {
  GameObject& o = scene.CreateObject("FCTCanvas");
  Canvas& canvas = o.AddComponent<Canvas>(RenderMode::WorldSpace);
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

  BuildSound(scene);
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
  lm.pc = pcObject;
  lm.pcScript = pc;
  lm.singleCoin = props::Coin();
  lm.fctCanvasScript = BuildFloatingText(scene);
  Hud hud = BuildHud(scene, pc, lm);
  lm.scoreDisplay = *hud.score;
  lm.gameOverScoreDisplay = *hud.score;
  lm.ingameCoinDisplay = *hud.coins;
  lm.ingameCoinDisplayGroup = *hud.coinFlash;
  lm.pauseMenuGroup = *hud.pauseMenu;

  RunStarter& starter = scene.CreateObject("runStarter").AddComponent<RunStarter>();
  starter.player = pc;
  starter.hint = *hud.hint;
  starter.inGameControls = *hud.controls;
  (void)maker;
  BuildServices(scene);
}
