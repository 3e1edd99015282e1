#pragma once
// GameOverPanel: the panel a death opens: the run's score, the best (with the badge when this
// death beat it), the coin total and "+" the coins gained since the panel last showed. It
// becomes the menu manager's current panel, hides the pause button while it is up, and fades
// in and out on its own two calls ("FadeInRespawnMenu", "FadeOutRespawnMenu"); a revive by
// video closes it at once. The revive offer inside it is ReviveOffer's.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "run/FrontEndLink.h"
#include "run/PanelFade.h"

class GameOverPanel {
 public:
  // The run manager's fields, read when they are used (the scene sets them).
  struct Parts {
    const sky::Ref<sky::CanvasGroup>& respawnGroup;
    const sky::Ref<sky::Text>& deathLootText;
    const sky::Ref<sky::Text>& currCoinText;
    const sky::Ref<sky::Text>& deathScoreText;
    const sky::Ref<sky::Text>& highScoreText;
    const sky::Ref<sky::GameObject>& newBestBadge;
    const sky::Ref<sky::GameObject>& pauseButton;
    const float& fadeTime;
  };
  GameOverPanel(sky::Component& owner, Parts parts, const FrontEndLink& frontEnd);

  // Writes the figures (the loot shown is then cleared) and makes the panel the current one;
  // returns the saved coin total it showed.
  int Fill(int score, float& loot, bool newBest);
  // Hides the pause button and fades the panel in.
  void Open();
  void Close() { fade_.Out(); }
  void CloseAtOnce() { fade_.Hide(); }
  bool shown() const { return parts_.respawnGroup && parts_.respawnGroup->alpha > 0; }

 private:
  Parts parts_;
  const FrontEndLink& frontEnd_;
  PanelFade fade_;
};
