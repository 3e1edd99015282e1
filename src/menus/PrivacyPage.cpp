/*
 * Keeps consent as a saved 0 or 1 that decides which choices the page shows; both choice methods
 * write it and pass the same answer to the advertising service.
 */
#include "menus/PrivacyPage.h"

#include "menus/MenuPanels.h"
#include "platform/core/Component.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"

using namespace sky;

void PrivacyPage::FirstPrivacyPanel() {
  if (p_.firstPanel) Component::Instantiate(p_.firstPanel);
}

void PrivacyPage::PrivacyPolicy() {
  // A key never saved reads as 0, so a new player is offered agree.
  if (Prefs::GetInt(PrefKeys::kConsent, 0) == 1) {
    if (p_.agree) p_.agree->SetActive(false);
    if (p_.withdraw) p_.withdraw->SetActive(true);
    if (p_.back) p_.back->SetActive(true);
  } else {
    if (p_.agree) p_.agree->SetActive(true);
    if (p_.withdraw) p_.withdraw->SetActive(false);
  }
  panels_.FadeTo(p_.page);
}

void PrivacyPage::Consent() {
  // The page's buttons stay as they are until PrivacyPolicy runs again.
  Prefs::SetInt(PrefKeys::kConsent, 1);
  Services::advertising().SetMetaData("gdpr", "consent", "true");
}

void PrivacyPage::WithdrawConsent() {
  Prefs::SetInt(PrefKeys::kConsent, 0);
  Services::advertising().SetMetaData("gdpr", "consent", "false");
}
