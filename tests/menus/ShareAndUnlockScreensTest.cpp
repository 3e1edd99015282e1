// The share screen's buttons around a screenshot, and the unlock celebration's close.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "menus/CharacterUnlockScreen.h"
#include "menus/MenuManager.h"
#include "menus/ShareScreen.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"

using namespace sky;

namespace {

class ShareAndUnlockScreensTest : public EngineTest {};

TEST_F(ShareAndUnlockScreensTest, SharingHidesBothButtonsForItsPictureAndFocusBringsThemBack) {
  int shares = 0;
  std::vector<std::string> events;
  ShareScreen* share = nullptr;
  GameObject *shareButton = nullptr, *close = nullptr;
  Text* best = nullptr;
  scene().Batch([&] {
    // The share screen is never handed this menu, yet its share request and its event are expected
    // to arrive through this menu's services.
    MenuManager& mm = scene().CreateObject("menuManager").AddComponent<MenuManager>();
    mm.services.shareTrophyRoom = [&] { ++shares; };
    mm.services.sendEvent = [&](const std::string& e) { events.push_back(e); };
    GameObject& screen = scene().CreateObject("shareScreen");
    share = &screen.AddComponent<ShareScreen>();
    shareButton = &scene().CreateObject("ShareScreenShare", &screen.transform());
    close = &scene().CreateObject("ShareScreenClose", &screen.transform());
    best = &screen.AddComponent<Text>("");
    share->_shareButton = *shareButton;
    share->_closeButton = *close;
    share->_highScoreShareText = *best;
  });
  Frames(1);
  EXPECT_EQ(best->text, "0");  // no best saved yet

  // The buttons must be hidden as soon as the call returns, since no frame runs before the checks.
  share->ShareScreenShot();
  EXPECT_EQ(shares, 1);
  EXPECT_EQ(events, std::vector<std::string>{"Share Screenshot"});
  EXPECT_FALSE(shareButton->activeSelf());
  EXPECT_FALSE(close->activeSelf());
  // At 60 frames a second, 20 frames are 0.33 s, still too early; the next 6 make 0.43 s, just
  // past the 0.4 s wait.
  Frames(20);
  EXPECT_FALSE(close->activeSelf());
  Frames(6);  // 0.4 s after the press
  EXPECT_TRUE(shareButton->activeSelf());
  EXPECT_TRUE(close->activeSelf());

  // No frame runs after this second press, so the buttons can only come back through the focus
  // call, not through the timed wait.
  share->ShareScreenShot();
  share->OnApplicationFocus(false);  // leaving does nothing
  EXPECT_FALSE(close->activeSelf());
  share->OnApplicationFocus(true);   // coming back shows them at once
  EXPECT_TRUE(close->activeSelf());
  EXPECT_TRUE(shareButton->activeSelf());
}

TEST_F(ShareAndUnlockScreensTest, TheCelebrationNamesTheNewCharacterAndClosesOnlyAfterASecond) {
  // Saved before the screen exists, because the name is expected in the text after its first
  // frame.
  Prefs::SetString(PrefKeys::kSelectedSkin, "knight");
  GameObject& o = scene().CreateObject("characterUnlocked");
  CharacterUnlockScreen& unlock = o.AddComponent<CharacterUnlockScreen>();
  unlock._nameText = o.AddComponent<Text>("");
  unlock._canvasGroup = o.AddComponent<CanvasGroup>();
  Frames(1);
  EXPECT_EQ(unlock._nameText->text, "knight");
  // With the frame above this makes 51 frames, about 0.85 s, so the Close that follows comes too
  // early and must leave the screen up.
  Frames(50);
  unlock.Close();
  Frames(1);
  EXPECT_FALSE(o.pendingRemoval());
  EXPECT_NEAR(unlock._canvasGroup->alpha, 1, 0.01f);  // faded in within 0.67 s
  // Brings the total to 62 frames, about 1.03 s, just past the second. Close then marks the object
  // for removal at once, without another frame.
  Frames(10);
  unlock.Close();
  EXPECT_TRUE(o.pendingRemoval());
}

}  // namespace
