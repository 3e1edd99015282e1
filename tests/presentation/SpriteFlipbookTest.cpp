#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/SpriteFlipbook.h"

using namespace sky;

namespace {
Sprite Art(const char* path) { return Resources::LoadSprite(path); }
}  // namespace

class SpriteFlipbookTest : public EngineTest {};

// The flipbook shows its frame on every frame, also over a picture something else put on the
// renderer meanwhile, and whatever of the frame's sprite was changed there.
TEST_F(SpriteFlipbookTest, ShowsItsFrameOverAnyOtherPicture) {
  const Sprite first = Art("Scenery/cloud_0.png"), second = Art("Scenery/cloud_1.png");
  GameObject& o = scene().CreateObject("coin");
  SpriteRenderer& r = o.AddComponent<SpriteRenderer>(first);
  SpriteFlipbook& book = o.AddComponent<SpriteFlipbook>();
  book.frames = {first, second};
  book.framesPerSecond = 6;  // a frame every 10 game frames
  Frames(2);
  ASSERT_TRUE(r.sprite.texture == first.texture);
  r.sprite = second;  // put there by something else
  Frames(1);
  EXPECT_TRUE(r.sprite.texture == first.texture);
  r.sprite.pivot = {0, 0};  // the same picture, another pivot
  Frames(1);
  EXPECT_EQ(r.sprite.pivot, first.pivot);
  Frames(10);
  EXPECT_TRUE(r.sprite.texture == second.texture);
}
