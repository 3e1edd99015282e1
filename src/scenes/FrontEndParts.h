#pragma once
// The front end's builders, one per group of panels (see FrontEnd.h); each fills the fields
// of the managers that its panels belong to.
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"
#include "platform/ui/CanvasGroup.h"

class levelManager;
class MenuManager;
class pcControl;
class soundManager;

namespace frontend {

// The main menu, the character shop, the coin store, the privacy page, the menu's floating
// coin text and the cover faded in on the way back to the menu; all on `canvas`. Play brings
// the run manager's coin counter up to date (the menu may have changed the total).
void BuildMenuPanels(sky::GameObject& canvas, MenuManager& mm, soundManager& sm, levelManager& lm);
// The in-game UI, the pause menu and the game-over panel on `canvas`.
void BuildRunPanels(sky::GameObject& canvas, MenuManager& mm, levelManager& lm, pcControl& pc, soundManager& sm);

// The character shop's questions (buy? / coins missing, with `coinStore` as the way to more)
// over the menu's panels, and the selected character on the menu's shop button.
void BuildShopQuestions(sky::GameObject& canvas, MenuManager& mm, sky::Ref<sky::CanvasGroup> coinStore);

// The best runs and the achievements, two panels the leaderboard button opens.
void BuildRecordsPanels(sky::GameObject& canvas, MenuManager& mm);

sky::Template CharacterCell();
sky::Template UnlockCelebration();
sky::Template ShareScreenTemplate();
// The transition overlay (kept across scene loads): built once, in the first scene that
// needs it.
void BuildTransitionOverlay(sky::Scene& scene);

}  // namespace frontend
