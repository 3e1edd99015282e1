/*
 * Binds one character's data to the cell's widgets and passes a press on to the menu manager.
 * Awake finds the manager and the click sound by object name, Initialize fills the cell and
 * installs the listener, and SetSelected later switches the frame. The listener reads the name and
 * price when the cell is pressed, not when it is installed.
 */
#include "menus/CharacterSelectWidget.h"

#include "menus/MenuManager.h"
#include "platform/core/Scene.h"
#include "platform/core/StateWriter.h"
#include "presentation/nonSavedSoundManager.h"

using namespace sky;

void CharacterSelectWidget::Awake() {
  Scene& scene = gameObject().scene();
  if (GameObject* o = scene.Find("nonSavedSoundManager")) _nonSavedSoundManager = o->GetComponent<nonSavedSoundManager>();
  if (GameObject* o = scene.Find("menuManager")) _menuManager = o->GetComponent<MenuManager>();
}

void CharacterSelectWidget::Initialize(const CharacterData& data, bool unlocked) {
  if (_priceOverlay) _priceOverlay->SetActive(!unlocked);
  CharacterName = data.SkinName;
  gameObject().SetName("Character_" + data.SkinName);
  price_ = data.Price;
  if (_characterNameText) _characterNameText->text = data.SkinName;
  if (_characterPortrait) _characterPortrait->sprite = data.Portrait;
  if (_characterPrice) _characterPrice->text = std::to_string(data.Price);
  _normalBorder = data.NormalBorder;
  _selectedBorder = data.SelectedBorder;
  if (_button)
    _button->AddListener([this] {
      if (_menuManager) _menuManager->SetSkin(CharacterName, price_, this);
      if (_nonSavedSoundManager) _nonSavedSoundManager->PlayClick();
    });
  if (_buttonImage) _buttonImage->sprite = _normalBorder;
  if (_selectedMark) _selectedMark->SetActive(false);
}

void CharacterSelectWidget::SetSelected(bool selected) {
  selected_ = selected;
  // The overlay goes even when selected is false, so call this only for a character the player
  // owns.
  if (_priceOverlay) _priceOverlay->SetActive(false);
  if (_buttonImage) _buttonImage->sprite = selected ? _selectedBorder : _normalBorder;
  if (_selectedMark) _selectedMark->SetActive(selected);
}

void CharacterSelectWidget::WriteState(StateWriter& out) const {
  out.Field("CharacterName", CharacterName);
  out.Field("price", price_);
  out.Field("selected", selected_);
  // No separate flag records the lock: the overlay's active state is the record, and a cell
  // without an overlay reports unlocked.
  out.Field("locked", _priceOverlay && _priceOverlay->activeSelf());
}
