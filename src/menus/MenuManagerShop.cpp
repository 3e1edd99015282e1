// The character shop: the grid of characters cheapest first, selecting an owned character,
// buying a locked one with coins, and dressing the player and the menu figures in the
// selected character's skin.
#include <algorithm>

#include "menus/CharacterSelectWidget.h"
#include "menus/MenuManager.h"
#include "menus/SkinSet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "player/pcControl.h"
#include "presentation/soundManager.h"
#include "run/CoinLedger.h"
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

// Ownership is tested first, so an owned character costs nothing whatever its price. A locked one
// is bought when the coins at least equal the price: 300 coins and a price of 200 record -200 in
// the ledger and save 100, while 199 coins only shake the coin display.
void MenuManager::SetSkin(const std::string& name, int price, CharacterSelectWidget* cell) {
  const int coins = Prefs::GetInt(PrefKeys::kCoins, 0);
  auto select = [&] {
    // The old cell is unmarked before the new one is marked, so choosing the current cell again
    // leaves it marked.
    if (_currentCharacterSelectWidget) _currentCharacterSelectWidget->SetSelected(false);
    if (cell) cell->SetSelected(true);
    _currentCharacterSelectWidget = cell;
  };
  if (Prefs::GetInt(UnlockKey(name), 0) != 0) {
    UpdateSkin(name);
    Send("selected " + name);
    select();
  } else if (coins < price) {
    // One shake at a time: taps during a running shake start no other.
    if (!shaking && coinsTextStore) {
      StartCoroutine("Shake", Shake(Ref<RectTransform>(coinsTextStore->gameObject().GetComponent<RectTransform>())));
    }
  } else {
    CoinLedger::Record(CoinLedger::Entry::Character, -price);
    Prefs::SetInt(PrefKeys::kCoins, coins - price);
    Prefs::SetInt(UnlockKey(name), 1);
    Send("bought " + name);
    SetCoinsDisplay(coins - price);
    UpdateSkin(name);
    if (soundScript) soundScript->PlayClip(SoundClip::coinSound, 0.5f);
    select();
    if (CharacterUnlockedCelebration) Instantiate(CharacterUnlockedCelebration);
  }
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
  // Sprite 0 of a set is the body; an empty set leaves the figure as it was.
  if (currPlayerBody && !skinData.empty()) currPlayerBody->sprite = skinData[0];
}

void MenuManager::UpdateDeathSkin() {
  if (deathPlayerBody && !skinData.empty()) deathPlayerBody->sprite = skinData[0];
}
