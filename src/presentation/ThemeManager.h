#pragma once
// ThemeManager: holds the current theme for the whole life of the app and finds the sprite
// of a themed slot. The first copy becomes `Instance` and is kept across scene loads (it
// survives the reload that starts each run); a copy made while it lives removes its own
// scene object. The scene sets `_currentTheme` on the copy it builds; only the first copy's
// theme is ever used, so the look chosen at start-up stays until the app quits.
//
// The skinner markers (Skinner, baseSkinner) dress their renderers through Dress when their
// object is created, so a theme's sprites are in place from a template copy's first frame.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/SkinnerTypes.h"
#include "presentation/Theme.h"

class ThemeManager : public sky::Component {
 public:
  static sky::Ref<ThemeManager> Instance;
  std::shared_ptr<const Theme> _currentTheme;  // set in the scene

  void Awake() override;
  // Writes the warning "Theme is null" when no theme was set.
  void Start() override;
  void OnDestroy() override;

  // The sprite of the first entry for `targetType` in the theme's order; an empty sprite
  // when the theme has no entry for it (or there is no theme).
  sky::Sprite GetSpriteForType(SkinnerTypes targetType) const;
  // The first entry for `targetType`, or nullptr.
  const ThemeObject* EntryForType(SkinnerTypes targetType) const;

  // Gives `targets` the live theme's pictures for `type`: target i shows the entry's
  // Frames[i] (cycling when there are fewer), or its Sprite when it lists no frames; a
  // flipbook driving a target takes all the frames. Each new picture keeps the pivot of the
  // one it replaces. Without a live manager, a theme or an entry for `type`, the targets keep
  // the template's sprites.
  static void Dress(SkinnerTypes type, const std::vector<sky::SpriteRenderer*>& targets);

  void WriteState(sky::StateWriter& out) const override;
};
