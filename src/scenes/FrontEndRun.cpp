// The run's UI: the in-game score, coins, pause and action controls; the pause menu; the
// game-over panel with the run's score, the best (marked when beaten), the coins gained and
// the once-per-run revive offer under its countdown bar.
#include "menus/HeightByPart.h"
#include "menus/MenuManager.h"
#include "menus/OptionRow.h"
#include "menus/SecondsLeft.h"
#include "menus/ShownInstead.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/pcControl.h"
#include "presentation/soundManager.h"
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
  // knight stays clear to see them coming; a long score is drawn smaller.
  lm.scoreDisplay = kit::AddLabel(hud, "scoreDisplay", "0", 64, kBottom, {0, kMargin + 80}, {300, 80});
  lm.scoreDisplay->shrinkToFit = true;
  lm.gameOverScoreDisplay = lm.scoreDisplay;
  // The coin total stays readable; the soft glow behind it flares with each pick-up and fades.
  GameObject& glow = Picture(hud, "coinFlash", "UI/coin_glow.png", kBottom, {kCoinsX + 4, kMargin - 8}, {248, 88});
  glow.GetComponent<Image>()->preserveAspect = false;
  CanvasGroup& flash = glow.AddComponent<CanvasGroup>();
  flash.alpha = 0;
  flash.blocksRaycasts = false;
  lm.ingameCoinDisplayGroup = flash;
  lm.ingameCoinDisplay = CoinCounter(hud, "ingameCoinDisplay", kBottom, {kCoinsX, kMargin}, 240);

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
  Button& resume = IconButton(frame, "ResumeButton", "UI/button_resume.png", kCentre, {0, 40}, [l] {
    if (l) l->Pause();
  }, 160);
  LabelUnder(resume.gameObject(), "Resume");
  Ref<MenuManager> m(mm);
  Button& sound = IconButton(frame, "SoundButton", "UI/button_sound_on.png", kBottom, {-100, 80}, [m] {
    if (m) m->toggleSound();
  });
  LabelUnder(sound.gameObject(), "Sound");
  sm.sfxPauseScreenButton = *sound.gameObject().GetComponent<Image>();
  // Leaves the run for the menu behind the transition overlay: the run ends there.
  Button& home = IconButton(frame, "PauseHomeButton", "UI/button_back.png", kBottom, {100, 80}, [m] {
    if (m) m->StartOver();
  });
  LabelUnder(home.gameObject(), "Menu");
  lm.pauseMenuGroup = panel;
}

// The game-over panel, from the top of its frame down (y up): the run's score, "NEW BEST"
// when it beat the best, the best and the coins (the total, and what the run earned under
// it); then, while it runs, the revive offer, or the way on (Menu, Again). The frame is tall
// with the offer and closes up once the offer has gone, so it never keeps an empty middle.
constexpr float kGameOverWidth = 640;
constexpr float kOfferTop = -480;
constexpr float kOfferHeight = 350, kWayOnHeight = 120, kFrameFoot = 40;

// The revive offer: a highlighted box with its title, the two options and the countdown bar
// with the seconds left on it.
void Offer(GameObject& frame, levelManager& lm, GameObject& afterRun) {
  GameObject& offer = kit::Child(frame, "respawnPopUp");
  kit::Place(offer, kTop, {0, kOfferTop}, {580, kOfferHeight});
  // Gold-edged and warmer than the panel: the one thing to decide now.
  Image& edge = offer.AddComponent<Image>();
  edge.color = Color::Hex(0xf4b62c);
  edge.raycastTarget = false;
  GameObject& inside = kit::Child(offer, "offerBox");
  kit::Place(inside, kCentre, {0, 0}, {580 - 8, kOfferHeight - 8});
  inside.AddComponent<Image>().color = Color::Hex(0x4a2160);
  inside.GetComponent<Image>()->raycastTarget = false;
  Label(offer, "reviveTitle", "Keep climbing?", 48, kTop, {0, -28}, {500, 64}, kGold);

  GameObject& barFrame = kit::Child(offer, "bar");
  kit::Place(barFrame, kBottom, {0, 32}, {500, 64});
  kit::SetSlicedSprite(barFrame.AddComponent<Image>(), "UI/bar_frame.png");
  GameObject& fill = kit::Child(barFrame, "fill");
  fill.AddComponent<RectTransform>().StretchToParent();
  Image& bar = fill.AddComponent<Image>();
  bar.sprite = kit::SpriteOf("UI/bar_fill.png");
  bar.type = ImageType::Filled;
  TimerToClose& timer = offer.AddComponent<TimerToClose>();
  timer.loadingBar = bar;
  timer.backButton = afterRun;
  timer.run = lm;
  SecondsLeft& left = offer.AddComponent<SecondsLeft>();
  left.bar = bar;
  left.text = Label(barFrame, "secondsLeft", "", 44, kCentre, {0, 2}, {120, 60});
  left.secondsWhenFull = 1 / timer.countdownSpeed;

  Ref<levelManager> l(lm);
  Ref<TimerToClose> t(timer);
  // The two ways to revive, side by side; when only one is offered it stands in the middle.
  GameObject& options = kit::Child(offer, "reviveOptions");
  kit::Place(options, kCentre, {0, 6}, {540, 112});
  options.AddComponent<OptionRow>().spacing = 270;
  Button& coins = WideButton(options, "ReviveCoinsButton", std::to_string(lm.revivePrice), "UI/button_wide_green.png",
                             kCentre, {-135, 0}, [l, t] {
                               if (t) t->StopCountdown();
                               if (!l) return;
                               l->LoseCoins(l->revivePrice);
                               l->RespawnPC();
                             }, {250, 112});
  // The price right of the coin, between the button's slice borders.
  if (Transform* caption = coins.gameObject().transform().Find("caption"))
    caption->gameObject().GetComponent<RectTransform>()->anchoredPosition = {28, 6};
  Picture(coins.gameObject(), "coin", "UI/coin_icon.png", kCentre, {-44, 4}, {48, 48});
  Button& video = WideButton(options, "ReviveVideoButton", "Video", "UI/button_wide.png", kCentre, {135, 0}, [l, t] {
    if (t) t->StopCountdown();
    if (l) l->WatchVideoAd();
  }, {250, 112});
  // The word right of the film, as the price is right of the coin, both on the button's face.
  if (Transform* caption = video.gameObject().transform().Find("caption")) {
    RectTransform& at = *caption->gameObject().GetComponent<RectTransform>();
    at.anchoredPosition = {36, 6};
    at.sizeDelta = {90, 88};
  }
  Picture(video.gameObject(), "film", "UI/button_video.png", kCentre, {-46, 4}, {64, 64});
  lm.respawnForCoinsButton = coins.gameObject();
  lm.adCurrentlyAva = video.gameObject();
  lm.respawnPopUp = offer;
  offer.SetActive(false);
}

void GameOver(GameObject& canvas, MenuManager& mm, levelManager& lm) {
  CanvasGroup& panel = Panel(canvas, "respawnMenu", {kGameOverWidth, 900}, false, 0.5f);
  panel.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, 0};
  lm.respawnGroup = panel;
  GameObject& frame = FrameOf(panel);
  Title(frame, "Game over");

  // "NEW BEST!" stands in the score's caption's place when this death beat the best.
  Text& caption = Label(frame, "scoreLabel", "SCORE", 34, kTop, {0, -107}, {400, 46}, kGold);
  GameObject& newBest = NewBestRibbon(frame, kTop, {0, -88});
  newBest.SetActive(false);
  lm.newBestBadge = newBest;
  ShownInstead& swap = frame.AddComponent<ShownInstead>();
  swap.primary = newBest;
  swap.fallback = caption.gameObject();
  lm.deathScoreText = Label(frame, "deathScoreText", "0", 96, kTop, {0, -176}, {540, 110});
  Label(frame, "bestLabel", "BEST", 34, kTop, {-140, -300}, {260, 46}, kGold);
  lm.highScoreText = Label(frame, "highScoreText", "0", 52, kTop, {-140, -344}, {260, 64});
  Label(frame, "coinsLabel", "COINS", 34, kTop, {140, -300}, {260, 46}, kGold);
  lm.currCoinText = Label(frame, "currCoinText", "0", 52, kTop, {140, -344}, {260, 64});
  lm.deathLootText = Label(frame, "deathLootText", "+0", 38, kTop, {140, -406}, {260, 52}, kGold);

  // Shown when there is no offer, and when the offer has ended: where the offer stood.
  GameObject& afterRun = kit::Child(frame, "afterRun");
  kit::Place(afterRun, kTop, {0, kOfferTop}, {560, kWayOnHeight});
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
  HeightByPart& height = frame.AddComponent<HeightByPart>();
  height.part = *lm.respawnPopUp;
  height.tall = -kOfferTop + kOfferHeight + kFrameFoot;
  height.low = -kOfferTop + kWayOnHeight + kFrameFoot;
}

}  // namespace

void BuildRunPanels(GameObject& canvas, MenuManager& mm, levelManager& lm, pcControl& pc, soundManager& sm) {
  Hud(canvas, mm, lm, pc);
  PauseMenu(canvas, mm, lm, sm);
  GameOver(canvas, mm, lm);
}

}  // namespace frontend
