#pragma once
// AgeGateManager: the age gate shown on the first launch. Two digit wheels ("AgeTensUp",
// "AgeTensDown", "AgeOnesUp", "AgeOnesDown") and "AgeConfirm" enter the age; from it follow
// the advertising consent, the ordinary or child-directed advertising id, and the two age
// events (sent once per install). Adults are then offered the consent panel. On later launches
// the gate starts the adverts from the saved age and saved consent and removes itself before
// its first frame is drawn.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

class MenuManager;
class AnalyticsManager;

class AgeGateManager : public sky::Component {
 public:
  static constexpr int AgeOfConsent = 16;  // every test is "age > 15" or "age < 16"
  static constexpr const char* kNeedAnAge = "Set your age with the arrows";

  std::string _adsId_Ios_Coppa;
  std::string _adsId_Ios;
  std::string _adsId_Android_Coppa;
  std::string _adsId_Android;
  bool _adsTestMode = false;
  sky::Ref<sky::Text> _ageTensText, _ageOnesText;
  sky::Ref<sky::Text> _ageHint;  // says why an age of 00 is not taken
  sky::Ref<MenuManager> _menuManager;
  sky::Ref<AnalyticsManager> _analyticsManager;
  sky::Ref<sky::GameObject> _secondPrivPanel;  // the privacy page's entry: hidden for children only

  // The advertising ids and test mode from the product configuration.
  AgeGateManager();

  void Start() override;

  // Step one digit with wrap-around (9 -> 0, 0 -> 9) and redraw it.
  void IncrementAgeTens();
  void DecrementAgeTens();
  void IncrementAgeOnes();
  void DecrementAgeOnes();
  // Accepts the entered age (0 is refused: the panel stays).
  void SetAge();
  // Saves consent and "gdprSet", sends the consent metadata, starts the adverts by platform and
  // sends the two age events once per install. Used on the first confirmation of the age.
  void InitializeAdsAndAnalytics(int age);

  int ageTens() const { return _ageTens; }
  int ageOnes() const { return _ageOnes; }
  void WriteState(sky::StateWriter& out) const override;

 private:
  // Starts the adverts at a later launch from the saved consent (the player's own choice).
  void ResumeAds(int age);
  // The two age events, unless this install has sent them.
  void SendAgeEventsOnce(int age);
  // An adult is offered the consent panel by the menu manager.
  void OfferConsent();
  // Initialises the advertising service with the id for this age, on iPhone and Android only.
  void StartAdvertising(int age);
  void Redraw();
  int _ageTens = 0, _ageOnes = 0;
};
