#pragma once
// The game scene's front end: the main menu and its panels (character shop, coin store,
// privacy page), the in-game UI, the pause menu, the game-over panel with its revive offer,
// the share screen, the unlock celebration and the transition overlay, with the menu manager
// that runs them. Split by part:
//   FrontEnd.cpp          the menu manager and the wiring between the managers
//   FrontEndMenu.cpp      the main menu, the shop, the coin store, the privacy page
//   FrontEndRun.cpp       the in-game UI, the pause menu, the game-over panel
//   FrontEndOverlays.cpp  the shop's cell, the celebration, the share screen, the overlay
//   FrontEndServices.cpp  the menu's and the run's calls into the services
#include "platform/core/Scene.h"
#include "run/VideoAdLink.h"

class levelManager;
class MenuManager;
class pcControl;
class soundManager;
struct ServiceObjects;

MenuManager& BuildFrontEnd(sky::Scene& scene, pcControl& pc, levelManager& lm, soundManager& sm);
// Hands the menu manager the services built by BuildServices, and the age gate the menu
// manager (call it after both are built).
void WireFrontEndServices(MenuManager& mm, const ServiceObjects& services);
// The rewarded video as the menu and the run reach it: each call goes to the live advertising
// manager at the moment it is made.
VideoAdLink VideoAdverts();
// The one place that links the run to what sits above it (levelManager::frontEnd): the menu
// manager, the rewarded video, the player's respawn and the native services' reports. Call it
// once the front end and the services are built.
void LinkRunToFrontEnd(levelManager& lm, MenuManager& mm, pcControl& pc, const ServiceObjects& services);
