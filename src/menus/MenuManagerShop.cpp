// The character shop: the grid of characters cheapest first, selecting an owned character,
// buying a locked one with coins, and dressing the player and the menu figures in the
// selected character's skin.
#include <algorithm>

#include "menus/CharacterPurchaseQuestion.h"
#include "menus/CharacterSelectWidget.h"
#include "menus/MenuManager.h"
#include "menus/SkinSet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "player/pcControl.h"
#include "presentation/soundManager.h"
#include "run/CoinPurse.h"
#include "run/PrefKeys.h"

using namespace sky;

namespace {
// The saved flag of an owned character: "knight" gives "knightUnlocked". Changing the suffix would
// make characters already bought read as locked.
std::string UnlockKey(const std::string& name) { return name + "Unlocked"; }
}  // namespace

void MenuManager::InitializeCharacterSelect() {
  // A copy is sorted, so _characterData keeps its authored order; the stable sort keeps that order
  // among equal prices too.
  std::vector<CharacterData> byPrice = _characterData;
  std::stable_sort(byPrice.begin(), byPrice.end(),
                   [](const CharacterData& a, const CharacterData& b) { return a.Price < b.Price; });
  const std::string selected = Prefs::GetString(PrefKeys::kSelectedSkin, PrefKeys::kDefaultSkin);
  for (const CharacterData& data : byPrice) {
    // A character without a whole skin cannot be worn: it is not offered.
    if (SkinSet::Load(data.SkinName).empty()) {
      Log::Warn("character \"" + data.SkinName + "\" has no five-sprite skin; left out of the shop");
      continue;
    }
    GameObject* cell = _gridRoot ? Instantiate(_characterSelectWidget, &_gridRoot->transform()) : nullptr;
    CharacterSelectWidget* widget = cell ? cell->GetComponent<CharacterSelectWidget>() : nullptr;
    if (!widget) continue;
    widget->Initialize(data, Prefs::GetInt(UnlockKey(data.SkinName), 0) > 0);
    cells_.push_back(widget);
    // The worn character's cell is remembered so that SetSkin can unmark it when another is
    // chosen.
    if (selected == data.SkinName) {
      widget->SetSelected(true);
      _currentCharacterSelectWidget = widget;
    }
  }
}

void MenuManager::SetSkin(const std::string& name, int price, CharacterSelectWidget* cell) {
  if (Prefs::GetInt(UnlockKey(name), 0) != 0) {
    UpdateSkin(name);
    Send("selected " + name);
    Mark(cell);
    return;
  }
  const int coins = CoinPurse::Balance();
  if (coins < price) {
    if (!shaking && coinsTextStore) {
      StartCoroutine("Shake", Shake(Ref<RectTransform>(coinsTextStore->gameObject().GetComponent<RectTransform>())));
    }
    if (purchaseQuestion) purchaseQuestion->TellMissing(int(int64_t(price) - coins));
    return;
  }
  // Coins are spent only once the player has said yes.
  if (!purchaseQuestion) {
    Log::Warn("no purchase question in this scene: " + name + " is not bought");
    return;
  }
  Sprite portrait;
  for (const CharacterData& data : _characterData)
    if (data.SkinName == name) portrait = data.Portrait;
  const Ref<MenuManager> self(this);
  const Ref<CharacterSelectWidget> pressed(cell);
  purchaseQuestion->Ask(name, price, portrait, [self, name, price, pressed] {
    if (self) self->BuyCharacter(name, price, pressed.get());
  });
}

void MenuManager::BuyCharacter(const std::string& name, int price, CharacterSelectWidget* cell) {
  // The answer may come after the total moved (a video's reward, a pack): ask the total again.
  if (Prefs::GetInt(UnlockKey(name), 0) != 0 || CoinPurse::Balance() < price) return;
  Prefs::SetInt(UnlockKey(name), 1);
  LoseCoins(price, CoinLedger::Entry::Character);
  Send("bought " + name);
  UpdateSkin(name);
  if (soundScript) soundScript->PlayClip(SoundClip::coinSound, 0.5f);
  Mark(cell);
  if (CharacterUnlockedCelebration) Instantiate(CharacterUnlockedCelebration);
}

void MenuManager::Mark(CharacterSelectWidget* cell) {
  if (_currentCharacterSelectWidget) _currentCharacterSelectWidget->SetSelected(false);
  if (cell) cell->SetSelected(true);
  _currentCharacterSelectWidget = cell;
}

void MenuManager::UpdateSkin(const std::string& name) {
  // Loaded before anything is dressed, because UpdateHomeSkin and UpdateDeathSkin take their
  // sprite from skinData.
  skinData = SkinSet::LoadOrDefault(name);
  Prefs::SetString(PrefKeys::kSelectedSkin, name);
  if (pcScript) pcScript->UpdateSkin(skinData);
  UpdateHomeSkin();
  UpdateDeathSkin();
}

void MenuManager::UpdateHomeSkin() {
  if (currPlayerBody && !skinData.empty()) currPlayerBody->sprite = skinData[0];
  // The menu's way into the shop wears the selected character's portrait.
  if (!shopButtonPortrait) return;
  const std::string selected = Prefs::GetString(PrefKeys::kSelectedSkin, PrefKeys::kDefaultSkin);
  for (const CharacterData& data : _characterData)
    if (data.SkinName == selected) shopButtonPortrait->sprite = data.Portrait;
}

void MenuManager::UpdateDeathSkin() {
  if (deathPlayerBody && !skinData.empty()) deathPlayerBody->sprite = skinData[0];
}
