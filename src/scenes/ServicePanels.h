#pragma once
// The game scene's store and services: the scene objects of the service managers
// ("IAPmanager", "AdManager", "NativeApiManager", "AnalyticsManager"), the age gate panel, the
// first consent panel and the purchase celebration (templates the menu manager spawns), and
// the desktop's stand-ins for the services' own screens, drawn over everything:
//   the advert            full screen, a countdown, "AdSkip"
//   the purchase          "PurchaseConfirm" / "PurchaseCancel"
//   the alert dialog      the message, "AlertOk"
//   the leaderboard       the local best scores, "LeaderboardClose"
// Split by part: ServicePanels.cpp (the managers and the overlays), ServiceScreens.cpp (the
// age gate, the consent panel, the celebration).
#include "platform/core/Scene.h"
#include "platform/core/Template.h"

class IAPmanager;
class AdManager;
class nativeAPImanager;
class AnalyticsManager;
class AgeGateManager;

struct ServiceObjects {
  IAPmanager* store = nullptr;
  AdManager* adverts = nullptr;
  nativeAPImanager* native = nullptr;
  AnalyticsManager* analytics = nullptr;
  // Gone after its first frame once the age was entered on an earlier launch; not built at
  // all in a --play launch, which goes straight into a run (the gate asks at the next launch).
  AgeGateManager* ageGate = nullptr;
  sky::Template privacyCanvas;   // the first consent panel (the menu's _privacyCanvas)
  sky::Template iapCelebration;  // the purchase celebration (the menu's IapCelebration)
};

// Builds all of the above into `scene`. Call it after the front end is built: the coin store's
// "BuyGoldpack1".."BuyGoldpack3" and "RestoreButton" are bound to the store by name, and the
// age gate hides "privacyPolicyButton" for children.
ServiceObjects BuildServices(sky::Scene& scene);

namespace servicepanels {
// The age gate's panel with its manager, on a canvas of its own.
AgeGateManager& BuildAgeGate(sky::Scene& scene, AnalyticsManager& analytics);
sky::Template ConsentPanel();
sky::Template PurchaseCelebration();
}  // namespace servicepanels
