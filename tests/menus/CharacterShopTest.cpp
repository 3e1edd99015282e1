// The character shop: the grid by price, selecting, buying, the shake for a character too
// dear, and the skins that dress the player (with the default's when a saved name has none).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "EngineFixture.h"
#include "menus/CharacterPurchaseQuestion.h"
#include "menus/CharacterSelectWidget.h"
#include "menus/MenuManager.h"
#include "menus/SkinSet.h"
#include "platform/core/GameObject.h"
#include "platform/render/Resources.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "run/PrefKeys.h"
#include "TempFolder.h"

namespace fs = std::filesystem;
using namespace sky;

namespace {

// An asset folder whose skins are copies of the knight's five sprites (and one short set).
class SkinFolder {
 public:
  SkinFolder() {
    // One folder per test: CTest runs the tests of this suite side by side.
    root_ = OwnTempPath("skyclimb-shop-skins-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Whatever an interrupted run left behind has to go first, because copy_file throws when its
    // target already exists.
    fs::remove_all(root_);
    // The knight's folder is looked up before the variable below names the new root, so the copies
    // come from the asset folder in force until then.
    const fs::path knight = fs::path(Resources::Root()) / "Skins/BM_knight";
    for (const char* name : {"knight", "viking", "ninja", "wizard"}) {
      fs::create_directories(root_ / "Skins" / (std::string("BM_") + name));
      for (const auto& f : fs::directory_iterator(knight))
        fs::copy_file(f.path(), root_ / "Skins" / (std::string("BM_") + name) / f.path().filename());
    }
    // The broken skin has a folder and a body but none of the other sprites, so it tests a skin
    // that is incomplete rather than one that is absent.
    fs::create_directories(root_ / "Skins/BM_broken");
    fs::copy_file(knight / "0_body.png", root_ / "Skins/BM_broken/0_body.png");
    setenv("SKYCLIMB_ASSETS", root_.c_str(), 1);
  }
  ~SkinFolder() {
    // The variable is unset before the folder is deleted, so it doesn't name a root that is gone.
    unsetenv("SKYCLIMB_ASSETS");
    fs::remove_all(root_);
  }

 private:
  fs::path root_;
};

// Wires a menu, its grid, the coin counters and the purchase question by hand, without loading the
// game scene. Each test calls Build with its own characters, then presses cells through their
// buttons and reads the result from the saved prefs, the texts and the recorded events.
class CharacterShopTest : public EngineTest {
 protected:
  // The order of the list matters, since it decides how characters of equal price are placed.
  // Prefs that the menu reads while it is built, such as the selected skin, must be saved before
  // this call. Coins can be set afterwards, because a press works from the balance saved at that
  // moment.
  void Build(std::vector<std::pair<std::string, int>> characters) {
    scene().Batch([&] {
      mm = &scene().CreateObject("menuManager").AddComponent<MenuManager>();
      for (auto& [name, price] : characters) mm->_characterData.push_back({name, price, {}, {}, {}});
      mm->_gridRoot = scene().CreateObject("grid");
      // The overlay is a child of the cell, and whether it is active is how the tests tell a
      // locked character from an owned one.
      mm->_characterSelectWidget = Template("cell", [](GameObject& root) {
        CharacterSelectWidget& w = root.AddComponent<CharacterSelectWidget>();
        w._button = root.AddComponent<Button>();
        GameObject& overlay = root.scene().CreateObject("overlay", &root.transform());
        w._priceOverlay = overlay;
      });
      GameObject& counter = scene().CreateObject("coinsTextStore");
      // This is the counter's resting place. The shake test measures from it and expects the
      // counter to return to exactly these values.
      counter.AddComponent<RectTransform>().anchoredPosition = {50, 60};
      mm->coinsTextStore = counter.AddComponent<Text>("");
      mm->coinsText = scene().CreateObject("coinsText").AddComponent<Text>("");
      mm->services.sendEvent = [this](const std::string& e) { events.push_back(e); };
      question = &scene().CreateObject("shopQuestions").AddComponent<CharacterPurchaseQuestion>();
      question->askPanel = scene().CreateObject("buyCharacter");
      question->askText = question->askPanel->AddComponent<Text>("");
      question->missingPanel = scene().CreateObject("coinsMissing");
      question->missingText = question->missingPanel->AddComponent<Text>("");
      // Both panels start hidden, so a panel that is up later was opened by a press in the test.
      question->askPanel->SetActive(false);
      question->missingPanel->SetActive(false);
      question->openCoinStore = [this] { ++storeOpened; };
      mm->purchaseQuestion = *question;
    });
    Frames(1);
  }
  // Cells come in the order of the grid's children, which is what the test of the price order
  // compares.
  std::vector<CharacterSelectWidget*> Cells() const {
    std::vector<CharacterSelectWidget*> out;
    for (Transform* t : mm->_gridRoot->transform().children())
      out.push_back(t->gameObject().GetComponent<CharacterSelectWidget>());
    return out;
  }
  // Gives null for a name with no cell, such as a character left out for its broken skin. The
  // tests use the result unchecked, so they ask only for characters the grid holds.
  CharacterSelectWidget* Cell(const std::string& name) const {
    for (CharacterSelectWidget* c : Cells())
      if (c->CharacterName == name) return c;
    return nullptr;
  }
  bool Locked(const std::string& name) const { return Cell(name)->_priceOverlay->activeSelf(); }

  // As a member it is built before SetUp and destroyed after TearDown, so the copied skins are in
  // place for the whole test.
  SkinFolder skins;
  MenuManager* mm = nullptr;
  CharacterPurchaseQuestion* question = nullptr;
  int storeOpened = 0;
  std::vector<std::string> events;
};

TEST_F(CharacterShopTest, TheGridRunsCheapestFirstKeepsTiesInOrderAndLeavesOutBrokenSkins) {
  // The broken skin costs 10 and would come second, yet it gets no cell. The viking and the ninja
  // both cost 250 and stay in the order given here, so the sort has to be stable.
  Build({{"wizard", 500}, {"knight", 0}, {"broken", 10}, {"viking", 250}, {"ninja", 250}});
  std::vector<std::string> names;
  for (CharacterSelectWidget* c : Cells()) names.push_back(c->CharacterName);
  EXPECT_EQ(names, (std::vector<std::string>{"knight", "viking", "ninja", "wizard"}));
  EXPECT_EQ(Cells()[1]->gameObject().name(), "Character_viking");
  // A fresh install: the knight owned and selected, every other one locked.
  EXPECT_EQ(Prefs::GetInt("knightUnlocked", 0), 1);
  EXPECT_TRUE(Cell("knight")->selected());
  EXPECT_FALSE(Locked("knight"));
  for (const char* name : {"viking", "ninja", "wizard"}) EXPECT_TRUE(Locked(name)) << name;
}

TEST_F(CharacterShopTest, ATapAsksFirstAndOnlyYesBuysWithExactlyThePriceLeavingNothing) {
  Build({{"knight", 0}, {"viking", 250}});
  // Exactly the price: one coin less would open the panel for missing coins instead of the
  // question.
  Prefs::SetInt(PrefKeys::kCoins, 250);
  Cell("viking")->_button->Invoke();
  EXPECT_TRUE(question->asking());
  EXPECT_EQ(question->askText->text, "Buy the viking for 250?");
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, -1), 250) << "a tap alone spends nothing";
  question->Cancel();
  EXPECT_FALSE(question->asking());
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, -1), 250);
  EXPECT_EQ(Prefs::GetInt("vikingUnlocked", 0), 0);
  EXPECT_TRUE(events.empty());

  Cell("viking")->_button->Invoke();
  question->Confirm();
  EXPECT_FALSE(question->asking());
  question->Confirm();  // a second answer buys nothing more
  // The default of -1 tells a saved balance of 0 (250 - 250) from a missing key.
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, -1), 0);
  EXPECT_EQ(Prefs::GetInt("vikingUnlocked", 0), 1);
  EXPECT_EQ(Prefs::GetString(PrefKeys::kSelectedSkin, ""), "viking");
  EXPECT_EQ(mm->coinsText->text, "0");
  EXPECT_EQ(mm->coinsTextStore->text, "0");
  EXPECT_TRUE(Cell("viking")->selected());
  EXPECT_FALSE(Cell("knight")->selected());
  // Buying also selects the character, but it is reported as one event, with no "selected viking"
  // beside it.
  EXPECT_EQ(events, std::vector<std::string>{"bought viking"});

  // Owned now: pressing again selects, for nothing.
  Cell("knight")->_button->Invoke();
  // The knight is pressed first so that this press really changes the selection back.
  Cell("viking")->_button->Invoke();
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, -1), 0);
  EXPECT_EQ(events.back(), "selected viking");
  EXPECT_TRUE(Cell("viking")->selected());
}

TEST_F(CharacterShopTest, ALockedCharacterWithoutTheCoinsSaysHowManyAreMissingAndOffersTheStore) {
  Build({{"knight", 0}, {"viking", 250}, {"ninja", 300}});
  // With 249 coins the ninja at 300 is 51 short and the viking at 250 is 1 short, which covers
  // both the plural and the singular wording.
  Prefs::SetInt(PrefKeys::kCoins, 249);
  RectTransform& counter = *mm->coinsTextStore->gameObject().GetComponent<RectTransform>();
  Cell("ninja")->_button->Invoke();
  EXPECT_TRUE(question->tellingMissing());
  EXPECT_FALSE(question->asking());
  EXPECT_EQ(question->missingText->text, "You need 51 more coins");
  question->OpenCoinStore();
  EXPECT_EQ(storeOpened, 1);
  EXPECT_FALSE(question->tellingMissing());
  // Long enough for a whole shake, 1 + 22 frames as counted below, so the viking's press finds the
  // counter at rest.
  Frames(23);
  Cell("viking")->_button->Invoke();
  EXPECT_EQ(question->missingText->text, "You need 1 more coin");
  question->CloseMissing();
  EXPECT_FALSE(question->tellingMissing());
  // Still 1 from the ninja's panel: closing the panel doesn't open the store.
  EXPECT_EQ(storeOpened, 1);
  EXPECT_TRUE(mm->shakingCoins()) << "and the counter shakes";
  Cell("viking")->_button->Invoke();  // a press while it shakes starts nothing more
  Frames(1);
  // A copy, because counter is a reference to the live transform and moves on with later frames.
  const Vec2 shaken = counter.anchoredPosition;
  EXPECT_LE(std::abs(shaken.x - 50), 8.5f);
  EXPECT_LE(std::abs(shaken.y - 60), 8.5f);
  Frames(22);  // 22 shaken frames, then back in place
  EXPECT_FALSE(mm->shakingCoins());
  EXPECT_FLOAT_EQ(counter.anchoredPosition.x, 50);
  EXPECT_FLOAT_EQ(counter.anchoredPosition.y, 60);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), 249);
  EXPECT_EQ(Prefs::GetInt("vikingUnlocked", 0), 0);
  EXPECT_EQ(Prefs::GetString(PrefKeys::kSelectedSkin, "knight"), "knight");
  EXPECT_TRUE(events.empty());
}

TEST_F(CharacterShopTest, ASavedNameWithoutAWholeSkinIsWornAsTheDefault) {
  // These names fail in different ways: a folder with too few sprites, a name with no folder, and
  // a name that holds path separators.
  for (const char* saved : {"broken", "nobody", "../../UI", ""}) {
    SCOPED_TRACE(saved);
    const std::vector<Sprite> skin = SkinSet::LoadOrDefault(saved);
    // Has to stop the test on failure, since the next line reads the first sprite.
    ASSERT_GE(skin.size(), 5u);
    EXPECT_EQ(skin[0].texture, SkinSet::Load("knight")[0].texture);
    // Load reports a skin it can't use as an empty list; only LoadOrDefault puts the knight in its
    // place.
    EXPECT_TRUE(SkinSet::Load(saved).empty());
  }
  // Saved before Build, because the menu picks its skin while it is being set up.
  Prefs::SetString(PrefKeys::kSelectedSkin, "broken");
  Build({{"knight", 0}, {"viking", 250}});
  EXPECT_EQ(mm->skin().size(), 5u);
  EXPECT_EQ(Prefs::GetString(PrefKeys::kSelectedSkin, ""), "broken");  // the saved choice is kept
  // Wearing the knight as a fallback doesn't mark his cell as selected, and the saved name has no
  // cell in this grid.
  for (CharacterSelectWidget* c : Cells()) EXPECT_FALSE(c->selected());
}

}  // namespace
