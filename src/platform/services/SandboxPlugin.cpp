/*
 * Records each plug-in call to the data file and in memory, then lets Act carry out a desktop
 * equivalent chosen by the method name alone. Alerts and share notices join one queue, whose front
 * is the alert on show.
 */
#include "platform/services/SandboxPlugin.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/DataFiles.h"

namespace sky {

SandboxPlugin::SandboxPlugin(const std::string& dataDir, LinkOpener& links, Clipboard& clipboard)
    : dataDir_(dataDir), links_(links), clipboard_(clipboard) {}

void SandboxPlugin::CallStatic(const std::string& className, const std::string& method,
                               const std::vector<std::string>& args) {
  nlohmann::ordered_json line = {{"class", className}, {"method", method}, {"args", args}, {"frame", Time::frameCount()}};
  DataFiles::AppendLine(dataDir_, kCallsFile, line.dump());
  // "com.quokka.simpleplugin.Alerts" is cut to "Alerts"; without a dot, npos + 1 wraps to 0 and
  // the whole name stays.
  calls_.push_back(className.substr(className.rfind('.') + 1) + "." + method);
  Act(method, args);
}

void SandboxPlugin::Act(const std::string& method, const std::vector<std::string>& args) {
  // A missing argument reads as empty, so a short call never indexes past the end.
  auto arg = [&](size_t i) { return i < args.size() ? args[i] : std::string(); };
  if (method == "ShowAlert") {
    alerts_.push_back(arg(1));
  } else if (method == "DismissAlert") {
    // Only the first match from the front goes; later alerts with the same text stay queued.
    const auto it = std::find(alerts_.begin(), alerts_.end(), arg(1));
    if (it != alerts_.end()) alerts_.erase(it);
  } else if (method == "VisitSocialNetwork") {
    links_.Open(arg(0));
  } else if (method == "DownloadGame" || method == "RateUs") {
    links_.Open(arg(1));  // the web link: the desktop has no store app
  } else if (method == "ShareGame" || method == "SimpleSocialPost") {
    const std::string message = method == "ShareGame" ? arg(1) : arg(0);
    clipboard_.Set(message);
    alerts_.push_back(std::string(kSharedNotice) + " " + message);
  } else {
    Log::Info("plugin call recorded only: " + method);
  }
}

const std::string& SandboxPlugin::currentAlert() const {
  // Static, so the returned reference outlives the call; a reference to a queued alert lasts only
  // until that alert is removed.
  static const std::string none;
  return alerts_.empty() ? none : alerts_.front();
}

void SandboxPlugin::DismissAlert() {
  if (!alerts_.empty()) alerts_.pop_front();
}

}  // namespace sky
