#pragma once
// ServiceButtons: the menu's buttons that go to the outside services: the screenshot share,
// the platform's leaderboard and the web links (the maker's three social pages by name, any
// other value as a link itself). A missing service is logged; a link no browser opens is
// told to the player with its address.
#include <string>

#include "menus/MenuServices.h"

class ServiceButtons {
 public:
  explicit ServiceButtons(const MenuServices& services) : services_(services) {}

  void ShareScreenShot();
  void ShowGameCenter();
  void GoToWebsite(const std::string& website);
  // The alert for a link nothing opened.
  static std::string LinkNotOpened(const std::string& address);

 private:
  const MenuServices& services_;
};
