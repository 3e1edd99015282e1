// The age gate, the first consent panel and the purchase celebration (see ServicePanels.h).
#include <string>

#include "menus/CoinPacks.h"
#include "platform/core/GameObject.h"
#include "platform/effects/Confetti.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "scenes/SceneKit.h"
#include "scenes/ServicePanelKit.h"
#include "scenes/ServicePanels.h"
#include "services/AgeGateManager.h"
#include "services/AnalyticsManager.h"
#include "services/IapCelebration.h"
#include "services/NewPrivacy.h"

using namespace sky;
using namespace servicekit;

namespace {

// Builds three full-screen panels in code: each gets a canvas, a veil, its controls and the
// component that runs it. The age gate goes straight into a scene and is returned to the caller,
// while the other two come back as templates whose builder fills a given root. Buttons hold a Ref
// to the component and test it before calling, so a press after the component has gone does
// nothing. The builders only lay out and wire; the decisions are taken in the components.
constexpr int kAgeGateOrder = 50;      // over the main menu, and over a share screen it shows with
// Above the age gate because SetAge offers consent before it destroys the gate, so both can exist
// at once.
constexpr int kConsentOrder = 52;
constexpr int kCelebrationOrder = 44;  // over the coin store
constexpr Vec2 kArrowSize{96, 64};
constexpr float kWheelGap = 150;       // from the panel's centre to each digit wheel
constexpr float kDigitFont = 150;

// One digit wheel: an arrow up, the digit, an arrow down.
Text& Wheel(GameObject& frame, float x, const char* up, const char* down, std::function<void()> onUp,
            std::function<void()> onDown) {
  // Named after the up arrow, as in "AgeTensUpBox", which keeps the two wheels' boxes apart under
  // their shared frame.
  GameObject& box = kit::Child(frame, std::string(up) + "Box");
  kit::Place(box, kCentre, {x, 10}, {180, 200});
  box.AddComponent<Image>().color = Color::Hex(0x2a1f45, 0.9f);
  // The arrows sit 160 above and below the box's centre at y 10, hence 170 and -150.
  IconButton(frame, up, "UI/arrow_up.png", kCentre, {x, 170}, kArrowSize, std::move(onUp));
  IconButton(frame, down, "UI/arrow_down.png", kCentre, {x, -150}, kArrowSize, std::move(onDown));
  return Label(box, "digit", "0", kDigitFont, kCentre, {0, 4}, {180, 200}, kGold);
}

}  // namespace

namespace servicepanels {

// Wires everything but _menuManager; while that is empty, OfferConsent shows no panel. The
// returned reference lasts only as long as the gate, which destroys itself in Start when an age is
// already stored, or else after SetAge accepts one.
AgeGateManager& BuildAgeGate(Scene& scene, AnalyticsManager& analytics) {
  GameObject& root = scene.CreateObject("AgeGate");
  ScreenCanvas(root, kAgeGateOrder);
  AgeGateManager& gate = root.AddComponent<AgeGateManager>();
  gate._analyticsManager = analytics;
  // The button must already be in the scene here. If it is not found, the reference stays empty
  // and the gate skips hiding the privacy entry for young players.
  if (GameObject* privacyEntry = scene.Find("privacyPolicyButton")) gate._secondPrivPanel = *privacyEntry;
  Veil(root, Color::Hex(0x120c1e, 0.92f));
  GameObject& frame = FramedPanel(root, "ageFrame", {640, 860}, "Your age");
  Label(frame, "agePrompt", "How old are you?", 44, kTop, {0, -110}, {560, 64});
  const Ref<AgeGateManager> g(gate);
  // 150 / 1.5 puts the wheels' centres at -100 and +100; with boxes 180 wide, 20 units stay free
  // between them.
  gate._ageTensText = Wheel(
      frame, -kWheelGap / 1.5f, "AgeTensUp", "AgeTensDown", [g] { if (g) g->IncrementAgeTens(); },
      [g] { if (g) g->DecrementAgeTens(); });
  gate._ageOnesText = Wheel(
      frame, kWheelGap / 1.5f, "AgeOnesUp", "AgeOnesDown", [g] { if (g) g->IncrementAgeOnes(); },
      [g] { if (g) g->DecrementAgeOnes(); });
  // Empty until SetAge refuses an age of 0 and writes its message here, so the text shrinks to fit
  // the width.
  gate._ageHint = Label(frame, "ageHint", "", 34, kBottom, {0, 188}, {560, 48}, kGold);
  gate._ageHint->shrinkToFit = true;
  // Digits 1 and 6 give 16, which is stored and leads to the consent offer; 1 and 5 give 15, which
  // is stored as 0 and skips it.
  WideButton(frame, "AgeConfirm", "OK", "UI/button_wide_green.png", kBottom, {0, 48}, [g] {
    if (g) g->SetAge();
  });
  return gate;
}

Template ConsentPanel() {
  return Template("privacyCanvas", [](GameObject& root) {
    ScreenCanvas(root, kConsentOrder);
    NewPrivacy& privacy = root.AddComponent<NewPrivacy>();
    const Ref<NewPrivacy> p(privacy);
    Veil(root);
    GameObject& frame = FramedPanel(root, "consentFrame", {640, 900}, "Your privacy");
    // The wrapped message below has to fit these six lines, so check the count when the wording
    // grows.
    std::vector<Text*> lines = TextLines(frame, "consentLine", 6, 36, -120, 52, 580);
    ShowWrapped(lines,
                "Adverts keep Skyclimb free. May our partners use your data to show adverts that suit "
                "you? You can change this on the privacy page.",
                26);
    // The three buttons stand 128 apart, at 300, 172 and 44 from the bottom.
    WideButton(frame, "ConsentAgree", "I agree", "UI/button_wide_green.png", kBottom, {0, 300}, [p] {
      if (p) p->Consent();
    });
    WideButton(frame, "ConsentSkip", "No thanks", "UI/button_wide_red.png", kBottom, {0, 172}, [p] {
      if (p) p->Skip();
    });
    WideButton(frame, "ConsentMoreInfo", "More info", "UI/button_wide.png", kBottom, {0, 44}, [p] {
      if (p) p->MoreInfo();
    });
  });
}

Template PurchaseCelebration() {
  return Template("IapCelebration", [](GameObject& root) {
    ScreenCanvas(root, kCelebrationOrder);
    IapCelebration& c = root.AddComponent<IapCelebration>();
    const Ref<IapCelebration> self(c);
    // The whole screen closes it (after its first second); so dark that the store behind
    // cannot be read through it, between the pack's own texts.
    GameObject& closer = Veil(root, Color::Hex(0x120c1e, 0.96f));
    closer.SetName("CelebrationClose");
    Button& close = closer.AddComponent<Button>();
    close.AddListener([self] {
      if (self) self->Close();
    });
    GameObject& burst = kit::Child(root, "starBurst");
    kit::Place(burst, kCentre, {0, 80}, {720, 720});
    burst.AddComponent<Image>().sprite = kit::SpriteOf("UI/star_burst.png");
    // Pictures over the veil must let taps through, or the middle of the screen would not close
    // the celebration.
    burst.GetComponent<Image>()->raycastTarget = false;
    // Filled in the order of kCoinPacks, so sprite i is the picture of pack i.
    for (const CoinPack& pack : kCoinPacks) c._chestSprites.push_back(kit::SpriteOf(pack.picture));
    GameObject& chest = kit::Child(root, "chest");
    kit::Place(chest, kCentre, {0, 80}, {360, 360});
    c._chestImage = chest.AddComponent<Image>();
    // Keeps a pack's picture unstretched inside the 360 square, whatever its shape.
    c._chestImage->preserveAspect = true;
    c._chestImage->raycastTarget = false;
    // Confetti and sparkles over the crate (the celebration's speed lines are left out).
    GameObject& confetti = kit::Child(root, "confetti");
    confetti.AddComponent<RectTransform>().StretchToParent();
    confetti.AddComponent<Confetti>().seed = 3;
    c._chestName = Label(root, "chestName", "", 80, kCentre, {0, 380}, {680, 110}, kGold);
    c._coinCount = Label(root, "coinCount", "", 110, kCentre, {0, -220}, {680, 140}, kGold);
    Label(root, "tapToClose", "Tap to close", 36, kBottom, {0, 120}, {600, 60});
  });
}

}  // namespace servicepanels
