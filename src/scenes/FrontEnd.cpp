#include "scenes/FrontEnd.h"

#include "menus/MenuManager.h"
#include "menus/transistionCanvas.h"
#include "platform/ui/Canvas.h"
#include "player/pcControl.h"
#include "presentation/soundManager.h"
#include "run/levelManager.h"
#include "scenes/CharacterAssets.h"
#include "scenes/FrontEndParts.h"
#include "scenes/ServicePanels.h"
#include "services/nativeAPImanager.h"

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
  return mm;
}

void LinkRunToFrontEnd(levelManager& lm, MenuManager& mm, pcControl& pc, const ServiceObjects& services) {
  FrontEndLink link = mm.LinkForRun();
  link.ads = VideoAdverts();
  // A revive, by coins or by video, ends the offer: its options go and the way on (the panel's
  // Menu and Again) shows; then the knight comes back.
  link.respawnPlayer = [p = Ref<pcControl>(pc), l = Ref<levelManager>(lm), offer = lm.respawnPopUp,
                        wayOn = lm.adCurrentlyNotAva] {
    if (l) l->UnRegisterForAdWatch();
    if (offer) offer->SetActive(false);
    if (wayOn) wayOn->SetActive(true);
    if (p) p->Respawn();
  };
  link.reportAchievement = [](const std::string& achievement, const std::string& ios) {
    return nativeAPImanager::instance && nativeAPImanager::instance->GetAchievement(achievement, ios);
  };
  // Every new best goes to the leaderboard as it is made.
  link.reportHighScore = [native = Ref<nativeAPImanager>(services.native)](int score) {
    if (native) native->GameCenter_ReportHighScore(score);
  };
  lm.frontEnd = std::move(link);
}
