#pragma once
// CharacterPurchaseQuestion: what the character shop says before coins change hands. A tap on
// a locked character the player can pay for asks once ("Buy the viking for 150?", answered
// by "BuyCharacterConfirm" or "BuyCharacterCancel"); a tap without the coins says how many
// are missing and offers the coin store ("CoinsMissingStore", "CoinsMissingClose"). Both are
// panels of the menu's canvas, over the shop, each taking every touch while it is up.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class CharacterPurchaseQuestion : public sky::Component {
 public:
  sky::Ref<sky::GameObject> askPanel;
  sky::Ref<sky::Text> askText;
  sky::Ref<sky::Image> askPortrait;  // the character asked about
  sky::Ref<sky::GameObject> missingPanel;
  sky::Ref<sky::Text> missingText;
  std::function<void()> openCoinStore;  // the way to the coin store

  // Asks whether to buy `name` (pictured by `portrait`) for `price`; `buy` runs on
  // "BuyCharacterConfirm" only.
  void Ask(const std::string& name, int price, const sky::Sprite& portrait, std::function<void()> buy);
  void Confirm();
  void Cancel();
  // Says that `missing` coins are lacking.
  void TellMissing(int missing);
  void OpenCoinStore();
  void CloseMissing();

  bool asking() const { return askPanel && askPanel->activeSelf(); }
  bool tellingMissing() const { return missingPanel && missingPanel->activeSelf(); }

  static std::string Question(const std::string& name, int price);
  static std::string Missing(int missing);

  void WriteState(sky::StateWriter& out) const override;

 private:
  std::function<void()> buy_;
};
