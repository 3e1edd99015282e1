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

class levelManager;
class MenuManager;
class pcControl;
class soundManager;
struct ServiceObjects;

MenuManager& BuildFrontEnd(sky::Scene& scene, pcControl& pc, levelManager& lm, soundManager& sm);
// Hands the menu manager and the run manager the services built by BuildServices, and the
// age gate the menu manager (call it after both are built).
void WireFrontEndServices(MenuManager& mm, levelManager& lm, const ServiceObjects& services);
