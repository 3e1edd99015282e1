/*
 * Wraps a floor's content and the shared base into one template, whose lambda owns the content and
 * runs both on the root it is given.
 */
#include "scenes/FloorBuilder.h"

#include "platform/core/Tags.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/SceneKit.h"
#include "stage/SpawnPointRegister.h"

using namespace sky;

namespace floors {

Template FloorBuilder::Make(std::string name, Content content) {
  return Template(std::move(name), [content = std::move(content)](GameObject& root) {
    // Calling an empty std::function would throw, so a floor without content gets only the base.
    if (content) content(root);
    ApplyBase(root);
  });
}

void FloorBuilder::ApplyBase(GameObject& root) {
  root.SetTag(Tags::Floor);
  kit::Trigger(root, "trash", Tags::TrashTrigger, {kWidth, 1}, {0, -kTrashDepth, 0});
  // Two units tall around 7.5, the band covers y 6.5 to 8.5.
  GameObject& points = kit::Trigger(root, "floorPoints", Tags::FloorPoints5, {kWidth, 2}, {0, kPointsHeight, 0});
  // The pennant flashes when the character scores this floor.
  kit::AddSprite(points, kit::SpriteOf("Stage/floor_marker.png"), "Props", 1).SetEnabled(false);
  kit::Child(root, "spawnPoint", {0, kSpacing, 0}).AddComponent<SpawnPointRegister>();
}

}  // namespace floors
