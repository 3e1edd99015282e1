/*
 * Checks how a run's score, coins, pause menu and achievements move between the manager, the saved
 * keys and the displays. The tests build a small scene, call the manager directly, let frames
 * drive the timed fades, and then read the result from Prefs, the texts and the canvas groups.
 * Prefs is the shared state: the manager reads the coin balance from it at each change, so a test
 * may alter it between calls. The manager is also a single static instance, so a test that builds
 * again within one engine must first destroy the old one and run a frame.
 */
#include "run/levelManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../presentation/FloatingTextRig.h"
#include "EngineFixture.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Tags.h"
#include "platform/math/Quat.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "presentation/FCTCanvas.h"
#include "presentation/soundManager.h"
#include "run/BestRuns.h"
#include "run/PrefKeys.h"

using namespace sky;

namespace {

// Starts the timed sequences a test needs on an object of its own, as the player does.
class SequenceHost : public Component {};

// A run manager with only what it touches: the displays, the two groups it fades, the player
// object (no controller), the floating text and a coin template.
class levelManagerTest : public EngineTest {
 protected:
  // Builds the hub as one scene batch, so every field is set before it awakes; then runs the
  // first frame (Start).
  void Build(bool withStoreTexts = true) {
    scene().Batch([&] {
      pc = &scene().CreateObject("pc");
      pc->transform().SetPosition({3, 42, 0});
      fct = &BuildFloatingTextRig(scene());
      GameObject& ui = scene().CreateObject("ingameUI");
      auto text = [&](const char* name) -> Text& {
        return scene().CreateObject(name, &ui.transform()).AddComponent<Text>("");
      };
      scoreText = &text("scoreDisplay");
      gameOverText = &text("gameOverScore");
      coinCounter = &text("ingameCoinDisplay");
      coinGroup = &coinCounter->gameObject().AddComponent<CanvasGroup>();
      // The groups start hidden, so a test that later finds an alpha above zero knows the manager
      // raised it.
      coinGroup->alpha = 0;
      if (withStoreTexts) {
        menuCoins = &text("coinsText");
        storeCoins = &text("coinsTextStore");
      }
      GameObject& pauseMenu = scene().CreateObject("pauseMenu", &ui.transform());
      pauseGroup = &pauseMenu.AddComponent<CanvasGroup>();
      pauseGroup->alpha = 0;
      pauseGroup->interactable = false;
      pauseGroup->blocksRaycasts = false;

      lm = &scene().CreateObject("levelManager").AddComponent<levelManager>();
      lm->pc = *pc;
      lm->fctCanvasScript = *fct;
      lm->scoreDisplay = *scoreText;
      lm->gameOverScoreDisplay = *gameOverText;
      lm->ingameCoinDisplay = *coinCounter;
      lm->ingameCoinDisplayGroup = *coinGroup;
      lm->pauseMenuGroup = *pauseGroup;
      if (withStoreTexts) {
        lm->coinsText = *menuCoins;
        lm->coinsTextStore = *storeCoins;
      }
      // The 30 degree turn lets the coin test tell the template's own rotation from none at all.
      lm->singleCoin = Template("singleCoin", [](GameObject& root) { root.SetTag(Tags::Coin); }, Quat::FromZ(30));
    });
    Frames(1);
  }

  // These point at the objects of the latest Build. The two store texts stay null when Build is
  // told to leave them out.
  levelManager* lm = nullptr;
  GameObject* pc = nullptr;
  FCTCanvas* fct = nullptr;
  Text* scoreText = nullptr;
  Text* gameOverText = nullptr;
  Text* coinCounter = nullptr;
  Text* menuCoins = nullptr;
  Text* storeCoins = nullptr;
  CanvasGroup* coinGroup = nullptr;
  CanvasGroup* pauseGroup = nullptr;
};

// ---------------------------------------------------------------- lifecycle

TEST_F(levelManagerTest, BecomesTheInstanceAndShowsTheSavedCoinsBeforeTheFirstFrame) {
  // Saved before Build, because the counter's text is created empty: "37" can come only from the
  // manager reading the saved total as it starts.
  Prefs::SetInt(PrefKeys::kCoins, 37);
  Build();
  EXPECT_EQ(levelManager::instance.get(), lm);
  EXPECT_EQ(coinCounter->text, "37");
}

TEST_F(levelManagerTest, ASecondRunManagerRemovesItsOwnObjectAndLeavesTheFirst) {
  Build();
  GameObject& second = scene().CreateObject("secondManager");
  second.AddComponent<levelManager>();
  // The second manager's object is gone after this frame. The static instance must still name the
  // first one, which the other objects of the scene are linked to.
  Frames(1);
  EXPECT_EQ(scene().Find("secondManager"), nullptr);
  EXPECT_EQ(levelManager::instance.get(), lm);
}

// ---------------------------------------------------------------- points

TEST_F(levelManagerTest, ScoredAddsUpShowsTheTotalInBothDisplaysAndFloatsTheGainAtThePlayer) {
  Build();
  lm->Scored(10);
  // Moved away from (3, 42) between the two gains, so the text lands at (-5, 60) only if the
  // position is read again for the second gain.
  pc->transform().SetPosition({-5, 60, 0});
  lm->Scored(2);
  EXPECT_EQ(lm->score, 12);
  EXPECT_EQ(scoreText->text, "12");
  EXPECT_EQ(gameOverText->text, "12");
  // The floating text follows the player to where the last points were made.
  EXPECT_EQ(fct->fctText->text, "+2");
  EXPECT_FLOAT_EQ(fct->transform().position().x, -5.f);
  EXPECT_FLOAT_EQ(fct->transform().position().y, 60.f);
}

// ---------------------------------------------------------------- game over

TEST_F(levelManagerTest, GameOverRaisesTheBestOnlyWhenStrictlyBeaten) {
  struct Case {
    int best;            // saved "highscore" before the death (-1: never written)
    int score;
    int wantBest;
    int wantNewHighScore;
  };
  const Case cases[] = {
      {50, 50, 50, 0},  // equal is not a new best
      {50, 51, 51, 1},  // one more is
      {50, 12, 50, 0},
      {-1, 0, 0, 0},    // fresh install, nothing scored
      {-1, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "best " << c.best << " score " << c.score);
    // Also clears the new-best flag, which an earlier case may have left at 1.
    Prefs::DeleteAll();
    if (c.best >= 0) Prefs::SetInt(PrefKeys::kHighscore, c.best);
    Build();
    // The score is set directly to keep the case to GameOver's own comparison with the saved best.
    lm->score = c.score;
    lm->GameOver();
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kHighscore, 0), c.wantBest);
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kNewHighScore, 0), c.wantNewHighScore);
    // The default of -1 tells a last score that was never written from a written 0.
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kLastscore, -1), c.score);
    // Without this the manager of the next Build would find an instance already there and remove
    // itself, leaving lm pointing at a removed component.
    Component::Destroy(lm->gameObject());
    Frames(1);
  }
}

TEST_F(levelManagerTest, EveryDeathOfTheRunWritesTheLastScoreAndMayRaiseTheBestAgain) {
  Prefs::SetInt(PrefKeys::kHighscore, 40);
  Build();
  lm->Scored(30);
  lm->GameOver();
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kLastscore, -1), 30);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kHighscore, 0), 40);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kNewHighScore, 0), 0);

  // The score carries on across a death, 30 + 20 = 50, which now beats the saved 40 that the first
  // death left alone.
  lm->Scored(20);  // revived, then died again
  lm->GameOver();
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kLastscore, -1), 50);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kHighscore, 0), 50);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kNewHighScore, 0), 1);
  // Among the best runs once, with its last score, the day and the character it was climbed as.
  const std::vector<BestRuns::Run> runs = BestRuns::Load();
  // Two deaths of one run must give one entry, so the second updates the first. The assertion
  // stops the test before runs[0] is read from an empty list.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], (BestRuns::Run{50, BestRuns::Today(), "knight"}));
}

// ---------------------------------------------------------------- pause

TEST_F(levelManagerTest, PauseRaisesEachEventBeforeTheFlagFlips) {
  Build();
  std::vector<std::pair<std::string, bool>> seen;  // event, `paused` while it ran
  // The handlers note the flag as they run. A listener therefore sees the state being left: false
  // while pausing, true while unpausing.
  lm->_didPause.Add([&] { seen.emplace_back("pause", lm->paused); });
  lm->_didUnpause.Add([&] { seen.emplace_back("unpause", lm->paused); });
  lm->Pause();
  EXPECT_TRUE(lm->paused);
  lm->Pause();
  EXPECT_FALSE(lm->paused);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{{"pause", false}, {"unpause", true}}));
}

TEST_F(levelManagerTest, PauseFadesTheMenuInThenTakesInputAndStops) {
  Build();
  lm->Pause();  // no subscribers: nothing to raise, the fade still runs
  Frames(1);
  // One step of 5 x fadeTime x frame duration.
  EXPECT_NEAR(pauseGroup->alpha, 10.f / 60.f, 1e-4f);
  // The menu takes input from the first step of the fade, but blocks raycasts only once it is
  // fully shown.
  EXPECT_TRUE(pauseGroup->interactable);
  EXPECT_FALSE(pauseGroup->blocksRaycasts);
  Frames(60);  // steps every 0.1 s: about six reach full
  EXPECT_FLOAT_EQ(pauseGroup->alpha, 1.f);
  EXPECT_TRUE(pauseGroup->blocksRaycasts);
  // The repeating fade step has to cancel itself at the end; otherwise it would go on running and
  // work against the next fade.
  EXPECT_FALSE(lm->IsInvoking());

  lm->Pause();
  Frames(1);
  // On the way out input is refused from the first step, while the menu can still be seen.
  EXPECT_FALSE(pauseGroup->interactable);
  EXPECT_LT(pauseGroup->alpha, 1.f);
  Frames(60);
  EXPECT_FLOAT_EQ(pauseGroup->alpha, 0.f);
  EXPECT_FALSE(pauseGroup->blocksRaycasts);
  EXPECT_FALSE(lm->IsInvoking());
}

TEST_F(levelManagerTest, PausingTwiceQuicklyLetsTheFadeOutTakeOverWithinAStep) {
  // The gaps put the second press before the fade-in has run at all (0), just after its first step
  // (1), between two steps (3) and about one step later (7).
  for (int gapFrames : {0, 1, 3, 7}) {
    SCOPED_TRACE(testing::Message() << gapFrames << " frames between the two presses");
    Build();
    int pauses = 0, unpauses = 0;
    lm->_didPause.Add([&] { ++pauses; });
    lm->_didUnpause.Add([&] { ++unpauses; });
    lm->Pause();
    Frames(gapFrames);
    const float shown = pauseGroup->alpha;
    lm->Pause();
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(unpauses, 1);
    EXPECT_FALSE(lm->paused);
    Frames(1);  // the fade-out's first step is due 0.01 s after the second press
    // Not strictly less: with a gap of 0 the alpha is already zero and has nowhere to go.
    EXPECT_LE(pauseGroup->alpha, shown);
    EXPECT_FALSE(pauseGroup->interactable);
    // Long enough for a fade-in that was not cancelled to show itself by raising the alpha again.
    Frames(60);
    EXPECT_FLOAT_EQ(pauseGroup->alpha, 0.f);
    EXPECT_FALSE(pauseGroup->interactable);
    EXPECT_FALSE(pauseGroup->blocksRaycasts);
    EXPECT_FALSE(lm->IsInvoking());
    Component::Destroy(lm->gameObject());
    Frames(1);
  }
}

// ---------------------------------------------------------------- coins

TEST_F(levelManagerTest, APickUpBanksTheCoinAndTheCounterFadesOutIn2Point5Seconds) {
  Prefs::SetInt(PrefKeys::kCoins, 7);
  Build();
  lm->GainCoinsIngame(1);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), 8);
  EXPECT_EQ(coinCounter->text, "8");
  EXPECT_FLOAT_EQ(coinGroup->alpha, 1.f);
  Frames(60);
  EXPECT_NEAR(coinGroup->alpha, 0.6f, 0.01f);  // 0.2 x fadeTime per second
  Frames(88);
  // After 60 + 88 = 148 frames at 0.4 a second the alpha is 1 - 0.987 = 0.013. Three frames later
  // it is at or just under zero.
  EXPECT_GT(coinGroup->alpha, 0.f);
  Frames(3);
  EXPECT_LE(coinGroup->alpha, 0.f);
  // Once below zero the fade stops instead of running away.
  Frames(600);
  // One frame takes about 0.0067 off, so this bound allows the single step that crosses zero and
  // no second one.
  EXPECT_GT(coinGroup->alpha, -0.01f);
}

TEST_F(levelManagerTest, APickUpWhileTheCounterFadesShowsItAgainWithTheNewSavedTotal) {
  Build();
  lm->GainCoinsIngame(1);
  Frames(90);
  // 90 frames take off 0.6 and leave about 0.4, so the counter is well into its fade when the next
  // coin comes.
  ASSERT_LT(coinGroup->alpha, 0.5f);
  Prefs::SetInt(PrefKeys::kCoins, 20);  // the menu or a purchase changed the balance meanwhile
  lm->GainCoinsIngame(3);
  EXPECT_FLOAT_EQ(coinGroup->alpha, 1.f);
  // 20 + 3: the gain goes on top of the balance saved now, not on the 1 the manager last wrote.
  EXPECT_EQ(coinCounter->text, "23");
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), 23);
  Frames(140);  // the full 2.5 s start again from the last pick-up
  // 140 frames from full leave about 0.07. Had the fade gone on from 0.4, it would have ended
  // after 60.
  EXPECT_GT(coinGroup->alpha, 0.f);
}

TEST_F(levelManagerTest, GainsAddToTheLootLossesDoNotAndTheSavedTotalIsNeverCached) {
  struct Step {
    enum Kind { Ingame, Gain, Lose, SetSaved } kind;
    int amount;
    int wantCoins;
    float wantLoot;
    const char* wantMenuText;  // coinsText and coinsTextStore, which show the total of the last move
  };
  Prefs::SetInt(PrefKeys::kCoins, 10);
  Build();
  // The rows build on one another: each starts from the balance and the loot the row before it
  // left.
  const Step steps[] = {
      {Step::Ingame, 2, 12, 2, "12"},     // every figure follows every move, a pick-up's too
      {Step::Gain, 5, 17, 7, "17"},
      {Step::Lose, 3, 14, 7, "14"},
      {Step::SetSaved, 100, 100, 7, "14"},  // another writer of "coins"
      {Step::Gain, 1, 101, 8, "101"},
      {Step::Lose, 105, -4, 8, "-4"},      // no guard against the balance: callers check it
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "kind " << s.kind << " amount " << s.amount);
    switch (s.kind) {
      case Step::Ingame: lm->GainCoinsIngame(s.amount); break;
      case Step::Gain: lm->GainCoins(s.amount); break;
      case Step::Lose: lm->LoseCoins(s.amount); break;
      // Goes past the manager, so the menu texts keep the old figure until its next move. The gain
      // of 1 after it must give 101; a remembered 14 would give 15.
      case Step::SetSaved: Prefs::SetInt(PrefKeys::kCoins, s.amount); break;
    }
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), s.wantCoins);
    EXPECT_FLOAT_EQ(lm->lootFloat, s.wantLoot);
    EXPECT_EQ(menuCoins->text, s.wantMenuText);
    EXPECT_EQ(storeCoins->text, menuCoins->text);
  }
}

TEST_F(levelManagerTest, CountersThatGrowWithPlayHoldAtTheEndsOfTheirRange) {
  // The lowest int is written as -kMax - 1 because 2147483648 does not fit in an int, even with a
  // minus sign in front.
  constexpr int kMax = 2147483647, kMin = -kMax - 1;
  struct Case {
    const char* name;
    int saved;
    enum Kind { Ingame, Gain, Lose } kind;
    int amount;
    int want;
  };
  // The sums pass the range by a little, as kMax - 2 + 5 does by 3, or by far, as kMax - kMin
  // does. A loss of kMin cannot be turned into a gain by changing its sign, since -kMin overflows
  // an int.
  const Case cases[] = {
      {"a picked-up coin at the top", kMax, Case::Ingame, 1, kMax},
      {"a gain past the top", kMax - 2, Case::Gain, 5, kMax},
      {"a loss past the bottom", kMin + 1, Case::Lose, 3, kMin},
      {"a negative loss past the top", kMax, Case::Lose, kMin, kMax},
      {"an ordinary gain", 10, Case::Gain, 5, 15},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::SetInt(PrefKeys::kCoins, c.saved);
    switch (c.kind) {
      case Case::Ingame: lm->GainCoinsIngame(c.amount); break;
      case Case::Gain: lm->GainCoins(c.amount); break;
      case Case::Lose: lm->LoseCoins(c.amount); break;
    }
    EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), c.want);
    EXPECT_EQ(coinCounter->text, std::to_string(c.want));
  }

  // The score, and the best and last scores written from it.
  lm->score = kMax - 3;
  // kMax - 3 + 10 would be 7 past the top, so the score holds at kMax, and GameOver then saves
  // that same figure.
  lm->Scored(10);
  EXPECT_EQ(lm->score, kMax);
  EXPECT_EQ(scoreText->text, "2147483647");
  lm->GameOver();
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kHighscore, 0), kMax);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kLastscore, 0), kMax);
}

TEST_F(levelManagerTest, CoinChangesWorkWithoutTheOptionalMenuTexts) {
  // Leaves coinsText and coinsTextStore unset, so both moves must pass over them and still save 4
  // - 1 = 3.
  Build(/*withStoreTexts=*/false);
  lm->GainCoins(4);
  lm->LoseCoins(1);
  EXPECT_EQ(Prefs::GetInt(PrefKeys::kCoins, 0), 3);
  EXPECT_FLOAT_EQ(lm->lootFloat, 4.f);
}

// ---------------------------------------------------------------- small services

TEST_F(levelManagerTest, MakeACoinSpawnsTheTemplateAtThePositionWithItsOwnRotation) {
  Build();
  lm->MakeACoin({4, 25, 0});
  GameObject* coin = scene().FindWithTag(Tags::Coin);
  ASSERT_NE(coin, nullptr);
  EXPECT_FLOAT_EQ(coin->transform().position().x, 4.f);
  EXPECT_FLOAT_EQ(coin->transform().position().y, 25.f);
  // The call gives a position only, so the 30 degrees must come from the template; an angle of 0
  // would mean its rotation was lost.
  EXPECT_NEAR(Quat::Angle(coin->transform().rotation(), Quat::Identity()), 30.f, 0.1f);  // degrees
}

TEST_F(levelManagerTest, FlickerShowsTheSpriteFor0Point2SecondsOnTheObjectThatStartedIt) {
  Build();
  GameObject& marker = scene().CreateObject("floorPoints5");
  SpriteRenderer& sprite = marker.AddComponent<SpriteRenderer>();
  sprite.SetEnabled(false);
  SequenceHost& player = pc->AddComponent<SequenceHost>();
  // The coroutine runs up to its first wait inside this call, which is why the sprite is on before
  // any frame has passed. It belongs to the player's object, not to the manager.
  player.StartCoroutine(lm->Flicker(sprite));
  EXPECT_TRUE(sprite.enabled());
  // 0.2 seconds are 12 frames: after 11 the sprite must still show, and after 13 it must be off.
  Frames(11);
  EXPECT_TRUE(sprite.enabled());
  Frames(2);
  EXPECT_FALSE(sprite.enabled());
}

TEST_F(levelManagerTest, TheButtonClickIsPlayedAt0Point7) {
  soundManager* sound = nullptr;
  scene().Batch([&] {
    GameObject& o = scene().CreateObject("SoundManager");
    sound = &o.AddComponent<soundManager>();
    sound->SFXsource = o.AddComponent<AudioSource>();
    // Every clip is a run of samples at 1, so the mixed sample is the playing volume itself,
    // whichever clip the click uses.
    for (const std::string& name : soundManager::ClipNames())
      sound->clips.push_back(AudioClip::FromSamples(name, std::vector<float>(100, 1.f)));
  });
  Build();
  lm->PlayButtonClick();
  // One voice, so the level heard below is that of a single sound and not a sum.
  EXPECT_EQ(engine->audio().voiceCount(), 1);
  float heard = 0;
  engine->audio().Mix(&heard, 1);
  EXPECT_NEAR(heard, 0.7f, 1e-4f);
}

// ---------------------------------------------------------------- achievements

TEST_F(levelManagerTest, AchievementsAreReportedForEveryThresholdMetAndSavedOnlyOnSuccess) {
  struct Case {
    int score;
    std::vector<int> alreadySaved;   // achievement numbers whose key is 1 before the check
    std::vector<int> failing;        // achievement numbers whose report fails
    std::vector<int> wantReported;   // in order
    std::vector<int> wantSaved;      // keys at 1 afterwards
  };
  const Case cases[] = {
      {250, {}, {}, {1, 2}, {1, 2}},         // considers 100 and 200, stops at 300
      {99, {}, {}, {}, {}},
      {100, {}, {}, {1}, {1}},
      {500, {}, {}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
      {250, {1}, {}, {2}, {1, 2}},           // a saved achievement is never reported again
      {350, {}, {2}, {1, 2, 3}, {1, 3}},     // a failed report stays 0 and does not stop the rest
  };
  // One manager serves all the cases, because what has been earned is kept in the saved keys,
  // which DeleteAll clears before each case.
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "score " << c.score);
    Prefs::DeleteAll();
    // Achievement numbers start at 1 and the id arrays at 0.
    for (int n : c.alreadySaved) Prefs::SetInt(levelManager::kAchievementIds[n - 1], 1);
    std::vector<int> reported;
    // Set anew for each case, since it refers to that case's own list and row. It finds the number
    // from the Android id, checks that the iOS id is its partner, and returns false for a report
    // meant to fail.
    lm->frontEnd.reportAchievement = [&](const std::string& android, const std::string& ios) {
      for (int n = 1; n <= 5; ++n) {
        if (android != levelManager::kAchievementIds[n - 1]) continue;
        EXPECT_EQ(ios, levelManager::kIosAchievementIds[n - 1]);
        reported.push_back(n);
        return std::find(c.failing.begin(), c.failing.end(), n) == c.failing.end();
      }
      ADD_FAILURE() << "unknown achievement " << android;
      return false;
    };
    lm->score = c.score;
    lm->CheckAchievments();
    // Comparing the whole lists checks the order too, and that nothing was reported twice.
    EXPECT_EQ(reported, c.wantReported);
    for (int n = 1; n <= 5; ++n) {
      const bool want = std::find(c.wantSaved.begin(), c.wantSaved.end(), n) != c.wantSaved.end();
      EXPECT_EQ(Prefs::GetInt(levelManager::kAchievementIds[n - 1], 0), want ? 1 : 0) << "achievement " << n;
    }
  }
}

TEST_F(levelManagerTest, WithoutNativeServicesNoAchievementIsSaved) {
  Build();
  // 500 meets all five thresholds, so the keys stay at 0 only because no report function was set
  // and nothing could succeed.
  lm->score = 500;
  lm->CheckAchievments();
  for (const char* id : levelManager::kAchievementIds) EXPECT_EQ(Prefs::GetInt(id, 0), 0) << id;
}

}  // namespace
