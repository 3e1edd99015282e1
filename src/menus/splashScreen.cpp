/*
 * Saves the respawn counter at launch, then lets a coroutine wait and load the game scene.
 */
#include "menus/splashScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"

using namespace sky;

void splashScreen::Start() {
  Prefs::SetInt(PrefKeys::kRespawnCounter, 3);
  StartCoroutine("Open", Open());
}

Coroutine splashScreen::Open() {
  co_await WaitForSeconds(wait);
  gameObject().scene().LoadScene("levelScene");
}
