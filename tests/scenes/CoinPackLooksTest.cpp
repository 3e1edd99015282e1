// A coin pack bought in the real game scene, as the player sees it: the same name and picture
// in the coin store, on the store's confirmation (with the price) and in the celebration, and
// no "loading..." left over the celebration once the pack is delivered.
#include <gtest/gtest.h>

#include <string>

#include "menus/CoinPacks.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/SandboxPlugin.h"
#include "platform/services/SandboxStore.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/PrefKeys.h"
#include "scenes/GameSceneTest.h"
#include "scenes/Scenes.h"

using namespace sky;

namespace {

class CoinPackLooksTest : public GameSceneTest {
 protected:
  void SetUp() override {
    StartEngine(true);  // pictures are loaded, so they can be told apart
    AnAdult();
    ASSERT_TRUE(engine->LoadFirstScene("levelScene"));
    engine->RunFrames(int(SandboxStore::kAnswerDelay * 60) + 2);
  }
  GameObject& Find(const std::string& name) {
    GameObject* o = engine->scene().Find(name);
    if (!o) ADD_FAILURE() << name << " is missing";
    return *o;
  }
  // The named object among `root`'s descendants.
  GameObject* Below(GameObject& root, const std::string& name) {
    for (Transform* t : root.transform().children()) {
      if (t->gameObject().name() == name) return &t->gameObject();
      if (GameObject* o = Below(t->gameObject(), name)) return o;
    }
    return nullptr;
  }
  std::string TextBelow(GameObject& root, const char* name) {
    GameObject* o = Below(root, name);
    return o && o->GetComponent<Text>() ? o->GetComponent<Text>()->text : "(no " + std::string(name) + ")";
  }
  Sprite PictureBelow(GameObject& root, const char* name) {
    GameObject* o = Below(root, name);
    return o && o->GetComponent<Image>() ? o->GetComponent<Image>()->sprite : Sprite();
  }
};

TEST_F(CoinPackLooksTest, EachPackHasOneNameAndOnePictureFromStoreToCelebration) {
  for (size_t i = 0; i < kCoinPacks.size(); ++i) {
    const CoinPack& pack = kCoinPacks[i];
    SCOPED_TRACE(pack.id);
    const std::string n = std::to_string(i + 1);
    GameObject& row = Find(std::string("goldpack") + n);
    const Sprite picture = PictureBelow(row, "pack");
    ASSERT_TRUE(picture);
    EXPECT_EQ(TextBelow(row, "coins"), pack.name);

    Find("BuyGoldpack" + n).GetComponent<Button>()->Invoke();
    engine->RunFrames(1);
    GameObject& confirmation = Find("purchaseOverlay");
    EXPECT_EQ(TextBelow(confirmation, "purchaseProduct"), pack.name);
    EXPECT_EQ(TextBelow(confirmation, "purchasePrice"), Services::sandboxStore().confirmation()->localizedPriceString);
    EXPECT_EQ(PictureBelow(confirmation, "purchasePack"), picture);
    EXPECT_EQ(Services::sandboxPlugin().currentAlert(), "loading...") << "while the store works";

    Find("PurchaseConfirm").GetComponent<Button>()->Invoke();
    engine->RunFrames(int(SandboxStore::kAnswerDelay * 60) + 2);
    GameObject& celebration = Find("IapCelebration");
    EXPECT_EQ(TextBelow(celebration, "chestName"), pack.name);
    EXPECT_EQ(TextBelow(celebration, "coinCount"), std::string("+").append(std::to_string(pack.coins)));
    EXPECT_EQ(PictureBelow(celebration, "chest"), picture);
    EXPECT_FALSE(Services::sandboxPlugin().hasAlert()) << "nothing is left over the celebration";
    Component::Destroy(celebration);
    engine->RunFrames(1);
  }
}

// Where an image's sprite is drawn on screen, and whether it covers the screen point `at`
// with a solid pixel.
struct Drawn {
  const Image& image;
  Rect box;
  explicit Drawn(const Image& i) : image(i), box(i.DrawnRect(RectTransform::FrameOf(i.gameObject()))) {}
  uint32_t PixelAt(Vec2 at) const {
    const Sprite& s = image.sprite;
    if (at.x < box.x || at.y < box.y || at.x >= box.x + box.w || at.y >= box.y + box.h) return 0;
    return s.texture->PixelAt(int(s.rect.x + (at.x - box.x) / box.w * s.rect.w),
                              int(s.rect.y + (at.y - box.y) / box.h * s.rect.h));
  }
};

// The light burst behind a delivered pack is light around the pack's picture, never a solid
// white disc showing past it (a white ball over the coins reads as a fault of the picture).
TEST_F(CoinPackLooksTest, TheBurstsLightShowsNoWhiteDiscAroundThePack) {
  for (size_t i = 0; i < kCoinPacks.size(); ++i) {
    SCOPED_TRACE(kCoinPacks[i].id);
    Find("BuyGoldpack" + std::to_string(i + 1)).GetComponent<Button>()->Invoke();
    engine->RunFrames(1);
    Find("PurchaseConfirm").GetComponent<Button>()->Invoke();
    engine->RunFrames(int(SandboxStore::kAnswerDelay * 60) + 2);
    GameObject& celebration = Find("IapCelebration");
    const Drawn burst(*Below(celebration, "starBurst")->GetComponent<Image>());
    const Drawn pack(*Below(celebration, "chest")->GetComponent<Image>());
    ASSERT_TRUE(burst.image.sprite && pack.image.sprite);
    int white = 0;
    const Rect& r = burst.image.sprite.rect;
    for (int v = 0; v < int(r.h); ++v)
      for (int u = 0; u < int(r.w); ++u) {
        const uint32_t p = burst.image.sprite.texture->PixelAt(int(r.x) + u, int(r.y) + v);
        const bool solidWhite = (p & 0xff) >= 200 && (p >> 24) >= 230 && ((p >> 16) & 0xff) >= 230 &&
                                ((p >> 8) & 0xff) >= 230;
        const Vec2 at{burst.box.x + (u + 0.5f) * burst.box.w / r.w, burst.box.y + (v + 0.5f) * burst.box.h / r.h};
        if (solidWhite && (pack.PixelAt(at) & 0xff) < 128) ++white;
      }
    EXPECT_EQ(white, 0) << "art pixels of solid white show around the pack";
    Component::Destroy(celebration);
    engine->RunFrames(1);
  }
}

}  // namespace
