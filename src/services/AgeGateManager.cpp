#include "services/AgeGateManager.h"

#include "menus/MenuManager.h"
#include "platform/core/StateWriter.h"
#include "platform/services/AdvertisingService.h"
#include "platform/services/ProductConfig.h"
#include "platform/services/Services.h"
#include "platform/storage/Prefs.h"
#include "run/PrefKeys.h"
#include "services/AnalyticsManager.h"

using sky::Prefs;

namespace {
void SendConsent(bool consent) { sky::Services::advertising().SetMetaData("gdpr", "consent", consent ? "true" : "false"); }
// Adding 10 first keeps the remainder non-negative: -1 gives 9 % 10 = 9, and 10 gives 20 % 10 = 0.
int Wrap(int digit) { return (digit + 10) % 10; }
}  // namespace

AgeGateManager::AgeGateManager()
    : _adsId_Ios_Coppa(sky::ProductConfig::String("ads.iosGameIdCoppa")),
      _adsId_Ios(sky::ProductConfig::String("ads.iosGameId")),
      _adsId_Android_Coppa(sky::ProductConfig::String("ads.androidGameIdCoppa")),
      _adsId_Android(sky::ProductConfig::String("ads.androidGameId")),
      _adsTestMode(sky::ProductConfig::Bool("ads.testMode")) {}

void AgeGateManager::Start() {
  if (Prefs::GetInt(PrefKeys::kAgeEntered, 0) == 1) {
    const int age = Prefs::GetInt(PrefKeys::kUserAge, 0);
    if (!sky::Services::advertising().isInitialized()) ResumeAds(age);
    // Children are never asked, so they have no choice to change; every player old enough to
    // be asked keeps the way to the privacy page, whatever they chose.
    if (age < AgeOfConsent && _secondPrivPanel) _secondPrivPanel->SetActive(false);
    Destroy(gameObject());
    return;
  }
  Redraw();
}

void AgeGateManager::IncrementAgeTens() {
  _ageTens = Wrap(_ageTens + 1);
  Redraw();
}
void AgeGateManager::DecrementAgeTens() {
  _ageTens = Wrap(_ageTens - 1);
  Redraw();
}
void AgeGateManager::IncrementAgeOnes() {
  _ageOnes = Wrap(_ageOnes + 1);
  Redraw();
}
void AgeGateManager::DecrementAgeOnes() {
  _ageOnes = Wrap(_ageOnes - 1);
  Redraw();
}

void AgeGateManager::Redraw() {
  if (_ageTensText) _ageTensText->text = std::to_string(_ageTens);
  if (_ageOnesText) _ageOnesText->text = std::to_string(_ageOnes);
}

void AgeGateManager::SetAge() {
  const int age = _ageTens * 10 + _ageOnes;
  if (age == 0) {
    // Refused, but never silently: the panel says what it needs.
    if (_ageHint) _ageHint->text = kNeedAnAge;
    return;
  }
  Prefs::SetInt(PrefKeys::kAgeEntered, 1);
  Prefs::SetInt(PrefKeys::kUserAge, age > 15 ? age : 0);
  InitializeAdsAndAnalytics(age);
  if (age > 15)
    OfferConsent();
  else if (_secondPrivPanel)
    _secondPrivPanel->SetActive(false);
  Destroy(gameObject());
}

void AgeGateManager::InitializeAdsAndAnalytics(int age) {
  Prefs::SetInt(PrefKeys::kConsent, age > 15 ? 1 : 0);
  Prefs::SetInt(PrefKeys::kGdprSet, 1);
  // The consent metadata goes out before StartAdvertising, so the service has it by the time it
  // initialises.
  SendConsent(age >= AgeOfConsent);
  StartAdvertising(age);
  SendAgeEventsOnce(age);
}

void AgeGateManager::SendAgeEventsOnce(int age) {
  // Without a sender the events are not marked as sent: a later launch sends them.
  if (Prefs::GetInt(PrefKeys::kAgeAnalytics, 0) != 0 || !_analyticsManager) return;
  _analyticsManager->SendAgeAnalyticsEvent("Age Gate Passed", 1);
  // A child's real age is not sent: 12 is reported as 0, while 34 is reported as 34.
  _analyticsManager->SendAgeAnalyticsEvent("User Age", age < AgeOfConsent ? 0 : age);
  Prefs::SetInt(PrefKeys::kAgeAnalytics, 1);
}

// A later launch: the adverts start with what the player chose (the consent panel or the
// privacy page may have withdrawn it), never with consent given back behind their back.
void AgeGateManager::ResumeAds(int age) {
  Prefs::SetInt(PrefKeys::kGdprSet, 1);
  // Both conditions must hold: a saved age of 30 with consent 0 sends "false". The advertising id
  // still follows the age alone, so that player keeps the ordinary one.
  SendConsent(age >= AgeOfConsent && Prefs::GetInt(PrefKeys::kConsent, 0) == 1);
  StartAdvertising(age);
  SendAgeEventsOnce(age);
}

void AgeGateManager::OfferConsent() {
  if (_menuManager) _menuManager->FirstPrivacyPanel();
}

void AgeGateManager::StartAdvertising(int age) {
  const bool adult = age >= AgeOfConsent;
  // Amazon devices share the Android ids. On any other platform the service is never initialised
  // from here.
  switch (sky::Services::platform()) {
    case sky::RuntimePlatform::IPhonePlayer:
      sky::Services::advertising().Initialize(adult ? _adsId_Ios : _adsId_Ios_Coppa, _adsTestMode);
      break;
    case sky::RuntimePlatform::Android:
    case sky::RuntimePlatform::Amazon:
      sky::Services::advertising().Initialize(adult ? _adsId_Android : _adsId_Android_Coppa, _adsTestMode);
      break;
    case sky::RuntimePlatform::Other:
      break;
  }
}

void AgeGateManager::WriteState(sky::StateWriter& out) const {
  out.Field("_ageTens", _ageTens);
  out.Field("_ageOnes", _ageOnes);
  out.Field("_adsTestMode", _adsTestMode);
  out.Field("_adsId_Android", _adsId_Android);
  out.Field("_adsId_Android_Coppa", _adsId_Android_Coppa);
  out.Field("_adsId_Ios", _adsId_Ios);
  out.Field("_adsId_Ios_Coppa", _adsId_Ios_Coppa);
}
