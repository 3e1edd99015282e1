#include "services/IapCelebration.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ServicePanels.h"

using namespace sky;

namespace {

class IapCelebrationTest : public EngineTest {
 protected:
  IapCelebration& Spawn() {
    GameObject* o = Component::Instantiate(servicepanels::PurchaseCelebration());
    return *o->GetComponent<IapCelebration>();
  }
};

TEST_F(IapCelebrationTest, ShowsThePacksNameCoinsAndPicture) {
  IapCelebration& c = Spawn();
  EXPECT_EQ(c._chestSprites.size(), 3u);
  c._chestSprites.clear();
  for (const char* name : {"pouch", "sack", "chest"}) {
    Sprite crate;
    crate.name = name;
    c._chestSprites.push_back(crate);
  }
  c.Init("500 coins", 500, 1);
  EXPECT_EQ(c._chestName->text, "500 coins");
  EXPECT_EQ(c._coinCount->text, "+500");
  EXPECT_EQ(c._chestImage->sprite.name, "sack");
}

TEST_F(IapCelebrationTest, ClosesOnlyAfterItsFirstSecond) {
  IapCelebration& c = Spawn();
  Ref<GameObject> root = c.gameObject();
  Frames(30);
  c.Close();
  Frames(1);
  ASSERT_TRUE(root) << "within its first second the celebration stays";
  // With the 30 frames before and the one after the refused close, this makes 66, just past the 60
  // of one second.
  Frames(35);
  c.Close();
  Frames(1);
  EXPECT_FALSE(root);
}

TEST_F(IapCelebrationTest, SpeedLinesFallAndStartAgainAtTheTop) {
  IapCelebration& c = Spawn();
  // The game's celebration shows confetti rather than lines; a scene may still give it some.
  RectTransform& line = scene().CreateObject("speedline", &c.transform()).AddComponent<RectTransform>();
  c._speedlines.push_back(line);
  line.anchoredPosition = {12, c._maxHeight + 40};
  Frames(1);
  EXPECT_EQ(line.anchoredPosition.x, 12);
  EXPECT_NEAR(line.anchoredPosition.y, c._maxHeight + 40 - 2000.f / 60, 0.01f);
  Frames(1);  // 2000 units a second: past the lower limit, back to the top
  EXPECT_FLOAT_EQ(line.anchoredPosition.y, c._minHeight);
}

}  // namespace
