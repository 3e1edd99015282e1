#include "menus/ServiceButtons.h"

#include "platform/core/Log.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/ProductConfig.h"
#include "platform/services/Services.h"

using namespace sky;

void ServiceButtons::ShareScreenShot() {
  if (services_.shareTrophyRoom) services_.shareTrophyRoom();
  else Log::Info("no native services to share with");
  services_.Send("Share Screenshot");
}

void ServiceButtons::ShowGameCenter() {
  if (services_.gameCenterShow) services_.gameCenterShow();
  else Log::Info("no native services for the leaderboard");
}

void ServiceButtons::GoToWebsite(const std::string& website) {
  // The maker's three pages are product configuration; any other value is a link itself.
  const bool social = website == "facebook" || website == "twitter" || website == "instagram";
  const std::string link = social ? ProductConfig::String("social." + website) : website;
  if (Services::links().Open(link)) return;
  // Nothing opened it (no browser): the player is told, with the address to type elsewhere.
  const size_t scheme = link.find("://");
  const std::string address = scheme == std::string::npos ? link : link.substr(scheme + 3);
  if (services_.showAlert) services_.showAlert(LinkNotOpened(address));
}

std::string ServiceButtons::LinkNotOpened(const std::string& address) {
  return "No browser could open the page. It is at " + address;
}
