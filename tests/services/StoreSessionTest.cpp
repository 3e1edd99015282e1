// The store and the services as a new player meets them, through the headless runner: a fresh
// install's age gate and consent panel, a coin pack bought through the store's confirmation,
// then a rewarded video in the menu. The data folder's files tell what happened: the saved
// keys in settings.db, the events in analytics.jsonl and the plug-in's calls in
// plugin-calls.jsonl.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/SandboxAnalytics.h"
#include "platform/services/SandboxPlugin.h"
#include "platform/services/ServicesFixture.h"
#include "platform/storage/SettingsStore.h"

using namespace sky;

namespace {

class StoreSessionTest : public ServicesTest {
 protected:
  // Plays `script` headless from a fresh data folder for `frames` frames.
  void Play(const std::string& script, long frames, const std::string& sandbox = "") {
    const auto input = dir / "session.txt";
    std::ofstream(input) << script;
    const std::string cmd = std::string(SKY_BINARY) + " --headless --frames " + std::to_string(frames) +
                            " --data-dir " + (dir / "data").string() + " --input " + input.string() +
                            (sandbox.empty() ? "" : " --sandbox " + sandbox) + " > " +
                            (dir / "out.txt").string() + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  std::vector<std::string> Names(const std::vector<nlohmann::json>& lines, const char* field) const {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l[field].get<std::string>());
    return out;
  }
  std::vector<nlohmann::json> Data(const char* file) const { return Lines(std::string("data/") + file); }
};

// The splash hands over at frame 121; the age gate is up from then on.
const char* const kAgeAndConsent =
    "130 click AgeTensUp\n132 click AgeTensUp\n140 click AgeConfirm\n150 click ConsentAgree\n";

TEST_F(StoreSessionTest, AFreshInstallBuysAPackThenEarnsCoinsWithAVideo) {
  Play(std::string(kAgeAndConsent) +
           "160 click StoreButton\n"
           "200 click BuyGoldpack2\n"  // the store's confirmation shows over the plug-in's "loading..."
           "204 click PurchaseConfirm\n"  // "loading..." goes by itself when the pack is delivered
           "300 click CelebrationClose\n"  // more than a second after the pack was granted
           "310 click PanelBackButton\n"
           "350 click VideoButton\n",  // 5 s of advert
       720);
  auto saved = SettingsStore::Open((dir / "data").string());
  EXPECT_EQ(saved->GetInt("coins", -1), 570);
  EXPECT_EQ(saved->GetInt("userAge", -1), 20);
  EXPECT_EQ(saved->GetInt("consent", -1), 1);
  EXPECT_EQ(saved->GetInt("ageAnalytics", -1), 1);

  EXPECT_EQ(Names(Data(SandboxAnalytics::kEventsFile), "event"),
            (std::vector<std::string>{"Age Gate Passed", "User Age", "Consented", "goldpack2", "Play Ad on VideoButton",
                                      "QuitApp"}));
  const auto calls = Data(SandboxPlugin::kCallsFile);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0]["method"], "ShowAlert");
  EXPECT_EQ(calls[0]["args"][1], "loading...");
  EXPECT_EQ(calls[1]["method"], "DismissAlert");
  EXPECT_EQ(calls[1]["args"][1], "loading...");
}

TEST_F(StoreSessionTest, AFailedPurchaseIsToldAndGrantsNothing) {
  Play(std::string(kAgeAndConsent) + "160 click StoreButton\n200 click BuyGoldpack1\n204 click AlertOk\n"
                                     "208 click PurchaseConfirm\n",
       260, "store=failed");
  EXPECT_EQ(SettingsStore::Open((dir / "data").string())->GetInt("coins", 0), 0);
  const auto calls = Data(SandboxPlugin::kCallsFile);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1]["method"], "DismissAlert");
  EXPECT_EQ(calls[2]["args"][1], "Purchase of product: '200 coins', Failed: PaymentDeclined");
}

}  // namespace
