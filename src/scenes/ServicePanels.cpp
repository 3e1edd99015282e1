#include "scenes/ServicePanels.h"

#include <cmath>
#include <string>

#include "menus/CoinPacks.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/SandboxAdvertising.h"
#include "platform/services/SandboxPlugin.h"
#include "platform/services/SandboxSocial.h"
#include "platform/services/SandboxStore.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "run/PrefKeys.h"
#include "scenes/SceneKit.h"
#include "scenes/ServicePanelKit.h"
#include "services/AdManager.h"
#include "services/AgeGateManager.h"
#include "services/AnalyticsManager.h"
#include "services/IAPmanager.h"
#include "services/ServiceOverlay.h"
#include "services/nativeAPImanager.h"

using namespace sky;
using namespace servicekit;

namespace {

constexpr int kOverlayOrder = 60;    // over every panel of the game, the age gate included
constexpr size_t kAlertLineChars = 22;  // characters a line of the alert holds at kAlertFont
constexpr float kAlertFont = 38;
// Six lines of 22 characters hold 132 at the very most, less what word breaks waste; ShowWrapped
// drops the rest.
constexpr int kAlertLines = 6;
// Used both for the labels built and for the scores asked for, so the two stay in step.
constexpr int kLeaderboardRows = 8;

// Makes the common shell of an overlay. The component sits on the root and the widgets go under
// the "panel" child, so switching the panel off leaves the component's own object active. The
// caller still has to fill the panel and set isOpen and refresh.
ServiceOverlay& Overlay(GameObject& canvas, std::string name) {
  GameObject& root = kit::Child(canvas, std::move(name));
  root.AddComponent<RectTransform>().StretchToParent();
  ServiceOverlay& overlay = root.AddComponent<ServiceOverlay>();
  GameObject& panel = kit::Child(root, "panel");
  panel.AddComponent<RectTransform>().StretchToParent();
  panel.SetActive(false);
  overlay.panel = panel;
  return overlay;
}

// The sandbox advert: a full-screen card with its countdown and the skip control.
void AdvertOverlay(GameObject& canvas) {
  ServiceOverlay& overlay = Overlay(canvas, "advertOverlay");
  GameObject& panel = *overlay.panel;
  Veil(panel, Color::Hex(0x0b0814));  // full screen: nothing of the game shows
  Label(panel, "advertTitle", "ADVERT", 56, kTop, {0, -80}, {600, 80}, kGold);
  GameObject& card = kit::Child(panel, "advertCard");
  kit::Place(card, kCentre, {0, 40}, {600, 600});
  card.AddComponent<Image>().sprite = kit::SpriteOf("UI/advert_card.png");
  Text& countdown = Label(panel, "advertCountdown", "", 52, kBottom, {0, 240}, {600, 80});
  Label(panel, "advertNote", "Watch to the end for the reward", 32, kBottom, {0, 170}, {640, 56});
  IconButton(panel, "AdSkip", "UI/button_skip.png", kTopRight, {-32, -48}, {128, 128},
             [] { Services::sandboxAdvertising().Skip(); });
  overlay.isOpen = [] { return Services::sandboxAdvertising().showing(); };
  // The label is captured by reference, which holds because it refers to the component under the
  // same panel, not to a local. Rounding up keeps the count from reaching 0 early: 4.2 seconds
  // left reads 5, and 0.3 still reads 1.
  overlay.refresh = [&countdown] {
    const int left = int(std::ceil(Services::sandboxAdvertising().remaining()));
    countdown.text = "Reward in " + std::to_string(left);
  };
}

// The store's confirmation of a purchase.
void PurchaseOverlay(GameObject& canvas) {
  ServiceOverlay& overlay = Overlay(canvas, "purchaseOverlay");
  GameObject& panel = *overlay.panel;
  Veil(panel);
  GameObject& frame = FramedPanel(panel, "purchaseFrame", {640, 780}, "Confirm purchase");
  GameObject& pack = kit::Child(frame, "purchasePack");
  kit::Place(pack, kTop, {0, -110}, {220, 220});
  Image& packImage = pack.AddComponent<Image>();
  packImage.preserveAspect = true;
  Text& what = Label(frame, "purchaseProduct", "", 44, kTop, {0, -340}, {500, 64});
  Text& price = Label(frame, "purchasePrice", "", 60, kTop, {0, -408}, {500, 76}, kGold);
  Label(frame, "purchaseNote", "Sandbox store: no money is spent", 26, kBottom, {0, 196}, {480, 40});
  WideButton(frame, "PurchaseCancel", "Cancel", "UI/button_wide_red.png", kBottom, {-128, 64},
             [] { Services::sandboxStore().Cancel(); }, {236, 112});
  WideButton(frame, "PurchaseConfirm", "Buy", "UI/button_wide_green.png", kBottom, {128, 64},
             [] { Services::sandboxStore().Confirm(); }, {236, 112});
  overlay.isOpen = [] { return Services::sandboxStore().confirmation().has_value(); };
  overlay.refresh = [&packImage, &what, &price] {
    // The pack as the coin store shows it: its name and picture, and the price.
    const Product& p = *Services::sandboxStore().confirmation();
    const CoinPack* pack = FindCoinPack(p.id);
    what.text = pack ? pack->name : p.id;
    price.text = p.localizedPriceString;
    if (pack) packImage.sprite = kit::SpriteOf(pack->picture);
  };
}

// The plug-in's alert dialog: the oldest queued message until "AlertOk".
void AlertOverlay(GameObject& canvas) {
  ServiceOverlay& overlay = Overlay(canvas, "alertOverlay");
  GameObject& panel = *overlay.panel;
  Veil(panel);
  GameObject& frame = FramedPanel(panel, "alertFrame", {620, 660}, "");
  std::vector<Text*> lines = TextLines(frame, "alertLine", kAlertLines, kAlertFont, -100, 52, 500);
  WideButton(frame, "AlertOk", "OK", "UI/button_wide_green.png", kBottom, {0, 64},
             [] { Services::sandboxPlugin().DismissAlert(); });
  overlay.isOpen = [] { return Services::sandboxPlugin().hasAlert(); };
  // The vector of label pointers is captured by value, since the local one ends with this
  // function; the labels themselves belong to the frame.
  overlay.refresh = [lines] { ShowWrapped(lines, Services::sandboxPlugin().currentAlert(), kAlertLineChars); };
}

// The social service's leaderboard: the local best scores.
void LeaderboardOverlay(GameObject& canvas) {
  ServiceOverlay& overlay = Overlay(canvas, "leaderboardOverlay");
  GameObject& panel = *overlay.panel;
  Veil(panel);
  GameObject& frame = FramedPanel(panel, "leaderboardFrame", {640, 900}, "Leaderboard");
  std::vector<Text*> rows = TextLines(frame, "leaderboardRow", kLeaderboardRows, 48, -150, 72, 520);
  IconButton(frame, "LeaderboardClose", "UI/button_close.png", kBottom, {0, 40}, {112, 112},
             [] { Services::sandboxSocial().CloseLeaderboard(); });
  overlay.isOpen = [] { return Services::sandboxSocial().leaderboardOpen(); };
  overlay.refresh = [rows] {
    // With two scores, rows 0 and 1 read "1.   ..." and "2.   ..." and the other six are blanked.
    // Row 0 gets past the first test only when there are no scores at all, so that is when it
    // shows the message.
    const auto scores = Services::sandboxSocial().TopScores(kLeaderboardRows);
    for (size_t i = 0; i < rows.size(); ++i)
      rows[i]->text = i < scores.size() ? std::to_string(i + 1) + ".   " + std::to_string(scores[i])
                      : i == 0          ? "No scores yet"
                                        : "";
  };
}

// Pairs button and product by position: "BuyGoldpack1" buys "goldpack1", and so on. A button that
// the scene lacks is skipped, so a scene without the coin store still builds.
void BindStoreButtons(Scene& scene, IAPmanager& store) {
  const Ref<IAPmanager> iap(store);
  const char* const packs[] = {"goldpack1", "goldpack2", "goldpack3"};
  for (int i = 0; i < 3; ++i) {
    GameObject* o = scene.Find("BuyGoldpack" + std::to_string(i + 1));
    if (Button* b = o ? o->GetComponent<Button>() : nullptr)
      b->AddListener([iap, id = std::string(packs[i])] {
        // The Ref is tested at each press, not once at binding, so a press does nothing when it no
        // longer holds a manager.
        if (iap) iap->BuyConsumable(id);
      });
  }
  GameObject* restore = scene.Find("RestoreButton");
  if (Button* b = restore ? restore->GetComponent<Button>() : nullptr)
    b->AddListener([iap] {
      if (iap) iap->RestorePurchases();
    });
}

}  // namespace

ServiceObjects BuildServices(Scene& scene) {
  ServiceObjects s;
  s.store = &scene.CreateObject("IAPmanager").AddComponent<IAPmanager>();
  s.adverts = &scene.CreateObject("AdManager").AddComponent<AdManager>();
  s.native = &scene.CreateObject("NativeApiManager").AddComponent<nativeAPImanager>();
  s.analytics = &scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
  // A --play launch goes straight into a run: an age gate that would ask waits for the next
  // launch. One that knows the age already is built all the same: it starts the adverts and
  // analytics for that age, as every other launch of a returning player does.
  const bool playAtOnce = Engine::current() && Engine::current()->config().play;
  if (!playAtOnce || Prefs::GetInt(PrefKeys::kAgeEntered, 0) == 1)
    s.ageGate = &servicepanels::BuildAgeGate(scene, *s.analytics);
  s.privacyCanvas = servicepanels::ConsentPanel();
  s.iapCelebration = servicepanels::PurchaseCelebration();
  BindStoreButtons(scene, *s.store);

  GameObject& overlays = scene.CreateObject("serviceOverlays");
  ScreenCanvas(overlays, kOverlayOrder);
  AdvertOverlay(overlays);
  LeaderboardOverlay(overlays);
  AlertOverlay(overlays);  // over the others but the store's sheet
  // Last: as a phone's store sheet, the confirmation shows over the game's own "loading..."
  // alert that a pack button raises with it.
  PurchaseOverlay(overlays);
  return s;
}
