/*
 * Drives two panels that replace each other: opening either one closes the other. Ask keeps the
 * purchase as a callback, Confirm runs it and Cancel drops it, so this class never touches coins
 * itself.
 */
#include "menus/CharacterPurchaseQuestion.h"

#include <utility>

#include "platform/core/StateWriter.h"

namespace {
// A panel the scene left unset is skipped.
void Show(const sky::Ref<sky::GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}
}  // namespace

std::string CharacterPurchaseQuestion::Question(const std::string& name, int price) {
  return "Buy the " + name + " for " + std::to_string(price) + "?";
}

std::string CharacterPurchaseQuestion::Missing(int missing) {
  // 1 gives "1 more coin", 30 gives "30 more coins".
  return "You need " + std::to_string(missing) + (missing == 1 ? " more coin" : " more coins");
}

void CharacterPurchaseQuestion::Ask(const std::string& name, int price, const sky::Sprite& portrait,
                                     std::function<void()> buy) {
  buy_ = std::move(buy);
  if (askText) askText->text = Question(name, price);
  if (askPortrait) askPortrait->sprite = portrait;
  Show(missingPanel, false);
  Show(askPanel, true);
}

void CharacterPurchaseQuestion::Confirm() {
  // Moved out and cleared before it runs, so a second Confirm finds nothing to run, and a callback
  // that asks a new question does not have that question wiped afterwards.
  std::function<void()> buy = std::move(buy_);
  buy_ = nullptr;
  Show(askPanel, false);
  if (buy) buy();
}

void CharacterPurchaseQuestion::Cancel() {
  buy_ = nullptr;
  Show(askPanel, false);
}

void CharacterPurchaseQuestion::TellMissing(int missing) {
  if (missingText) missingText->text = Missing(missing);
  Show(askPanel, false);
  Show(missingPanel, true);
}

void CharacterPurchaseQuestion::OpenCoinStore() {
  Show(missingPanel, false);
  if (openCoinStore) openCoinStore();
}

void CharacterPurchaseQuestion::CloseMissing() { Show(missingPanel, false); }

void CharacterPurchaseQuestion::WriteState(sky::StateWriter& out) const {
  out.Field("asking", asking());
  out.Field("tellingMissing", tellingMissing());
  if (askText) out.Field("question", askText->text);
  if (missingText) out.Field("missing", missingText->text);
}
