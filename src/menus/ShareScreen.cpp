/*
 * Fills the share picture once in Start, from the saved best score and skin, and then reacts to
 * its buttons. ShareScreenShot hides the buttons through a coroutine before it calls the share
 * service, and they return after a wait or when the app regains focus.
 */
#include "menus/ShareScreen.h"

#include "menus/MenuManager.h"
#include "menus/SkinSet.h"
#include "platform/core/Scene.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"

using namespace sky;

void ShareScreen::Start() {
  // Without a menu manager services_ keeps its empty functions, which ShareScreenShot checks
  // before calling.
  if (GameObject* o = gameObject().scene().Find("menuManager"))
    if (MenuManager* menu = o->GetComponent<MenuManager>()) services_ = menu->services;
  if (_highScoreShareText) _highScoreShareText->text = std::to_string(Prefs::GetInt(PrefKeys::kHighscore, 0));
  skinData = SkinSet::LoadOrDefault(Prefs::GetString(PrefKeys::kSelectedSkin, PrefKeys::kDefaultSkin));
  if (int(skinData.size()) < SkinSet::kSpriteCount) return;
  // Eight slots share five sprites: slots 2 and 3, the two arms, both take sprite 2.
  for (int i = 0; i < 8; ++i)
    if (figure[size_t(i)]) figure[size_t(i)]->sprite = skinData[size_t(SkinSet::kSlotSprite[i])];
}

void ShareScreen::ShareScreenShot() {
  StartCoroutine("HideButtons", HideButtons());
  if (services_.shareTrophyRoom) services_.shareTrophyRoom();
  if (services_.sendEvent) services_.sendEvent("Share Screenshot");
}

Coroutine ShareScreen::HideButtons() {
  ShowButtons(false);
  co_await WaitForSeconds(0.4f);
  ShowButtons(true);
}

void ShareScreen::ShowButtons(bool shown) {
  if (_shareButton) _shareButton->SetActive(shown);
  if (_closeButton) _closeButton->SetActive(shown);
}

void ShareScreen::OnApplicationFocus(bool focus) {
  // Brings the buttons back on return to the app without waiting for HideButtons to finish.
  if (focus && gameObject().activeInHierarchy()) ShowButtons(true);
}

void ShareScreen::Close() { Destroy(gameObject()); }
