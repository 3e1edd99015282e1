// The main menu and the panels it opens: the character shop, the coin store, the privacy
// page; the menu's floating coin text and the cover faded in on the way back to the menu.
#include <functional>
#include <string_view>
#include <utility>

#include "menus/CoinPacks.h"
#include "menus/MenuManager.h"
#include "platform/core/Scene.h"
#include "platform/services/ProductConfig.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "presentation/soundManager.h"
#include "run/levelManager.h"
#include "scenes/ArtBorders.h"
#include "scenes/FrontEndKit.h"
#include "scenes/FrontEndParts.h"
#include "scenes/SceneKit.h"

using namespace sky;

namespace frontend {
namespace {

constexpr Vec2 kPanelSize{660, 1040};

// The main menu's layout, y up from the screen's centre: the scores and the coin total over
// the live level at the top; the logo, Play and the twelve round buttons (each labelled
// under it) on a backdrop, so the floors behind them (enemies, shots, coins) cannot come
// between them; the selected character runs on the floor below.
constexpr float kBackdropTop = 464, kBackdropBottom = -324;
constexpr float kLogoY = 390, kPlayY = 256;
constexpr float kRowY[3] = {108, -60, -216};  // two rows of icons, then the maker's pages
constexpr float kColumnStep = 150;            // four columns, centred

// Best and last score, top left.
void Scores(GameObject& menu, MenuManager& mm) {
  GameObject& box = kit::Child(menu, "scores");
  kit::Place(box, kTopLeft, {kMargin, -kMargin}, {300, 120});
  Label(box, "bestLabel", "BEST", 30, kTopLeft, {0, 0}, {96, 52}, kGold).alignment = TextAlign::Left;
  mm.highScoreText = Label(box, "highScoreText", "0", 44, kTopLeft, {100, 0}, {200, 52});
  mm.highScoreText->alignment = TextAlign::Left;
  Label(box, "lastLabel", "LAST", 30, kTopLeft, {0, -60}, {96, 52}, kGold).alignment = TextAlign::Left;
  mm.lastScoreText = Label(box, "lastScoreText", "0", 44, kTopLeft, {100, -60}, {200, 52});
  mm.lastScoreText->alignment = TextAlign::Left;
}

// A round button of the menu at column `column` (0..3) of row `row`, with its label under it
// (a child, so it goes when the button is hidden).
// `dress` adds what goes on the button before its label (the video button's two looks,
// which the menu finds as its first two children).
Button& RoundButton(GameObject& menu, std::string name, std::string_view art, int row, int column,
                    std::string label, std::function<void()> onClick,
                    const std::function<void(GameObject&)>& dress = nullptr) {
  const float size = row < 2 ? kIcon : 88;
  const float x = (float(column) - 1.5f) * kColumnStep;
  Button& b = IconButton(menu, name, art, kCentre, {x, kRowY[row]}, std::move(onClick), size);
  if (dress) dress(b.gameObject());
  LabelUnder(b.gameObject(), std::move(label));
  return b;
}

void MainMenu(GameObject& canvas, MenuManager& mm, soundManager& sm, CanvasGroup& shop, CanvasGroup& store,
              Ref<levelManager> run) {
  GameObject& menu = kit::Child(canvas, "mainMenu");
  menu.AddComponent<RectTransform>().StretchToParent();
  CanvasGroup& group = menu.AddComponent<CanvasGroup>();
  mm.mainMenuGroup = group;
  mm.mainMenuPanel = menu;

  // The scores and the coin total on a dark band of their own: the tower's floors, its signs
  // and its shots pass behind the top of the screen too.
  GameObject& band = kit::Child(menu, "scoresBand");
  kit::Place(band, kTop, {0, 0}, {720, 2 * kMargin + 120});
  Image& shade = band.AddComponent<Image>();
  shade.color = Color::Hex(0x120c1e);
  shade.raycastTarget = false;
  Scores(menu, mm);
  mm.coinsText = CoinCounter(menu, "coinsText", kTopRight, {-kMargin, -kMargin});
  GameObject& backdrop = kit::Child(menu, "menuBackdrop");
  kit::Place(backdrop, kCentre, {0, (kBackdropTop + kBackdropBottom) / 2},
             {720 - 2 * kMargin, kBackdropTop - kBackdropBottom});
  kit::SetSlicedSprite(backdrop.AddComponent<Image>(), "UI/panel_frame.png");
  backdrop.GetComponent<Image>()->raycastTarget = false;
  Picture(menu, "logo", "UI/logo.png", kCentre, {0, kLogoY}, {524, 100});

  Ref<MenuManager> m(mm);
  kit::AddButton(menu, "PlayButton", "UI/button_play.png", kCentre, {0, kPlayY}, {320, 128})
      .AddListener([m, run] {
        // The run's counter shows the total the menu may have changed (a video's reward).
        if (run && run->ingameCoinDisplay)
          run->ingameCoinDisplay->text = std::to_string(Prefs::GetInt(PrefKeys::kCoins, 0));
        if (m) m->Play();
      });

  // The best run's replay, beside Play (shown by the menu only when there is one).
  mm.replayButton = IconButton(menu, "ReplayButton", "UI/button_replay.png", kCentre, {240, kPlayY}, [m] {
                      if (m) m->ShowBestReplay();
                    }).gameObject();
  LabelUnder(*mm.replayButton, "Replay");
  mm.replayButton->SetActive(false);

  RoundButton(menu, "ShopButton", "UI/button_shop.png", 0, 0, "Heroes", [m, s = Ref<CanvasGroup>(shop)] {
    if (m) m->StartFadeTransition(s);
  });
  RoundButton(menu, "StoreButton", "UI/button_store.png", 0, 1, "Coins", [m, s = Ref<CanvasGroup>(store)] {
    if (!m) return;
    // Prices are asked for again each time: a scene after the first never hears the
    // store's one "ready".
    m->RequestPrices();
    m->StartFadeTransition(s);
  });
  // Its two looks, as UpdateAdButton shows them: first an advert is ready, second none is.
  Button& video = RoundButton(menu, "VideoButton", "UI/panel.png", 0, 2, "+70 coins", nullptr, [](GameObject& b) {
    for (auto [name, look] :
         {std::pair{"advertReady", "UI/button_video.png"}, {"noAdvert", "UI/button_video_off.png"}}) {
      GameObject& o = kit::Child(b, name);
      o.AddComponent<RectTransform>().StretchToParent();
      o.AddComponent<Image>().sprite = kit::SpriteOf(look);
    }
    b.transform().GetChild(1)->gameObject().SetActive(false);
  });
  video.gameObject().GetComponent<Image>()->color = Color(1, 1, 1, 0);
  video.AddListener([m, b = Ref<Button>(video)] {
    if (m) m->PlayVideoAd(b);
  });
  mm.adButton = video.gameObject();
  RoundButton(menu, "LeaderboardButton", "UI/button_leaderboard.png", 0, 3, "Ranking", [m] {
    if (m) m->ShowRecords();
  });

  Button& sound = RoundButton(menu, "SoundButton", "UI/button_sound_on.png", 1, 0, "Sound", [m] {
    if (m) m->toggleSound();
  });
  sm.sfxButton = *sound.gameObject().GetComponent<Image>();
  sm.sfxToggleSprites = {kit::SpriteOf("UI/button_sound_off.png"), kit::SpriteOf("UI/button_sound_on.png")};
  RoundButton(menu, "ShareButton", "UI/button_share.png", 1, 1, "Share", [m] {
    if (m) m->ShareScreenShot();
  });
  RoundButton(menu, "privacyPolicyButton", "UI/button_privacy.png", 1, 2, "Privacy", [m] {
    if (m) m->PrivacyPolicy();
  });
  RoundButton(menu, "QuitButton", "UI/button_quit.png", 1, 3, "Quit", [m] {
    if (m) m->CloseApp();
  });
  // The maker's pages, and rating the game in its store (bound with the native services).
  int column = 0;
  for (auto [site, label] : {std::pair{"facebook", "Facebook"}, {"twitter", "Twitter"}, {"instagram", "Instagram"}})
    RoundButton(menu, std::string("Social_") + site, std::string("UI/button_") + site + ".png", 2, column++, label,
                [m, s = std::string(site)] {
                  if (m) m->GoToWebsite(s);
                });
  RoundButton(menu, "RateButton", "UI/button_rate.png", 2, 3, "Rate us", nullptr);
}

CanvasGroup& Shop(GameObject& canvas, MenuManager& mm) {
  CanvasGroup& shop = Panel(canvas, "shopPanel", kPanelSize, false, 0.55f);
  GameObject& frame = FrameOf(shop);
  Title(frame, "Characters");
  mm.coinsTextStore = CoinCounter(frame, "coinsTextStore", kTop, {0, -110});
  GameObject& grid = kit::Child(frame, "grid");
  kit::Place(grid, kCentre, {0, -60}, {600, 720});
  mm._gridRoot = grid;
  return shop;
}

CanvasGroup& Store(GameObject& canvas, MenuManager& mm) {
  CanvasGroup& store = Panel(canvas, "storePanel", kPanelSize, false, 0.55f);
  GameObject& frame = FrameOf(store);
  Title(frame, "Coin store");
  mm.coinsTextIAP = CoinCounter(frame, "coinsTextIAP", kTop, {0, -110});
  Ref<Text>* prices[3] = {&mm.gp1price, &mm.gp2price, &mm.gp3price};
  for (int p = 0; p < 3; ++p) {
    const std::string n = std::to_string(p + 1);
    GameObject& row = kit::Child(frame, "goldpack" + n);
    kit::Place(row, kTop, {0, -230.f - float(p * 200)}, {580, 180});
    row.AddComponent<Image>().color = Color::Hex(0x1b1530, 0.35f);
    const CoinPack& pack = kCoinPacks[size_t(p)];
    Picture(row, "pack", pack.picture, {0, 0.5f}, {16, 0}, {160, 144});
    // Between the pack's picture and its Buy button.
    Label(row, "coins", pack.name, 40, {0, 0.5f}, {184, 34}, {196, 60}, kGold).alignment = TextAlign::Left;
    *prices[p] = Label(row, "price", "...", 36, {0, 0.5f}, {184, -30}, {196, 56});
    (*prices[p])->alignment = TextAlign::Left;
    // The pack buttons are bound by the store's own wiring (FrontEndServices), by name.
    WideButton(row, "BuyGoldpack" + n, "Buy", "UI/button_wide_green.png", {1, 0.5f}, {-16, 0}, nullptr,
               {176, 104});
  }
  LabelUnder(IconButton(frame, "RestoreButton", "UI/button_restore.png", kBottom, {0, 84}, nullptr).gameObject(),
             "Restore purchases", {300, 36});
  return store;
}

CanvasGroup& Privacy(GameObject& canvas, MenuManager& mm) {
  CanvasGroup& page = Panel(canvas, "privacyPanel", {660, 820}, false, 0.55f);
  GameObject& frame = FrameOf(page);
  Title(frame, "Privacy");
  const char* lines[] = {"Adverts here may use data", "about your device to show", "ads that suit you.",
                         "You can change your choice", "at any time."};
  for (int l = 0; l < 5; ++l) Label(frame, "line", lines[l], 34, kTop, {0, -150.f - float(l * 52)}, {600, 52});
  Ref<MenuManager> m(mm);
  Button& agree = WideButton(frame, "PrivacyAgree", "I agree", "UI/button_wide_green.png", kBottom, {0, 220}, nullptr);
  Button& withdraw =
      WideButton(frame, "PrivacyWithdraw", "Withdraw", "UI/button_wide_red.png", kBottom, {0, 220}, nullptr);
  withdraw.gameObject().SetActive(false);  // one choice at a time: the page shows the one to make
  // Over each, the choice it changes: the page says what the player chose before.
  for (auto [button, said] : {std::pair{&agree, "You said no to adverts that suit you"},
                              {&withdraw, "You said yes to adverts that suit you"}})
    Label(button->gameObject(), "savedChoice", said, 28, kTop, {0, 46}, {540, 40}, kGold);
  // The page shows the choice the player can make next.
  agree.AddListener([m, a = Ref<GameObject>(agree.gameObject()), w = Ref<GameObject>(withdraw.gameObject())] {
    if (m) m->Consent();
    if (a) a->SetActive(false);
    if (w) w->SetActive(true);
  });
  withdraw.AddListener([m, a = Ref<GameObject>(agree.gameObject()), w = Ref<GameObject>(withdraw.gameObject())] {
    if (m) m->WithdrawConsent();
    if (w) w->SetActive(false);
    if (a) a->SetActive(true);
  });
  Button& policy = IconButton(frame, "privacyPolicyLink", "UI/button_privacy.png", kBottom, {0, 76}, [m] {
    if (m) m->GoToWebsite(ProductConfig::String("privacyPolicy"));
  }, 96);
  LabelUnder(policy.gameObject(), "Privacy policy", {300, 36});
  mm.privPanel = page;
  mm.agree = agree.gameObject();
  mm.withdraw = withdraw.gameObject();
  return page;
}

void BackControl(GameObject& canvas, MenuManager& mm) {
  Ref<MenuManager> m(mm);
  // In the screen's corner, clear of the panel's frame and of its title ribbon's folded end.
  Button& back = IconButton(canvas, "PanelBackButton", "UI/button_back.png", kTopLeft, {20, -20}, [m] {
    if (m) m->BackFadeTransition();
  }, 96);
  back.gameObject().SetActive(false);
  mm.panelBackButton = back.gameObject();
  mm.backbutton = back.gameObject();
}

void FloatingCoins(GameObject& canvas, MenuManager& mm) {
  GameObject& o = kit::Child(canvas, "menuFct");
  mm.fctTextTransform = kit::Place(o, kCentre, {0, 0}, {300, 80});
  mm.fctText = o.AddComponent<Text>("");
  mm.fctText->fontSize = 64;
  mm.fctText->color = kGold;
  mm.fctTextGroup = o.AddComponent<CanvasGroup>();
  mm.fctTextGroup->alpha = 0;
  mm.fctTextGroup->blocksRaycasts = false;
}

// Faded in over everything when a finished run goes back to the menu, until the reload.
void BackToMenuCover(GameObject& canvas, MenuManager& mm) {
  GameObject& cover = kit::Child(canvas, "gameOverUI");
  cover.AddComponent<RectTransform>().StretchToParent();
  cover.AddComponent<Image>().sprite = kit::SpriteOf("UI/splash_bg.png");
  Picture(cover, "logo", "UI/logo.png", kCentre, {0, 200}, {524, 100});
  CanvasGroup& group = cover.AddComponent<CanvasGroup>();
  group.alpha = 0;
  group.interactable = false;
  group.blocksRaycasts = false;
  mm.gameOverGroup = group;
}

}  // namespace

void BuildMenuPanels(GameObject& canvas, MenuManager& mm, soundManager& sm, levelManager& lm) {
  // The panels the main menu opens are made first and drawn under it while hidden; each is
  // moved on screen by the fade that shows it.
  CanvasGroup& shop = Shop(canvas, mm);
  CanvasGroup& store = Store(canvas, mm);
  Privacy(canvas, mm);
  BuildRecordsPanels(canvas, mm);
  MainMenu(canvas, mm, sm, shop, store, lm);
  BackControl(canvas, mm);
  FloatingCoins(canvas, mm);
  BackToMenuCover(canvas, mm);
  // The dump's panel on show is the run's own one while a run panel is up.
  mm.runPanel = [run = Ref<levelManager>(lm)] { return run ? run->CurrentPanel() : std::string(); };
}

}  // namespace frontend
