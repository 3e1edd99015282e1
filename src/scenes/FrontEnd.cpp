#include "scenes/FrontEnd.h"

#include <algorithm>
#include <string>

#include "menus/MenuManager.h"
#include "menus/transistionCanvas.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Canvas.h"
#include "player/pcControl.h"
#include "presentation/SfxLibrary.h"
#include "presentation/soundManager.h"
#include "run/levelManager.h"
#include "scenes/CharacterAssets.h"
#include "scenes/FrontEndParts.h"

using namespace sky;

namespace {
constexpr int kRunCanvasOrder = 10;   // the in-game UI, the pause menu, the game-over panel
constexpr int kMenuCanvasOrder = 20;  // the menu's panels, over the run's
// A music loop by its clip name; the scene's own loop while the library has no such clip.
std::shared_ptr<const AudioClip> Music(const std::string& name, const Ref<AudioSource>& fallback) {
  // The scene's source already holds the menu loop: share it rather than build it again.
  if (fallback && fallback->clip && fallback->clip->name() == name) return fallback->clip;
  const auto& names = SfxLibrary::Names();
  if (std::find(names.begin(), names.end(), name) != names.end())
    return AudioClip::FromSamples(name, SfxLibrary::Make(name));
  return fallback ? fallback->clip : nullptr;
}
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
  mm.musicMenu = Music("musicMenu", sm.BGMsource);
  mm.musicRun = Music("musicRun", sm.BGMsource);

  // The menu's canvas first: controls of the same name (the sound switch) are found by name
  // on the menu before the pause menu.
  GameObject& menuCanvas = scene.CreateObject("menuUI");
  menuCanvas.AddComponent<Canvas>().SetSortingOrder(kMenuCanvasOrder);
  frontend::BuildMenuPanels(menuCanvas, mm, sm, lm);

  GameObject& runCanvas = scene.CreateObject("ingameUI");
  runCanvas.AddComponent<Canvas>().SetSortingOrder(kRunCanvasOrder);
  frontend::BuildRunPanels(runCanvas, mm, lm, pc, sm);

  lm.menuScript = mm.LinkForRun();
  return mm;
}
