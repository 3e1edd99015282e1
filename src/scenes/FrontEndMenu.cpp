// The main menu and the panels it opens: the character shop, the coin store, the privacy
// page; the menu's floating coin text and the cover faded in on the way back to the menu.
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
#include "scenes/FrontEndKit.h"
#include "scenes/FrontEndParts.h"
#include "scenes/SceneKit.h"

using namespace sky;

namespace frontend {
namespace {

constexpr Vec2 kPanelSize{660, 1040};

// Best and last score, top left.
void Scores(GameObject& menu, MenuManager& mm) {
  GameObject& box = kit::Child(menu, "scores");
  kit::Place(box, kTopLeft, {kMargin, -kMargin}, {300, 120});
  Label(box, "bestLabel", "BEST", 30, kTopLeft, {0, 0}, {120, 52}, kGold).alignment = TextAlign::Left;
  mm.highScoreText = Label(box, "highScoreText", "0", 44, kTopLeft, {124, 0}, {176, 52});
  mm.highScoreText->alignment = TextAlign::Left;
  Label(box, "lastLabel", "LAST", 30, kTopLeft, {0, -60}, {120, 52}, kGold).alignment = TextAlign::Left;
  mm.lastScoreText = Label(box, "lastScoreText", "0", 44, kTopLeft, {124, -60}, {176, 52});
  mm.lastScoreText->alignment = TextAlign::Left;
}

void MainMenu(GameObject& canvas, MenuManager& mm, soundManager& sm, CanvasGroup& shop, CanvasGroup& store,
              Ref<levelManager> run) {
  GameObject& menu = kit::Child(canvas, "mainMenu");
  menu.AddComponent<RectTransform>().StretchToParent();
  CanvasGroup& group = menu.AddComponent<CanvasGroup>();
  mm.mainMenuGroup = group;
  mm.mainMenuPanel = menu;

  Scores(menu, mm);
  mm.coinsText = CoinCounter(menu, "coinsText", kTopRight, {-kMargin, -kMargin});
  Picture(menu, "logo", "UI/logo.png", kCentre, {0, 340}, {524, 100});

  Ref<MenuManager> m(mm);
  kit::AddButton(menu, "PlayButton", "UI/button_play.png", kCentre, {0, 120}, {320, 128})
      .AddListener([m, run] {
        // The run's counter shows the total the menu may have changed (a video's reward).
        if (run && run->ingameCoinDisplay)
          run->ingameCoinDisplay->text = std::to_string(Prefs::GetInt(PrefKeys::kCoins, 0));
        if (m) m->Play();
      });

  // The best run's replay, beside Play (shown by the menu only when there is one).
  mm.replayButton = IconButton(menu, "ReplayButton", "UI/button_replay.png", kCentre, {240, 120}, [m] {
                      if (m) m->ShowBestReplay();
                    }).gameObject();
  mm.replayButton->SetActive(false);

  // Two rows of icons, clear of the floor the character runs on at the foot of the screen.
  const float row1 = -50, row2 = -190, step = 150;
  IconButton(menu, "ShopButton", "UI/button_shop.png", kCentre, {-1.5f * step, row1}, [m, s = Ref<CanvasGroup>(shop)] {
    if (m) m->StartFadeTransition(s);
  });
  IconButton(menu, "StoreButton", "UI/button_store.png", kCentre, {-0.5f * step, row1},
             [m, s = Ref<CanvasGroup>(store)] {
               if (!m) return;
               // Prices are asked for again each time: a scene after the first never hears
               // the store's one "ready".
               m->RequestPrices();
               m->StartFadeTransition(s);
             });
  Button& video = IconButton(menu, "VideoButton", "UI/panel.png", kCentre, {0.5f * step, row1}, nullptr);
  video.gameObject().GetComponent<Image>()->color = Color(1, 1, 1, 0);
  // Its two looks, as UpdateAdButton shows them: first an advert is ready, second none is.
  for (auto [name, look] : {std::pair{"advertReady", "UI/button_video.png"}, {"noAdvert", "UI/button_video_off.png"}}) {
    GameObject& o = kit::Child(video.gameObject(), name);
    o.AddComponent<RectTransform>().StretchToParent();
    o.AddComponent<Image>().sprite = kit::SpriteOf(look);
  }
  video.gameObject().transform().GetChild(1)->gameObject().SetActive(false);
  video.AddListener([m, b = Ref<Button>(video)] {
    if (m) m->PlayVideoAd(b);
  });
  mm.adButton = video.gameObject();
  IconButton(menu, "LeaderboardButton", "UI/button_leaderboard.png", kCentre, {1.5f * step, row1}, [m] {
    if (m) m->ShowRecords();
  });

  Button& sound = IconButton(menu, "SoundButton", "UI/button_sound_on.png", kCentre, {-1.5f * step, row2}, [m] {
    if (m) m->toggleSound();
  });
  sm.sfxButton = *sound.gameObject().GetComponent<Image>();
  sm.sfxToggleSprites = {kit::SpriteOf("UI/button_sound_off.png"), kit::SpriteOf("UI/button_sound_on.png")};
  IconButton(menu, "ShareButton", "UI/button_share.png", kCentre, {-0.5f * step, row2}, [m] {
    if (m) m->ShareScreenShot();
  });
  IconButton(menu, "privacyPolicyButton", "UI/button_privacy.png", kCentre, {0.5f * step, row2}, [m] {
    if (m) m->PrivacyPolicy();
  });
  IconButton(menu, "QuitButton", "UI/button_quit.png", kCentre, {1.5f * step, row2}, [m] {
    if (m) m->CloseApp();
  });
  // The maker's pages, and rating the game in its store (bound with the native services).
  const float social = -310;
  float x = -180;
  for (const char* site : {"facebook", "twitter", "instagram"}) {
    IconButton(menu, std::string("Social_") + site, std::string("UI/button_") + site + ".png", kCentre, {x, social},
               [m, s = std::string(site)] {
                 if (m) m->GoToWebsite(s);
               }, 88);
    x += 120;
  }
  IconButton(menu, "RateButton", "UI/button_rate.png", kCentre, {x, social}, nullptr, 88);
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
    kit::Place(row, kTop, {0, -230.f - p * 200}, {580, 180});
    row.AddComponent<Image>().color = Color::Hex(0x1b1530, 0.35f);
    const CoinPack& pack = kCoinPacks[size_t(p)];
    Picture(row, "pack", pack.picture, {0, 0.5f}, {16, 0}, {160, 144});
    Label(row, "coins", pack.name, 40, {0, 0.5f}, {180, 34}, {220, 60}, kGold).alignment = TextAlign::Left;
    *prices[p] = Label(row, "price", "...", 36, {0, 0.5f}, {180, -30}, {220, 56});
    (*prices[p])->alignment = TextAlign::Left;
    // The pack buttons are bound by the store's own wiring (FrontEndServices), by name.
    WideButton(row, "BuyGoldpack" + n, "Buy", "UI/button_wide_green.png", {1, 0.5f}, {-16, 0}, nullptr,
               {180, 104});
  }
  IconButton(frame, "RestoreButton", "UI/button_restore.png", kBottom, {0, 40}, nullptr);
  return store;
}

CanvasGroup& Privacy(GameObject& canvas, MenuManager& mm) {
  CanvasGroup& page = Panel(canvas, "privacyPanel", {660, 820}, false, 0.55f);
  GameObject& frame = FrameOf(page);
  Title(frame, "Privacy");
  const char* lines[] = {"Adverts here may use data", "about your device to show", "ads that suit you.",
                         "You can change your choice", "at any time."};
  for (int l = 0; l < 5; ++l) Label(frame, "line", lines[l], 34, kTop, {0, -150.f - l * 52}, {600, 52});
  Ref<MenuManager> m(mm);
  Button& agree = WideButton(frame, "PrivacyAgree", "I agree", "UI/button_wide_green.png", kBottom, {0, 190}, nullptr);
  Button& withdraw =
      WideButton(frame, "PrivacyWithdraw", "Withdraw", "UI/button_wide_red.png", kBottom, {0, 190}, nullptr);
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
  IconButton(frame, "privacyPolicyLink", "UI/button_privacy.png", kBottom, {0, 48}, [m] {
    if (m) m->GoToWebsite(ProductConfig::String("privacyPolicy"));
  }, 96);
  mm.privPanel = page;
  mm.agree = agree.gameObject();
  mm.withdraw = withdraw.gameObject();
  return page;
}

void BackControl(GameObject& canvas, MenuManager& mm) {
  Ref<MenuManager> m(mm);
  Button& back = IconButton(canvas, "PanelBackButton", "UI/button_back.png", kTopLeft, {kMargin, -kMargin}, [m] {
    if (m) m->BackFadeTransition();
  });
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
}

}  // namespace frontend
