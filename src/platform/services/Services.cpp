#include "platform/services/Services.h"

#include <memory>

#include "platform/core/FrameHooks.h"
#include "platform/services/Deliveries.h"
#include "platform/services/SandboxAdvertising.h"
#include "platform/services/SandboxAnalytics.h"
#include "platform/services/SandboxPlugin.h"
#include "platform/services/SandboxSocial.h"
#include "platform/services/SandboxStore.h"

namespace sky {
namespace {

// One set of back-ends with its own queue of answers: replacing the set drops every answer
// still queued, so none reaches a back-end that is gone.
struct Set {
  SandboxOptions options;
  std::string dataDir;
  Deliveries deliveries;
  LinkOpener links;
  Clipboard clipboard;
  SandboxStore store;
  SandboxAdvertising ads;
  SandboxSocial social;
  SandboxPlugin plugin;
  SandboxAnalytics analytics;

  Set(const SandboxOptions& o, const std::string& dir, bool headless)
      : options(o),
        dataDir(dir),
        links(headless),
        clipboard(headless),
        store(o, deliveries),
        ads(o, deliveries),
        social(o, deliveries, dir),
        plugin(dir, links, clipboard),
        analytics(dir) {}
};

int configured = 0;  // calls of Configure so far

std::unique_ptr<Set>& Current() {
  // The hook list first, so that it is torn down after the set whose queue it holds.
  static const int hooksFirst = FrameHooks::count();
  (void)hooksFirst;
  static std::unique_ptr<Set> set;
  return set;
}

Set& Get() {
  auto& set = Current();
  if (!set) set = std::make_unique<Set>(SandboxOptions{}, std::string(), true);
  return *set;
}

}  // namespace

void Services::Configure(const SandboxOptions& options, const std::string& dataDir, bool headless) {
  Current().reset();
  Current() = std::make_unique<Set>(options, dataDir, headless);
  ++configured;
}

int Services::generation() { return configured; }

const SandboxOptions& Services::options() { return Get().options; }
RuntimePlatform Services::platform() { return Get().options.platform; }
const std::string& Services::dataDir() { return Get().dataDir; }

PurchasingService& Services::purchasing() { return Get().store; }
AdvertisingService& Services::advertising() { return Get().ads; }
SocialService& Services::social() { return Get().social; }
NativePlugin& Services::plugin() { return Get().plugin; }
AnalyticsService& Services::analytics() { return Get().analytics; }
LinkOpener& Services::links() { return Get().links; }
Clipboard& Services::clipboard() { return Get().clipboard; }

SandboxStore& Services::sandboxStore() { return Get().store; }
SandboxAdvertising& Services::sandboxAdvertising() { return Get().ads; }
SandboxSocial& Services::sandboxSocial() { return Get().social; }
SandboxPlugin& Services::sandboxPlugin() { return Get().plugin; }
SandboxAnalytics& Services::sandboxAnalytics() { return Get().analytics; }

}  // namespace sky
