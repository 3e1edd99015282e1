#pragma once
// FrontEndLink: every call the run makes up into the front end that sits above it: the menu
// manager, the rewarded-video service, the player's respawn and the native services'
// reports. The run knows none of them; the scene fills this in one place when it wires the
// game scene (LinkRunToFrontEnd in scenes/FrontEnd.h). A call left empty does nothing (a
// report answers "not reported"), so a run manager on its own, as the tests build it, runs.
#include <functional>
#include <string>
#include <utility>

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "run/VideoAdLink.h"

struct FrontEndLink {
  // The menu manager: makes the game-over panel its current panel; the fade-delay sequence
  // that takes a finished run back to the menu (run on the run manager's own object).
  std::function<void(sky::Ref<sky::CanvasGroup>)> setCurrentPanel;
  std::function<sky::Coroutine()> fadeDelay;
  // The rewarded video, for the revive offer.
  VideoAdLink ads;
  // The player's comeback after a revive (the character at a safe point, the panel's way on).
  std::function<void()> respawnPlayer;
  // The native services: an achievement report (Android id, iOS id), true when it went
  // through; a new best score for the leaderboard.
  std::function<bool(const std::string&, const std::string&)> reportAchievement;
  std::function<void(int)> reportHighScore;

  void SetCurrentPanel(sky::Ref<sky::CanvasGroup> panel) const {
    if (setCurrentPanel) setCurrentPanel(std::move(panel));
  }
  void RespawnPlayer() const {
    if (respawnPlayer) respawnPlayer();
  }
  bool ReportAchievement(const std::string& android, const std::string& ios) const {
    return reportAchievement && reportAchievement(android, ios);
  }
  void ReportHighScore(int score) const {
    if (reportHighScore) reportHighScore(score);
  }
};
