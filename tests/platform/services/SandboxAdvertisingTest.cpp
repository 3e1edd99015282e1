/*
 * Drives the sandbox adverts through their whole cycle: initialise, wait until ready, show, count
 * down, answer, and become ready again. The fixture sets the sandbox options, moves time on in
 * frames or seconds, and collects each answer in results. Answers come through a callback in a
 * later frame, so the tests check that results is still empty before moving time on.
 */
#include "platform/services/SandboxAdvertising.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/services/ServicesFixture.h"

using namespace sky;

namespace {

constexpr const char* kPlacement = "rewardedVideo";

class SandboxAdvertisingTest : public ServicesTest {
 protected:
  // The options are set before the adverts are initialised, and then just enough time passes for
  // the first advert to become ready.
  SandboxAdvertising& Ready(SandboxOptions o = {}) {
    Configure(o);
    SandboxAdvertising& ads = Services::sandboxAdvertising();
    ads.Initialize("1234", true);
    Seconds(SandboxAdvertising::kReadyDelay);
    return ads;
  }
  void Show(SandboxAdvertising& ads) {
    ads.Show(kPlacement, [this](ShowResult r) { results.push_back(r); });
  }
  std::vector<ShowResult> results;
};

TEST_F(SandboxAdvertisingTest, AnAdvertIsReadyShortlyAfterTheStartAndAgainAfterEachShowing) {
  SandboxAdvertising& ads = Services::sandboxAdvertising();
  EXPECT_FALSE(ads.IsReady(kPlacement));
  ads.Initialize("1234", true);
  EXPECT_EQ(ads.gameId(), "1234");
  EXPECT_TRUE(ads.testMode());
  EXPECT_FALSE(ads.IsReady(kPlacement));
  Seconds(SandboxAdvertising::kReadyDelay);
  EXPECT_TRUE(ads.IsReady(kPlacement));

  Show(ads);
  EXPECT_TRUE(ads.showing());
  EXPECT_FALSE(ads.IsReady(kPlacement));
  Seconds(SandboxAdvertising::kAdvertSeconds);
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Finished});
  Seconds(SandboxAdvertising::kReadyDelay);
  EXPECT_TRUE(ads.IsReady(kPlacement));

  SandboxOptions none;
  none.adsReady = false;
  SandboxAdvertising& never = Ready(none);
  // Ten more seconds make sure that adsReady = false means no advert at all, not a late one.
  Seconds(10);
  EXPECT_FALSE(never.IsReady(kPlacement));
}

TEST_F(SandboxAdvertisingTest, TheCountdownIsShownAndItsEndGivesTheAdOptionsResult) {
  const struct {
    SandboxOptions::Advert ad;
    ShowResult result;
    bool shows;
  } cases[] = {
      {SandboxOptions::Advert::Finished, ShowResult::Finished, true},
      {SandboxOptions::Advert::Skipped, ShowResult::Skipped, true},
      {SandboxOptions::Advert::Failed, ShowResult::Failed, false},
  };
  for (const auto& c : cases) {
    results.clear();
    SandboxOptions o;
    o.ad = c.ad;
    SandboxAdvertising& ads = Ready(o);
    Show(ads);
    // A failing advert is never on screen, so it has no countdown to check, but it still answers
    // exactly once.
    EXPECT_EQ(ads.showing(), c.shows);
    Seconds(1);
    if (c.shows) {
      EXPECT_NEAR(ads.remaining(), SandboxAdvertising::kAdvertSeconds - 1, 0.05f);
    }
    // One second has already passed, so waiting the full length again goes safely beyond the end
    // of the countdown.
    Seconds(SandboxAdvertising::kAdvertSeconds);
    EXPECT_EQ(results, std::vector<ShowResult>{c.result}) << ResultName(c.result);
  }
}

TEST_F(SandboxAdvertisingTest, SkipEndsTheAdvertSkippedInTheNextFrame) {
  SandboxAdvertising& ads = Ready();
  Show(ads);
  Seconds(1);
  ads.Skip();
  EXPECT_FALSE(ads.showing());
  EXPECT_TRUE(results.empty());
  Frames(1);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Skipped});
  // Runs past the time when the skipped advert would have finished by itself, to catch a second
  // answer.
  Seconds(SandboxAdvertising::kAdvertSeconds);
  EXPECT_EQ(results.size(), 1u) << "the countdown's own end no longer answers";
}

TEST_F(SandboxAdvertisingTest, ShowingWhatIsNotReadyFailsLaterWithoutShowing) {
  // Initialize is not called here, so nothing can be ready. The failure still arrives a frame
  // later and not inside Show.
  SandboxAdvertising& ads = Services::sandboxAdvertising();
  Show(ads);
  EXPECT_FALSE(ads.showing());
  EXPECT_TRUE(results.empty());
  Frames(1);
  EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
}

TEST_F(SandboxAdvertisingTest, KeepsTheConsentMetadataAsLastSent) {
  SandboxAdvertising& ads = Services::sandboxAdvertising();
  EXPECT_EQ(ads.metadata("gdpr", "consent"), "");
  ads.SetMetaData("gdpr", "consent", "true");
  ads.SetMetaData("gdpr", "consent", "false");
  EXPECT_EQ(ads.metadata("gdpr", "consent"), "false");
}

}  // namespace
