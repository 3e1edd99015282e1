#pragma once
// CharacterSelectWidget: one cell of the character shop: the character's portrait, name and
// price, the price overlay while it is locked, and a frame that marks the selected character.
// Pressing it selects an owned character or buys a locked one (MenuManager::SetSkin).
#include <string>

#include "menus/CharacterData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class MenuManager;
class nonSavedSoundManager;

class CharacterSelectWidget : public sky::Component {
 public:
  // The cell's parts, set by its template.
  sky::Ref<sky::Image> _buttonImage;  // the frame
  sky::Ref<sky::Image> _characterPortrait;
  sky::Ref<sky::Text> _characterNameText;
  sky::Ref<sky::Text> _characterPrice;
  sky::Ref<sky::GameObject> _priceOverlay;  // over a locked character
  sky::Ref<sky::GameObject> _selectedMark;  // the tick on the selected character
  sky::Ref<sky::Button> _button;

  std::string CharacterName;

  void Awake() override;
  // Fills the cell from the character's data; `unlocked` hides the price overlay.
  void Initialize(const CharacterData& data, bool unlocked);
  // Hides the price overlay and shows the selected or the normal frame.
  void SetSelected(bool selected);
  bool selected() const { return selected_; }
  int price() const { return price_; }

  void WriteState(sky::StateWriter& out) const override;

 private:
  sky::Sprite _normalBorder, _selectedBorder;
  sky::Ref<MenuManager> _menuManager;
  sky::Ref<nonSavedSoundManager> _nonSavedSoundManager;
  int price_ = 0;
  bool selected_ = false;
};
