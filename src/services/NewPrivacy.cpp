#include "services/NewPrivacy.h"

#include "menus/MenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/ProductConfig.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"
#include "services/AnalyticsManager.h"

namespace {
void SendIfAnalytics(sky::Scene& scene, const std::string& event) {
  if (auto* analytics = scene.FindObjectOfType<AnalyticsManager>()) analytics->SendAnalyticsEvent(event);
}
}  // namespace

void NewPrivacy::Consent() {
  SendIfAnalytics(gameObject().scene(), "Consented");
  sky::Prefs::SetInt(PrefKeys::kConsent, 1);
  Destroy(gameObject());
}

void NewPrivacy::Skip() {
  // The privacy page stays in the menu: the panel promises the choice can be changed there.
  sky::Prefs::SetInt(PrefKeys::kConsent, 0);
  sky::Prefs::SetInt(PrefKeys::kAgeEntered, 1);
  // The age gate sent consent for this adult a moment ago: declining takes it back at once,
  // not only from the next launch on.
  sky::Services::advertising().SetMetaData("gdpr", "consent", "false");
  Destroy(gameObject());
}

void NewPrivacy::MoreInfo() {
  SendIfAnalytics(gameObject().scene(), "Privacy Website");
  // The menu's link opener takes the policy's address as it is.
  const std::string policy = sky::ProductConfig::String("privacyPolicy");
  sky::GameObject* menu = gameObject().scene().Find("menuManager");
  if (MenuManager* m = menu ? menu->GetComponent<MenuManager>() : nullptr)
    m->GoToWebsite(policy);
  else
    (void)sky::Services::links().Open(policy);
}
