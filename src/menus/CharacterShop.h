#pragma once
// CharacterShop: the character shop. Builds the grid of characters cheapest first (one whose
// skin is not whole is left out), selects an owned character, asks before buying a locked one
// (or says how many coins are missing and shakes the shop's coin counter), and dresses the
// player and the menu's figures in the selected character's skin. A character is owned when
// its saved "<name>Unlocked" is not 0; the selection is saved as "selectedSkin".
//
// Its fields are the menu manager's, as the scene wires them (`_characterData`, `_gridRoot`,
// `purchaseQuestion`, ...); the cells reach the shop through MenuManager::SetSkin.
#include <string>
#include <vector>

#include "menus/CharacterData.h"
#include "menus/MenuServices.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

class CharacterPurchaseQuestion;
class CharacterSelectWidget;
class MenuFigures;
class pcControl;
class soundManager;

class CharacterShop {
 public:
  // What the shop uses of the menu manager, by reference: the scene sets these after the
  // manager is made.
  struct Parts {
    const std::vector<CharacterData>& characters;
    const sky::Template& cell;
    const sky::Ref<sky::GameObject>& gridRoot;
    const sky::Template& celebration;
    const sky::Ref<CharacterPurchaseQuestion>& question;
    const sky::Ref<pcControl>& player;
    const sky::Ref<sky::Image>& homeBody;
    const sky::Ref<sky::Image>& deathBody;
    const sky::Ref<sky::Image>& shopButtonPortrait;
    const sky::Ref<soundManager>& sound;
    const MenuServices& services;
  };
  CharacterShop(sky::Component& owner, MenuFigures& figures, Parts parts)
      : owner_(owner), figures_(figures), p_(parts) {}

  // Fills the grid, marking the saved selection.
  void InitializeCharacterSelect();
  // Selects an owned character; for a locked one asks before buying it, or says how many
  // coins are missing.
  void SetSkin(const std::string& name, int price, CharacterSelectWidget* cell);
  // The purchase itself, once the player said yes: takes the coins, unlocks, selects,
  // celebrates. Nothing when the character is owned by now or the coins no longer cover it.
  void BuyCharacter(const std::string& name, int price, CharacterSelectWidget* cell);
  // Saves `name` as the selection and dresses the player and the menu's figures in it.
  void UpdateSkin(const std::string& name);
  // The selected character's five sprites (body, hat, arm, hand, leg).
  const std::vector<sky::Sprite>& skin() const { return skinData; }

 private:
  void UpdateHomeSkin();
  void UpdateDeathSkin();
  void Mark(CharacterSelectWidget* cell);

  sky::Component& owner_;
  MenuFigures& figures_;
  Parts p_;
  sky::Ref<CharacterSelectWidget> _currentCharacterSelectWidget;
  std::vector<sky::Ref<CharacterSelectWidget>> cells_;  // the grid, cheapest first
  std::vector<sky::Sprite> skinData;
};
