#pragma once
// SceneKit: the few helpers every scene and template file builds with, so that each file
// reads like its picture: a child here, a sprite there, a box collider, a trigger, a button.
// Sizes are world units unless a name says pixels; art is 3.6 art pixels per world unit.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Tag.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace kit {

inline constexpr float kArtPixelsPerUnit = 3.6f;

// A new child object of `parent` at a local position.
sky::GameObject& Child(sky::GameObject& parent, std::string name, sky::Vec3 local = {});
// A copy of `templ` as a child of `parent` at a local position (nullptr for an empty template).
sky::GameObject* Put(sky::GameObject& parent, const sky::Template& templ, sky::Vec3 local);
// A sprite from assets/ with its pivot given in art pixels from the image's top left.
sky::Sprite SpriteAt(std::string_view path, sky::Vec2 pivotPx);
// A sprite from assets/ with a pivot as a fraction (0, 0 bottom left .. 1, 1 top right).
sky::Sprite SpriteOf(std::string_view path, sky::Vec2 pivot = {0.5f, 0.5f});
sky::SpriteRenderer& AddSprite(sky::GameObject& o, const sky::Sprite& sprite, std::string_view layer, int order = 0);
// Tiles `path` side by side across `width` (centred on `parent`), the tiles' top edge at
// `top`; returns the row's object.
sky::GameObject& TiledRow(sky::GameObject& parent, std::string name, std::string_view path, float width, float top,
                          std::string_view layer, int order = 0);
// Tiles `path` over a width × height area centred on (0, 0) of a new child.
sky::GameObject& TiledArea(sky::GameObject& parent, std::string name, std::string_view path, float width,
                           float height, std::string_view layer, int order = 0);
sky::BoxCollider2D& AddBox(sky::GameObject& o, sky::Vec2 size, sky::Vec2 offset = {}, bool trigger = false);
// A child carrying only a tagged trigger box.
sky::GameObject& Trigger(sky::GameObject& parent, std::string name, sky::Tag tag, sky::Vec2 size,
                         sky::Vec3 local = {});

// The sky that fills the view behind everything, with the mountain bands along its foot, as
// children of the camera object so they travel with the view.
void AddSkyBackdrop(sky::GameObject& camera);

// --- Screen UI (logical pixels, y down from the top left of the screen) ---
// A rect anchored at a corner or edge: `anchor` in 0..1 (y up, like the anchors), offset in
// pixels from that anchor with y up, size in pixels.
sky::RectTransform& Place(sky::GameObject& o, sky::Vec2 anchor, sky::Vec2 offsetPx, sky::Vec2 sizePx);
sky::Text& AddLabel(sky::GameObject& parent, std::string name, std::string text, float fontSize, sky::Vec2 anchor,
                    sky::Vec2 offsetPx, sky::Vec2 sizePx);
sky::Button& AddButton(sky::GameObject& parent, std::string name, std::string_view spritePath, sky::Vec2 anchor,
                       sky::Vec2 offsetPx, sky::Vec2 sizePx);

}  // namespace kit
