#pragma once
// Services: where the game reaches the outside services: the store, the adverts, the social
// gaming service, the maker's plug-in and analytics, and the platform the build runs as. On
// the desktop each is a sandbox back-end of our own (Sandbox*), answering as SandboxOptions
// says, later and on the main thread as the real services do (see Deliveries).
//
// The app configures them once before the first scene (Configure); tests call Configure
// again for a fresh set. Until then a default sandbox with no data folder answers, so a call
// never crashes. The services live for the whole process, across scene loads.
//
// This is the design's service locator, and global for the same reason: the outside services
// are the device's, one of each per process, and their answers arrive later with no caller in
// hand. Configure is the one place that replaces them.
//
//   sky::Services::advertising().IsReady("rewardedVideo");
//   sky::Services::plugin().CallStatic("com.quokka.simpleplugin.Alerts", "ShowAlert", {ctx, msg});
#include <string>

#include "platform/services/SandboxOptions.h"

namespace sky {

class PurchasingService;
class AdvertisingService;
class SocialService;
class NativePlugin;
class AnalyticsService;
class SandboxStore;
class SandboxAdvertising;
class SandboxSocial;
class SandboxPlugin;
class SandboxAnalytics;
class LinkOpener;
class Clipboard;

class Services {
 public:
  // Replaces every back-end by a fresh sandbox answering as `options` says, keeping its files
  // (plugin-calls.jsonl, analytics.jsonl, screenshots, the social table) in `dataDir` ("" =
  // nothing is written; the social table is kept in memory). `headless`: links are recorded,
  // never opened, and the clipboard is the sandbox's own.
  static void Configure(const SandboxOptions& options, const std::string& dataDir, bool headless);

  // Counts the calls of Configure: what a caller kept from an earlier set (a store controller)
  // is stale once this has changed.
  static int generation();

  static const SandboxOptions& options();
  static RuntimePlatform platform();
  // The data folder given to Configure ("" when none).
  static const std::string& dataDir();

  static PurchasingService& purchasing();
  static AdvertisingService& advertising();
  static SocialService& social();
  static NativePlugin& plugin();
  static AnalyticsService& analytics();
  // The desktop's link opener and clipboard (the plug-in's equivalents use the same ones).
  static LinkOpener& links();
  static Clipboard& clipboard();

  // The sandbox back-ends themselves, for the in-game overlays that stand in for the
  // services' own screens (purchase confirmation, advert, alert, leaderboard) and for tests.
  static SandboxStore& sandboxStore();
  static SandboxAdvertising& sandboxAdvertising();
  static SandboxSocial& sandboxSocial();
  static SandboxPlugin& sandboxPlugin();
  static SandboxAnalytics& sandboxAnalytics();
};

}  // namespace sky
