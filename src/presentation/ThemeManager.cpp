/*
 * Keeps one manager alive across scene loads and puts its theme's pictures into sprite renderers.
 * Dress is static and goes through Instance, so it changes nothing until a manager's Awake has
 * claimed that place.
 */
#include "presentation/ThemeManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Singleton.h"
#include "platform/core/StateWriter.h"
#include "presentation/SpriteFlipbook.h"

using namespace sky;

Ref<ThemeManager> ThemeManager::Instance;

namespace {
// `picture` in the place of `old`: same pivot, so it stands where the template's art stood.
Sprite InPlaceOf(const Sprite& old, Sprite picture) {
  if (old) picture.pivot = old.pivot;
  return picture;
}

// The flipbook on the renderer's object that cycles this renderer, if any.
SpriteFlipbook* FlipbookOf(SpriteRenderer& r) {
  // A book with no target counts as a match because Dress can run before SpriteFlipbook::Start,
  // which fills the target in from the same object.
  for (SpriteFlipbook* book : r.gameObject().GetComponents<SpriteFlipbook>())
    if (!book->target || book->target.get() == &r) return book;
  return nullptr;
}
}  // namespace

void ThemeManager::Awake() {
  if (!Singleton::Claim(Instance, *this)) return;  // a later copy: removed, its theme unused
  gameObject().scene().DontDestroyOnLoad(gameObject());
}

void ThemeManager::Start() {
  if (!_currentTheme) Log::Warn("Theme is null");
}

void ThemeManager::OnDestroy() { Singleton::Release(Instance, *this); }

const ThemeObject* ThemeManager::EntryForType(SkinnerTypes targetType) const {
  if (!_currentTheme) return nullptr;
  for (const ThemeObject& entry : _currentTheme->ThemeObjects)
    if (entry.SkinType == targetType) return &entry;
  return nullptr;
}

Sprite ThemeManager::GetSpriteForType(SkinnerTypes targetType) const {
  const ThemeObject* entry = EntryForType(targetType);
  return entry ? entry->Sprite : Sprite{};
}

void ThemeManager::Dress(SkinnerTypes type, const std::vector<SpriteRenderer*>& targets) {
  const ThemeObject* entry = Instance ? Instance->EntryForType(type) : nullptr;
  if (!entry) return;
  const std::vector<Sprite>& frames = entry->Frames;
  for (size_t i = 0; i < targets.size(); ++i) {
    SpriteRenderer* r = targets[i];
    if (!r) continue;
    // Targets wrap round the frames: with 3 frames, targets 0 to 4 get frames 0, 1, 2, 0, 1.
    const Sprite& picture = frames.empty() ? entry->Sprite : frames[i % frames.size()];
    if (!picture) continue;
    if (SpriteFlipbook* book = FlipbookOf(*r); book && !frames.empty()) {
      // The new list is built apart from the book's, since each step still reads the old frames
      // for their pivots. Those wrap too: with 2 old frames, themed frame 2 takes the pivot of old
      // frame 0.
      std::vector<Sprite> themed;
      for (size_t f = 0; f < frames.size(); ++f)
        themed.push_back(InPlaceOf(book->frames.empty() ? r->sprite : book->frames[f % book->frames.size()], frames[f]));
      book->frames = std::move(themed);
      r->sprite = book->frames.front();
    } else {
      // The book is cut down to this one picture; otherwise its next Update would put the
      // template's frames back over the themed sprite.
      if (book) book->frames.assign(1, InPlaceOf(r->sprite, picture));
      r->sprite = InPlaceOf(r->sprite, picture);
    }
  }
}

void ThemeManager::WriteState(StateWriter& out) const {
  out.Field("_currentTheme", _currentTheme ? std::string_view(_currentTheme->name) : std::string_view("null"));
  out.Field("Instance", Instance.get() == this);
}
