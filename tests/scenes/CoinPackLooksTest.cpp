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
#include "platform/ui/Text.h"
#include "run/PrefKeys.h"
#include "scenes/Scenes.h"

using namespace sky;

namespace {

class CoinPackLooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    RegisterScenes();
    EngineConfig config;
    config.headless = true;
    config.render = true;  // pictures are loaded, so they can be told apart
    engine = std::make_unique<Engine>(config);
    Prefs::SetInt(PrefKeys::kAgeEntered, 1);
    Prefs::SetInt(PrefKeys::kUserAge, 30);
    ASSERT_TRUE(engine->LoadFirstScene("levelScene"));
    engine->RunFrames(int(SandboxStore::kAnswerDelay * 60) + 2);
  }
  void TearDown() override {
    engine.reset();
    Log::SetEcho(true);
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
  std::unique_ptr<Engine> engine;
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
    EXPECT_EQ(TextBelow(celebration, "coinCount"), "+" + std::to_string(pack.coins));
    EXPECT_EQ(PictureBelow(celebration, "chest"), picture);
    EXPECT_FALSE(Services::sandboxPlugin().hasAlert()) << "nothing is left over the celebration";
    Component::Destroy(celebration);
    engine->RunFrames(1);
  }
}

}  // namespace
