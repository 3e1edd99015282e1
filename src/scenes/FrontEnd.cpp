#include "scenes/FrontEnd.h"

#include "menus/MenuManager.h"
#include "menus/transistionCanvas.h"
#include "platform/ui/Canvas.h"
#include "player/pcControl.h"
#include "presentation/soundManager.h"
#include "run/levelManager.h"
#include "scenes/CharacterAssets.h"
#include "scenes/FrontEndParts.h"

using namespace sky;

namespace {
constexpr int kRunCanvasOrder = 10;   // the in-game UI, the pause menu, the game-over panel
constexpr int kMenuCanvasOrder = 20;  // the menu's panels, over the run's
}  // namespace

MenuManager& BuildFrontEnd(Scene& scene, pcControl& pc, levelManager& lm, soundManager& sm) {
  if (!transistionCanvas::instance) frontend::BuildTransitionOverlay(scene);

  GameObject& menuObject = scene.CreateObject("menuManager");
  MenuManager& mm = menuObject.AddComponent<MenuManager>();
  mm.pcScript = pc;
  mm._characterData = CharacterAssets::Load();
  mm._characterSelectWidget = frontend::CharacterCell();
  mm.CharacterUnlockedCelebration = frontend::UnlockCelebration();
  mm._shareScreen = frontend::ShareScreenTemplate();
  mm.musicSource = sm.BGMsource;

  // The menu's canvas first: controls of the same name (the sound switch) are found by name
  // on the menu before the pause menu.
  GameObject& menuCanvas = scene.CreateObject("menuUI");
  menuCanvas.AddComponent<Canvas>().SetSortingOrder(kMenuCanvasOrder);
  frontend::BuildMenuPanels(menuCanvas, mm, sm, lm);
  if (GameObject* store = scene.Find("storePanel"))
    frontend::BuildShopQuestions(menuCanvas, mm, Ref<CanvasGroup>(store->GetComponent<CanvasGroup>()));

  GameObject& runCanvas = scene.CreateObject("ingameUI");
  runCanvas.AddComponent<Canvas>().SetSortingOrder(kRunCanvasOrder);
  frontend::BuildRunPanels(runCanvas, mm, lm, pc, sm);

  lm.menuScript = mm.LinkForRun();
  return mm;
}
