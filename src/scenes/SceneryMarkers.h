#pragma once
// SceneryMarkers: the skinner markers as the templates put them on, one line each: which
// themed slot a template's art belongs to. The markers dress their renderers in the app's
// theme when the copy is created (see ThemeManager::Dress).
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/SkinnerTypes.h"

namespace scenery {

// A Skinner on `o`, for the sprite renderer on `o` itself.
void Mark(sky::GameObject& o, SkinnerTypes slot);
// A baseSkinner on `o` over every sprite renderer under it, `o` first, hidden ones too (a
// row of tiles).
void MarkAll(sky::GameObject& o, SkinnerTypes slot);
// A baseSkinner on `o` over these renderers in this order (an enemy's parts, its poses),
// which the theme's Frames follow.
void MarkParts(sky::GameObject& o, SkinnerTypes slot, const std::vector<sky::SpriteRenderer*>& parts);
// A BrickGroupSkinner on `holder` over the bricks' renderers (nullptr entries are skipped).
void MarkBricks(sky::GameObject& holder, const std::vector<sky::GameObject*>& bricks);

}  // namespace scenery
