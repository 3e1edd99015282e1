// The character shop's two questions (menus/CharacterPurchaseQuestion.h): "Buy the viking for
// 150?" before any coin is spent, and how many coins are missing with the way to the coin
// store; and the selected character's portrait on the menu's shop button.
#include "menus/CharacterPurchaseQuestion.h"
#include "menus/MenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/FrontEndParts.h"
#include "scenes/SceneKit.h"
#include "scenes/ServicePanelKit.h"

using namespace sky;
using namespace servicekit;

namespace frontend {
namespace {

constexpr Vec2 kQuestionSize{620, 640};
constexpr float kQuestionFont = 44;

// A veiled question box with its message (shrunk to fit the widest price and name) and the
// hint line under it; hidden until asked.
GameObject& QuestionBox(GameObject& canvas, const char* name, const char* title, Ref<Text>& message,
                        const char* hint) {
  GameObject& root = kit::Child(canvas, name);
  root.AddComponent<RectTransform>().StretchToParent();
  Veil(root);
  GameObject& frame = FramedPanel(root, std::string(name) + "Frame", kQuestionSize, title);
  message = Label(frame, std::string(name) + "Text", "", kQuestionFont, kTop, {0, -270}, {520, 64});
  message->shrinkToFit = true;
  Label(frame, std::string(name) + "Hint", hint, 32, kTop, {0, -340}, {520, 52}).shrinkToFit = true;
  root.SetActive(false);
  return frame;
}

}  // namespace

void BuildShopQuestions(GameObject& canvas, MenuManager& mm, Ref<CanvasGroup> coinStore) {
  GameObject& holder = kit::Child(canvas, "shopQuestions");
  holder.AddComponent<RectTransform>().StretchToParent();
  CharacterPurchaseQuestion& q = holder.AddComponent<CharacterPurchaseQuestion>();
  const Ref<CharacterPurchaseQuestion> self(q);

  GameObject& ask = QuestionBox(holder, "buyCharacter", "Buy?", q.askText, "Coins are spent only on Buy");
  q.askPanel = ask.transform().parent()->gameObject();
  GameObject& face = Picture(ask, "buyCharacterPortrait", "UI/portraits/knight.png", kTop, {0, -110}, {132, 132});
  q.askPortrait = face.GetComponent<Image>();
  q.askPortrait->preserveAspect = true;
  WideButton(ask, "BuyCharacterCancel", "Cancel", "UI/button_wide_red.png", kBottom, {-140, 56},
             [self] { if (self) self->Cancel(); }, {250, 112});
  WideButton(ask, "BuyCharacterConfirm", "Buy", "UI/button_wide_green.png", kBottom, {140, 56},
             [self] { if (self) self->Confirm(); }, {250, 112});

  GameObject& missing =
      QuestionBox(holder, "coinsMissing", "Short of coins", q.missingText, "Get more in the coin store");
  q.missingPanel = missing.transform().parent()->gameObject();
  Picture(missing, "coinsMissingIcon", "UI/coin_icon.png", kTop, {0, -118}, {112, 112});
  WideButton(missing, "CoinsMissingClose", "Close", "UI/button_wide_red.png", kBottom, {-140, 56},
             [self] { if (self) self->CloseMissing(); }, {250, 112});
  WideButton(missing, "CoinsMissingStore", "Store", "UI/button_wide_green.png", kBottom, {140, 56},
             [self] { if (self) self->OpenCoinStore(); }, {250, 112});

  const Ref<MenuManager> m(mm);
  q.openCoinStore = [m, coinStore] {
    if (!m) return;
    m->RequestPrices();
    m->StartFadeTransition(coinStore);
  };
  mm.purchaseQuestion = q;

  // The shop button shows who the player climbs as.
  if (GameObject* shop = canvas.scene().Find("ShopButton")) {
    GameObject& face = Picture(*shop, "selectedCharacter", "UI/portraits/knight.png", kCentre, {0, 0}, {72, 72});
    Image& portrait = *face.GetComponent<Image>();
    portrait.preserveAspect = true;
    portrait.raycastTarget = false;
    mm.shopButtonPortrait = portrait;
  }
}

}  // namespace frontend
