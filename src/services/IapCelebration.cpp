/*
 * Fills the celebration panel once through Init, then scrolls its speed lines every frame until
 * Close destroys the object. Close measures against the time stamp that Start takes.
 */
#include "services/IapCelebration.h"

#include "platform/core/StateWriter.h"
#include "platform/core/Time.h"

void IapCelebration::Init(const std::string& chestname, int amount, int spriteIndex) {
  if (_chestName) _chestName->text = chestname;
  if (_coinCount) _coinCount->text = std::string("+").append(std::to_string(amount));
  // An index outside the sprite list leaves the image's sprite unchanged.
  if (_chestImage && spriteIndex >= 0 && spriteIndex < int(_chestSprites.size()))
    _chestImage->sprite = _chestSprites[size_t(spriteIndex)];
}

void IapCelebration::Start() { _elapsed = float(sky::Time::time()); }

void IapCelebration::Update() {
  const float step = _lineSpeed * sky::Time::deltaTime();
  for (auto& line : _speedlines) {
    if (!line) continue;
    holderPos = line->anchoredPosition;
    holderPos.y -= step;
    // The wrap drops the overshoot: with a step of 40, a line at -1170 reaches -1210 and restarts
    // at exactly 200.
    if (holderPos.y <= _maxHeight) holderPos.y = _minHeight;
    line->anchoredPosition = holderPos;
  }
}

void IapCelebration::Close() {
  if (sky::Time::time() - _elapsed > _minTimeToDismiss) Destroy(gameObject());
}

void IapCelebration::WriteState(sky::StateWriter& out) const {
  out.Field("chestName", _chestName ? _chestName->text : std::string());
  out.Field("coinCount", _coinCount ? _coinCount->text : std::string());
  out.Field("_elapsed", _elapsed);
}
