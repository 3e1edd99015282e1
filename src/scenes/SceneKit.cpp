/*
 * Builds scene objects in small steps that the scene and template files combine. Child is the
 * base: it creates an object under a parent in the parent's scene, and the tiling, trigger, label
 * and button helpers hang their components on what it returns. Sprites are loaded at
 * kArtPixelsPerUnit, so worldSize() gives the world units that tiling and backdrop scaling divide
 * by. UI helpers go through Place for their rect before adding the visible component.
 */
#include "scenes/SceneKit.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/render/Resources.h"

using namespace sky;

namespace kit {

GameObject& Child(GameObject& parent, std::string name, Vec3 local) {
  GameObject& o = parent.scene().CreateObject(std::move(name), &parent.transform());
  o.transform().SetLocalPosition(local);
  return o;
}

GameObject* Put(GameObject& parent, const Template& templ, Vec3 local) {
  // Spawn is given the parent's point for `local`; the local position is then written again, so
  // the copy ends exactly at `local`.
  GameObject* o = parent.scene().Spawn(templ, parent.transform().TransformPoint(local), templ.rotation(),
                                       &parent.transform());
  if (o) o->transform().SetLocalPosition(local);
  return o;
}

Sprite SpriteAt(std::string_view path, Vec2 pivotPx) {
  Sprite s = Resources::LoadSprite(path, kArtPixelsPerUnit);
  // Turns pixels from the top left into a fraction from the bottom left: on a 40x20 image, {10, 5}
  // becomes {0.25, 0.75}. An empty rect skips the division and keeps the loaded pivot.
  if (s.rect.w > 0 && s.rect.h > 0) s.pivot = {pivotPx.x / s.rect.w, 1.f - pivotPx.y / s.rect.h};
  return s;
}

Sprite SpriteOf(std::string_view path, Vec2 pivot) { return Resources::LoadSprite(path, kArtPixelsPerUnit, pivot); }

SpriteRenderer& AddSprite(GameObject& o, const Sprite& sprite, std::string_view layer, int order) {
  SpriteRenderer& r = o.AddComponent<SpriteRenderer>();
  r.sprite = sprite;
  r.SetSortingLayer(layer);
  r.SetSortingOrder(order);
  return r;
}

GameObject& TiledRow(GameObject& parent, std::string name, std::string_view path, float width, float top,
                     std::string_view layer, int order) {
  GameObject& row = Child(parent, std::move(name), {0, top, 0});
  const Sprite tile = SpriteOf(path, {0, 1});
  const float w = tile.worldSize().x;
  // Without a width there is nothing to divide by, so the caller gets an empty row, still a valid
  // object.
  if (w <= 0) return row;
  // Rounds up, so the row may overhang `width` equally at both ends: width 50 with 8-unit tiles
  // gives 7 tiles from -28 to 28.
  const int count = int(std::ceil(width / w));
  const float left = float(-count) * w / 2;
  for (int i = 0; i < count; ++i) AddSprite(Child(row, "tile", {left + float(i) * w, 0, 0}), tile, layer, order);
  return row;
}

GameObject& TiledArea(GameObject& parent, std::string name, std::string_view path, float width, float height,
                      std::string_view layer, int order) {
  GameObject& area = Child(parent, std::move(name));
  const Sprite tile = SpriteOf(path, {0, 1});
  const Vec2 size = tile.worldSize();
  if (size.x <= 0 || size.y <= 0) return area;
  const int cols = int(std::ceil(width / size.x)), rows = int(std::ceil(height / size.y));
  // Tiles pivot at their top left, so this is the first tile's corner: height 20 with 8-unit tiles
  // gives 3 rows, their tops at 12, 4 and -4.
  const float left = float(-cols) * size.x / 2, top = float(rows) * size.y / 2;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      AddSprite(Child(area, "tile", {left + float(c) * size.x, top - float(r) * size.y, 0}), tile, layer, order);
  return area;
}

BoxCollider2D& AddBox(GameObject& o, Vec2 size, Vec2 offset, bool trigger) {
  BoxCollider2D& box = o.AddComponent<BoxCollider2D>();
  box.SetSize(size);
  box.SetOffset(offset);
  box.SetTrigger(trigger);
  return box;
}

GameObject& Trigger(GameObject& parent, std::string name, Tag tag, Vec2 size, Vec3 local) {
  GameObject& o = Child(parent, std::move(name), local);
  o.SetTag(tag);
  // No offset, so the trigger box is centred on the child's own position.
  AddBox(o, size, {}, true);
  return o;
}

void AddSkyBackdrop(GameObject& camera) {
  constexpr float kHalfView = 44.45f, kWidth = 52;  // a little wider than the 50-unit view
  GameObject& sky = Child(camera, "sky");
  SpriteRenderer& art = AddSprite(sky, SpriteOf("Scenery/sky.png"), "Background", 0);
  const Vec2 size = art.sprite.worldSize();
  if (size.x > 0) sky.transform().SetLocalScale({kWidth / size.x, 2 * kHalfView / size.y + 0.05f, 1});
  // The bottom-centre pivot stands the band on the view's lower edge; the near band's higher order
  // draws it over this one.
  AddSprite(Child(camera, "mountainsFar", {0, -kHalfView, 0}), SpriteOf("Scenery/mountains_far.png", {0.5f, 0}),
            "Background", 1);
  AddSprite(Child(camera, "mountainsNear", {0, -kHalfView, 0}), SpriteOf("Scenery/mountains_near.png", {0.5f, 0}),
            "Background", 2);
}

RectTransform& Place(GameObject& o, Vec2 anchor, Vec2 offsetPx, Vec2 sizePx) {
  RectTransform& rt = o.AddComponent<RectTransform>();
  // Equal anchors make sizeDelta the full size, whatever the parent's size.
  rt.anchorMin = rt.anchorMax = anchor;
  // The pivot follows the anchor, so the rect grows inward: anchor {1, 1} with offset {-32, -48}
  // puts its top right corner 32 left of and 48 below the parent's.
  rt.pivot = anchor;
  rt.anchoredPosition = offsetPx;
  rt.sizeDelta = sizePx;
  return rt;
}

Text& AddLabel(GameObject& parent, std::string name, std::string text, float fontSize, Vec2 anchor, Vec2 offsetPx,
               Vec2 sizePx) {
  GameObject& o = Child(parent, std::move(name));
  Place(o, anchor, offsetPx, sizePx);
  Text& t = o.AddComponent<Text>(std::move(text));
  t.fontSize = fontSize;
  return t;
}

Button& AddButton(GameObject& parent, std::string name, std::string_view spritePath, Vec2 anchor, Vec2 offsetPx,
                  Vec2 sizePx) {
  GameObject& o = Child(parent, std::move(name));
  Place(o, anchor, offsetPx, sizePx);
  Image& img = o.AddComponent<Image>();
  img.sprite = Resources::LoadSprite(spritePath, kArtPixelsPerUnit);
  // Returned with no listener attached here; the caller adds the click action.
  return o.AddComponent<Button>();
}

}  // namespace kit
