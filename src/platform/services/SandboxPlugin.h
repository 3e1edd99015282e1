#pragma once
// SandboxPlugin: the desktop's stand-in for the maker's phone plug-in. Every call is appended
// to plugin-calls.jsonl in the data folder as {"class": C, "method": M, "args": [...],
// "frame": F}, then its desktop equivalent acts:
//
//   Alerts.ShowAlert(context, message)                 an in-game alert dialog ("AlertOk")
//   Alerts.DismissAlert(context, message)              closes the oldest alert of that text
//   SocialFunctions.VisitSocialNetwork(link)           the link opener
//   SocialFunctions.DownloadGame / RateUs(app, web)    the link opener, with the web link
//   SocialFunctions.ShareGame(imagePath, message)      the message on the clipboard, and an
//   SocialFunctions.SimpleSocialPost(message)          alert saying it was shared
//
// Any other call is recorded only. Alerts queue up: the dialog shows the oldest until it is
// dismissed.
#include <deque>
#include <string>
#include <vector>

#include "platform/services/Clipboard.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/NativePlugin.h"

namespace sky {

class SandboxPlugin : public NativePlugin {
 public:
  static constexpr const char* kCallsFile = "plugin-calls.jsonl";
  // The first line of the notice a share shows; the shared message follows it.
  static constexpr const char* kSharedNotice = "Shared! Copied to the clipboard:";

  // Links and the clipboard are the desktop's own (not owned; they outlive the plug-in).
  SandboxPlugin(const std::string& dataDir, LinkOpener& links, Clipboard& clipboard);

  void CallStatic(const std::string& className, const std::string& method,
                  const std::vector<std::string>& args) override;

  // --- The alert dialog ---
  bool hasAlert() const { return !alerts_.empty(); }
  // The alert on show ("" when none).
  const std::string& currentAlert() const;
  // Closes the alert on show ("AlertOk"); the next queued one follows.
  void DismissAlert();

  // Every call made, as "Class.Method", in order.
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  void Act(const std::string& method, const std::vector<std::string>& args);

  std::string dataDir_;
  LinkOpener& links_;
  Clipboard& clipboard_;
  std::deque<std::string> alerts_;
  std::vector<std::string> calls_;
};

}  // namespace sky
