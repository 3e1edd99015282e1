/*
 * Turns the character list into cells and carries a tap on a cell through to a worn skin. SetSkin
 * sorts a tap into three cases: owned, too expensive, or to be asked about; the last reaches
 * BuyCharacter through the question's callback. Both successful ways end in UpdateSkin and Mark.
 * Ownership and selection live in the saved keys, which are read again at each step, while
 * skinData holds the sprites that the menu figures are dressed from.
 */
#include "menus/CharacterShop.h"

#include <algorithm>
#include <cstdint>

#include "menus/CharacterPurchaseQuestion.h"
#include "menus/CharacterSelectWidget.h"
#include "menus/MenuFigures.h"
#include "menus/SkinSet.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "player/pcControl.h"
#include "presentation/soundManager.h"
#include "run/CoinLedger.h"
#include "run/CoinPurse.h"
#include "run/PrefKeys.h"

using namespace sky;

namespace {
std::string UnlockKey(const std::string& name) { return name + "Unlocked"; }
}  // namespace

void CharacterShop::InitializeCharacterSelect() {
  // Sorted as a copy, because the list belongs to the menu manager. The stable sort keeps
  // characters of equal price in the order they were listed.
  std::vector<CharacterData> byPrice = p_.characters;
  std::stable_sort(byPrice.begin(), byPrice.end(),
                   [](const CharacterData& a, const CharacterData& b) { return a.Price < b.Price; });
  const std::string selected = Prefs::GetString(PrefKeys::kSelectedSkin, PrefKeys::kDefaultSkin);
  for (const CharacterData& data : byPrice) {
    // A character without a whole skin cannot be worn: it is not offered.
    if (SkinSet::Load(data.SkinName).empty()) {
      Log::Warn("character \"" + data.SkinName + "\" has no five-sprite skin; left out of the shop");
      continue;
    }
    GameObject* cell = p_.gridRoot ? Component::Instantiate(p_.cell, &p_.gridRoot->transform()) : nullptr;
    CharacterSelectWidget* widget = cell ? cell->GetComponent<CharacterSelectWidget>() : nullptr;
    if (!widget) continue;
    widget->Initialize(data, Prefs::GetInt(UnlockKey(data.SkinName), 0) > 0);
    cells_.push_back(widget);
    if (selected == data.SkinName) {
      widget->SetSelected(true);
      _currentCharacterSelectWidget = widget;
    }
  }
}

// The caller supplies the price, and it matters only while the character is locked.
void CharacterShop::SetSkin(const std::string& name, int price, CharacterSelectWidget* cell) {
  if (Prefs::GetInt(UnlockKey(name), 0) != 0) {
    UpdateSkin(name);
    p_.services.Send("selected " + name);
    Mark(cell);
    return;
  }
  const int coins = CoinPurse::Balance();
  if (coins < price) {
    figures_.ShakeShopCoins();
    // Widened to 64 bits so that the subtraction cannot overflow. A price of 150 with 120 coins
    // reports 30 missing.
    if (p_.question) p_.question->TellMissing(int(int64_t(price) - coins));
    return;
  }
  // Coins are spent only once the player has said yes.
  if (!p_.question) {
    Log::Warn("no purchase question in this scene: " + name + " is not bought");
    return;
  }
  Sprite portrait;
  for (const CharacterData& data : p_.characters)
    if (data.SkinName == name) portrait = data.Portrait;
  // The answer may come after the menu went (a scene load): the shop goes with it.
  const Ref<Component> alive(owner_);
  // The pressed cell is held by a Ref as well, since the answer comes later; Mark accepts a null
  // cell.
  const Ref<CharacterSelectWidget> pressed(cell);
  p_.question->Ask(name, price, portrait, [alive, shop = this, name, price, pressed] {
    if (alive) shop->BuyCharacter(name, price, pressed.get());
  });
}

void CharacterShop::BuyCharacter(const std::string& name, int price, CharacterSelectWidget* cell) {
  // The answer may come after the total moved (a video's reward, a pack): ask the total again.
  if (Prefs::GetInt(UnlockKey(name), 0) != 0 || CoinPurse::Balance() < price) return;
  // The unlock is saved before the coins are taken, so whoever hears of the new total already
  // finds the character owned.
  Prefs::SetInt(UnlockKey(name), 1);
  MenuFigures::LoseCoins(price, CoinLedger::Entry::Character);
  p_.services.Send("bought " + name);
  UpdateSkin(name);
  if (p_.sound) p_.sound->PlayClip(SoundClip::coinSound, 0.5f);
  Mark(cell);
  if (p_.celebration) Component::Instantiate(p_.celebration);
}

void CharacterShop::Mark(CharacterSelectWidget* cell) {
  // The old cell is unmarked first. When the same cell is pressed again, the reverse order would
  // leave it without its selected frame.
  if (_currentCharacterSelectWidget) _currentCharacterSelectWidget->SetSelected(false);
  if (cell) cell->SetSelected(true);
  _currentCharacterSelectWidget = cell;
}

// The order matters: both figures are drawn from skinData, and UpdateHomeSkin reads the saved
// selection back to choose the portrait, so these two must be set before it runs.
void CharacterShop::UpdateSkin(const std::string& name) {
  skinData = SkinSet::LoadOrDefault(name);
  Prefs::SetString(PrefKeys::kSelectedSkin, name);
  if (p_.player) p_.player->UpdateSkin(skinData);
  UpdateHomeSkin();
  UpdateDeathSkin();
}

void CharacterShop::UpdateHomeSkin() {
  if (p_.homeBody && !skinData.empty()) p_.homeBody->sprite = skinData[0];
  // The menu's way into the shop wears the selected character's portrait.
  if (!p_.shopButtonPortrait) return;
  const std::string selected = Prefs::GetString(PrefKeys::kSelectedSkin, PrefKeys::kDefaultSkin);
  for (const CharacterData& data : p_.characters)
    if (data.SkinName == selected) p_.shopButtonPortrait->sprite = data.Portrait;
}

void CharacterShop::UpdateDeathSkin() {
  if (p_.deathBody && !skinData.empty()) p_.deathBody->sprite = skinData[0];
}
