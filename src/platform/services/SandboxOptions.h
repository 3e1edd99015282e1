#pragma once
// SandboxOptions: how the desktop's stand-ins for the outside services answer, as given by
// `--sandbox key=value,...` (each key at most once; unknown keys and values are errors):
//
//   platform  = iphone | android | amazon | other   the phone the build pretends to be (android)
//   store     = success | failed | deferred | cancel  the answer to a confirmed purchase (success)
//   storeInit = success | failed                   the store's initialisation (success)
//   ads       = ready | none                       whether adverts become ready (ready)
//   ad        = finished | skipped | failed        how a showing ends when its countdown runs
//                                                  out (finished); "AdSkip" always skips
//   signin    = success | failure                  the social service's sign-in (success)
#include <optional>
#include <string>
#include <string_view>

namespace sky {

enum class RuntimePlatform { IPhonePlayer, Android, Amazon, Other };

struct SandboxOptions {
  enum class Store { Success, Failed, Deferred, Cancel };
  enum class Advert { Finished, Skipped, Failed };

  RuntimePlatform platform = RuntimePlatform::Android;
  Store store = Store::Success;
  bool storeInitSucceeds = true;
  bool adsReady = true;
  Advert ad = Advert::Finished;
  bool signinSucceeds = true;

  // Parses "key=value,key=value" into `out` (keys not named keep their value). Returns the
  // error text ("unknown key 'x'", "store must be success|failed|deferred|cancel, got 'y'")
  // or nothing.
  static std::optional<std::string> Parse(std::string_view text, SandboxOptions& out);
  // Every key with its value, in the form Parse reads ("platform=android,store=success,...").
  std::string ToText() const;
  bool operator==(const SandboxOptions&) const = default;
};

// "iphone", "android", "amazon", "other".
const char* PlatformName(RuntimePlatform platform);

}  // namespace sky
