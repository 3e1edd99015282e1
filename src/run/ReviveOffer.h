#pragma once
// ReviveOffer: the game-over panel's revive, offered once per run: for coins when the saved
// total is above revivePrice, by a rewarded video when one is ready ("currentReviveCount" is
// 1 once offered, and Play sets it back to 0). While the offer's countdown bar runs
// (TimerToClose) the offer listens for a finished video; the bar running out before the
// player committed makes a later video revive no more (`valid`). A revive closes the panel,
// brings the pause button back and hands over to the player's respawn.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "run/FrontEndLink.h"
#include "run/GameOverPanel.h"
#include "run/VideoAdLink.h"

class ReviveOffer {
 public:
  // The run manager's fields, read when they are used (the scene sets them).
  struct Parts {
    const sky::Ref<sky::GameObject>& respawnPopUp;           // the offer, holding the countdown bar
    const sky::Ref<sky::GameObject>& adCurrentlyNotAva;      // hidden whenever the offer is shown
    const sky::Ref<sky::GameObject>& adCurrentlyAva;         // the video option
    const sky::Ref<sky::GameObject>& respawnForCoinsButton;  // the coin option
    const sky::Ref<sky::GameObject>& pauseButton;
    const int& revivePrice;
  };
  ReviveOffer(Parts parts, GameOverPanel& panel, const FrontEndLink& frontEnd)
      : parts_(parts), panel_(panel), frontEnd_(frontEnd) {}

  // Shows the offer with the options there are, unless this run had it already.
  void Decide(int coins);
  // The coin option's revive: the panel fades out.
  void Revive();
  void PlayVideo() const { frontEnd_.ads.Play({}); }
  // A finished video: revives (the panel gone at once) while the offer is valid; in any case
  // it stops listening.
  void OnVideoWatched();
  // Listening for a finished video: one subscription at a time.
  void Listen();
  void StopListening();

  bool valid() const { return valid_; }
  void SetValid(bool valid) { valid_ = valid; }

 private:
  void Respawn();
  Parts parts_;
  GameOverPanel& panel_;
  const FrontEndLink& frontEnd_;
  bool valid_ = true;
  VideoAdLink::Token watch_ = 0;  // the subscription to the video reward, 0 when none
};
