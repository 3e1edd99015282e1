// The run's UI: the in-game score, coins, pause and action controls; the pause menu; the
// game-over panel with the run's score, the best (marked when beaten), the coins gained and
// the once-per-run revive offer under its countdown bar.
#include "menus/MenuManager.h"
#include "menus/OptionRow.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/pcControl.h"
#include "presentation/soundManager.h"
#include "run/CoinLedger.h"
#include "run/TimerToClose.h"
#include "run/levelManager.h"
#include "scenes/ArtBorders.h"
#include "scenes/FrontEndKit.h"
#include "scenes/FrontEndParts.h"
#include "scenes/SceneKit.h"

using namespace sky;

namespace frontend {
namespace {
// The bottom band's middle, between the bash and action buttons: pause, then the coins.
constexpr float kPauseX = -120, kCoinsX = 50;

void Hud(GameObject& canvas, MenuManager& mm, levelManager& lm, pcControl& pc) {
  GameObject& hud = kit::Child(canvas, "inGameUI");
  hud.AddComponent<RectTransform>().StretchToParent();
  CanvasGroup& group = hud.AddComponent<CanvasGroup>();
  group.alpha = 0;
  group.interactable = false;
  group.blocksRaycasts = false;
  mm.InGameGroup = group;

  // Everything of the run's interface sits in a band along the bottom of the screen, under
  // the knight's feet: threats come from above and from the sides, and the field over the
  // knight stays clear to see them coming.
  lm.scoreDisplay = kit::AddLabel(hud, "scoreDisplay", "0", 64, kBottom, {0, kMargin + 80}, {300, 80});
  lm.gameOverScoreDisplay = lm.scoreDisplay;
  // The coin total stays readable; the soft glow behind it flares with each pick-up and fades.
  GameObject& glow = Picture(hud, "coinFlash", "UI/coin_glow.png", kBottom, {kCoinsX + 4, kMargin - 8}, {248, 88});
  glow.GetComponent<Image>()->preserveAspect = false;
  CanvasGroup& flash = glow.AddComponent<CanvasGroup>();
  flash.alpha = 0;
  flash.blocksRaycasts = false;
  lm.ingameCoinDisplayGroup = flash;
  lm.ingameCoinDisplay = CoinCounter(hud, "ingameCoinDisplay", kBottom, {kCoinsX, kMargin});

  Ref<pcControl> p(pc);
  IconButton(hud, "ActionButton", "UI/button_action.png", kBottomRight, {-kMargin, kMargin}, [p] {
    if (p) p->ActionButton();
  }, 160);
  IconButton(hud, "bashButton", "UI/button_bash.png", kBottomLeft, {kMargin, kMargin}, [p] {
    if (p) p->ShoulderBashButton();
  }, 128);
  Ref<levelManager> l(lm);
  Button& pause = IconButton(hud, "PauseButton", "UI/button_pause.png", kBottom, {kPauseX, kMargin}, [l] {
    if (l) l->Pause();
  }, 80);
  lm.pauseButton = pause.gameObject();
}

void PauseMenu(GameObject& canvas, MenuManager& mm, levelManager& lm, soundManager& sm) {
  CanvasGroup& panel = Panel(canvas, "pauseMenu", {560, 560}, false, 0.45f);
  // The run's own fades show it: it stays in place and is hidden by its alpha.
  panel.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, 0};
  GameObject& frame = FrameOf(panel);
  Title(frame, "Paused");
  Ref<levelManager> l(lm);
  IconButton(frame, "ResumeButton", "UI/button_resume.png", kCentre, {0, 20}, [l] {
    if (l) l->Pause();
  }, 176);
  Ref<MenuManager> m(mm);
  Button& sound = IconButton(frame, "SoundButton", "UI/button_sound_on.png", kBottom, {-100, 56}, [m] {
    if (m) m->toggleSound();
  });
  sm.sfxPauseScreenButton = *sound.gameObject().GetComponent<Image>();
  // Leaves the run for the menu behind the transition overlay.
  IconButton(frame, "PauseHomeButton", "UI/button_back.png", kBottom, {100, 56}, [m] {
    if (m) m->StartOver();
  });
  lm.pauseMenuGroup = panel;
}

// The revive offer: the two options over the countdown bar.
void Offer(GameObject& frame, levelManager& lm, GameObject& afterRun) {
  GameObject& offer = kit::Child(frame, "respawnPopUp");
  kit::Place(offer, kCentre, {0, -230}, {560, 300});
  Label(offer, "reviveTitle", "Keep climbing?", 44, kTop, {0, -8}, {520, 60});

  GameObject& barFrame = kit::Child(offer, "bar");
  kit::Place(barFrame, kBottom, {0, 20}, {480, 40});
  kit::SetSlicedSprite(barFrame.AddComponent<Image>(), "UI/bar_frame.png");
  GameObject& fill = kit::Child(barFrame, "fill");
  fill.AddComponent<RectTransform>().StretchToParent();
  Image& bar = fill.AddComponent<Image>();
  bar.sprite = kit::SpriteOf("UI/bar_fill.png");
  bar.type = ImageType::Filled;
  TimerToClose& timer = offer.AddComponent<TimerToClose>();
  timer.loadingBar = bar;
  timer.backButton = afterRun;

  Ref<levelManager> l(lm);
  Ref<TimerToClose> t(timer);
  // The two ways to revive, side by side; when only one is offered it stands in the middle.
  GameObject& options = kit::Child(offer, "reviveOptions");
  kit::Place(options, kCentre, {0, 0}, {540, 112});
  options.AddComponent<OptionRow>().spacing = 280;
  Button& coins = WideButton(options, "ReviveCoinsButton", std::to_string(lm.revivePrice), "UI/button_wide_green.png",
                             kCentre, {-140, 0}, [l, t] {
                               if (t) t->StopCountdown();
                               if (!l) return;
                               CoinLedger::Record(CoinLedger::Entry::Revive, -l->revivePrice);
                               l->LoseCoins(l->revivePrice);
                               l->RespawnPC();
                             }, {260, 112});
  Picture(coins.gameObject(), "coin", "UI/coin_icon.png", {0, 0.5f}, {28, 4}, {48, 48});
  Button& video = WideButton(options, "ReviveVideoButton", "", "UI/button_wide.png", kCentre, {140, 0}, [l, t] {
    if (t) t->StopCountdown();
    if (l) l->WatchVideoAd();
  }, {260, 112});
  Picture(video.gameObject(), "film", "UI/button_video.png", kCentre, {0, 4}, {96, 96});
  lm.respawnForCoinsButton = coins.gameObject();
  lm.adCurrentlyAva = video.gameObject();
  lm.respawnPopUp = offer;
  offer.SetActive(false);
}

void GameOverPanel(GameObject& canvas, MenuManager& mm, levelManager& lm, pcControl& pc) {
  CanvasGroup& panel = Panel(canvas, "respawnMenu", {640, 960}, false, 0.5f);
  panel.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, 0};
  lm.respawnGroup = panel;
  GameObject& frame = FrameOf(panel);
  Title(frame, "Game over");

  Label(frame, "scoreLabel", "SCORE", 32, kTop, {0, -120}, {400, 44}, kGold);
  lm.deathScoreText = Label(frame, "deathScoreText", "0", 96, kTop, {0, -170}, {500, 110});
  GameObject& badge = Picture(frame, "newBest", "UI/new_best.png", kTop, {0, -290}, {256, 96});
  badge.SetActive(false);
  lm.newBestBadge = badge;
  Label(frame, "bestLabel", "BEST", 32, kTop, {-150, -390}, {200, 44}, kGold);
  lm.highScoreText = Label(frame, "highScoreText", "0", 52, kTop, {-150, -436}, {240, 64});
  Label(frame, "coinsLabel", "COINS", 32, kTop, {150, -390}, {200, 44}, kGold);
  lm.currCoinText = Label(frame, "currCoinText", "0", 52, kTop, {150, -436}, {240, 64});
  lm.deathLootText = Label(frame, "deathLootText", "+0", 36, kTop, {150, -492}, {240, 48}, kGold);

  // Shown when there is no offer, and when the offer's bar has run out.
  GameObject& afterRun = kit::Child(frame, "afterRun");
  kit::Place(afterRun, kBottom, {0, 48}, {580, 120});
  Ref<levelManager> l(lm);
  WideButton(afterRun, "BackToMenuButton", "Menu", "UI/button_wide_red.png", {0, 0.5f}, {0, 0}, [l] {
    if (l) l->BackToMenu();
  }, {270, 112});
  Ref<MenuManager> m(mm);
  WideButton(afterRun, "PlayAgainButton", "Again", "UI/button_wide_green.png", {1, 0.5f}, {0, 0}, [m] {
    if (m) m->Play();
  }, {270, 112});
  lm.adCurrentlyNotAva = afterRun;
  Offer(frame, lm, afterRun);

  // A revive, by coins or by video, ends the offer: its options go and the way on shows.
  Ref<pcControl> p(pc);
  lm.respawnPlayer = [p, l, o = Ref<GameObject>(*lm.respawnPopUp), a = Ref<GameObject>(afterRun)] {
    if (l) l->UnRegisterForAdWatch();
    if (o) o->SetActive(false);
    if (a) a->SetActive(true);
    if (p) p->Respawn();
  };
}

}  // namespace

void BuildRunPanels(GameObject& canvas, MenuManager& mm, levelManager& lm, pcControl& pc, soundManager& sm) {
  Hud(canvas, mm, lm, pc);
  PauseMenu(canvas, mm, lm, sm);
  GameOverPanel(canvas, mm, lm, pc);
}

}  // namespace frontend
