/*
 * Reads the selected skin from the saved settings once, in Start, so a new skin must be saved
 * before this screen starts. Update then drives the fade and the lines by frame time, and Close
 * measures from the start time kept in _elapsed.
 */
#include "menus/CharacterUnlockScreen.h"

#include <algorithm>

#include "menus/SkinSet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"

using namespace sky;

void CharacterUnlockScreen::Start() {
  if (_canvasGroup) _canvasGroup->alpha = 0;
  _elapsed = Time::time();
  const std::string name = Prefs::GetString(PrefKeys::kSelectedSkin, PrefKeys::kDefaultSkin);
  if (_nameText) _nameText->text = name;
  const std::vector<Sprite> skin = SkinSet::LoadOrDefault(name);
  // A short list leaves the figure's pictures as they were instead of reading past its end.
  if (int(skin.size()) < SkinSet::kSpriteCount) return;
  for (int i = 0; i < 8; ++i)
    if (figure[size_t(i)]) figure[size_t(i)]->sprite = skin[size_t(SkinSet::kSlotSprite[i])];
}

void CharacterUnlockScreen::Update() {
  const float dt = Time::deltaTime();
  if (_canvasGroup && _canvasGroup->alpha < 1) _canvasGroup->alpha = std::min(1.f, _canvasGroup->alpha + 1.5f * dt);
  for (const Ref<RectTransform>& line : _speedlines) {
    if (!line) continue;
    float y = line->anchoredPosition.y - _lineSpeed * dt;
    // Lines move towards negative y: one reaching -1200 restarts at 200, a 1400-unit trip of 0.7 s
    // at 2000 units a second.
    if (y <= _maxHeight) y = _minHeight;
    line->anchoredPosition.y = y;
  }
}

void CharacterUnlockScreen::Close() {
  if (Time::time() - _elapsed > _minTimeToDismiss) Destroy(gameObject());
}
