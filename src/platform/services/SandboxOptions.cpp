/*
 * Turns the option text into a SandboxOptions and back. Parse cuts the text at commas and each
 * item at its first '=', Apply finds the field for the key, and Pick matches the value against the
 * names that field allows. Errors travel back as texts, an empty optional meaning success, and the
 * first error ends the parse.
 */
#include "platform/services/SandboxOptions.h"

#include <array>
#include <set>
#include <utility>

#include "platform/core/TextParsing.h"

namespace sky {
namespace {

// What was given, in single quotes and escaped like every quoted text of the command line,
// so a line end or a megabyte in the argument still gives one short line.
std::string Shown(std::string_view given) {
  std::string shown = text::Quote(given);  // "given", or "giv"... when cut short
  // A shortened text has dots after its closing quote, so the last double quote is searched for
  // instead of taking the last character.
  const std::size_t close = shown.rfind('"');
  // A quote at position 0 would be the opening one, so there would be no closing quote to replace.
  if (close != std::string::npos && close > 0) {
    shown.front() = '\'';
    shown[close] = '\'';
  }
  return shown;
}

// Looks `value` up among `names` (in enum order); the error names every allowed value.
template <class E, size_t N>
std::optional<std::string> Pick(std::string_view key, std::string_view value,
                                const std::array<std::pair<const char*, E>, N>& names, E& out) {
  // Built up while searching, so when no name matches it already holds the full list for the
  // error, such as "success|failed|deferred|cancel".
  std::string allowed;
  for (const auto& [name, e] : names) {
    if (value == name) {
      out = e;
      return std::nullopt;
    }
    if (!allowed.empty()) allowed += '|';
    allowed += name;
  }
  return std::string(key) + " must be " + allowed + ", got " + Shown(value);
}

std::optional<std::string> Apply(std::string_view key, std::string_view value, SandboxOptions& o) {
  using S = SandboxOptions;
  if (key == "platform")
    return Pick(key, value,
                std::array<std::pair<const char*, RuntimePlatform>, 4>{{{"iphone", RuntimePlatform::IPhonePlayer},
                                                                         {"android", RuntimePlatform::Android},
                                                                         {"amazon", RuntimePlatform::Amazon},
                                                                         {"other", RuntimePlatform::Other}}},
                o.platform);
  if (key == "store")
    return Pick(key, value,
                std::array<std::pair<const char*, S::Store>, 4>{{{"success", S::Store::Success},
                                                                  {"failed", S::Store::Failed},
                                                                  {"deferred", S::Store::Deferred},
                                                                  {"cancel", S::Store::Cancel}}},
                o.store);
  if (key == "ad")
    return Pick(key, value,
                std::array<std::pair<const char*, S::Advert>, 3>{{{"finished", S::Advert::Finished},
                                                                   {"skipped", S::Advert::Skipped},
                                                                   {"failed", S::Advert::Failed}}},
                o.ad);
  // The on/off keys share one path: the key selects the flag to write, and null marks a key that
  // nothing above or here knows.
  bool* flag = key == "storeInit" ? &o.storeInitSucceeds
               : key == "ads"     ? &o.adsReady
               : key == "signin"  ? &o.signinSucceeds
                                  : nullptr;
  if (!flag) return "unknown key " + Shown(key) + " (platform, store, storeInit, ads, ad, signin)";
  // The words for on and off differ by key: ads takes ready or none, signin success or failure,
  // storeInit success or failed.
  const char* yes = key == "ads" ? "ready" : "success";
  const char* no = key == "ads" ? "none" : key == "signin" ? "failure" : "failed";
  return Pick(key, value, std::array<std::pair<const char*, bool>, 2>{{{yes, true}, {no, false}}}, *flag);
}

}  // namespace

std::optional<std::string> SandboxOptions::Parse(std::string_view text, SandboxOptions& out) {
  // Work goes on in a copy, so an error in a later item leaves `out` untouched even when earlier
  // items were good.
  SandboxOptions parsed = out;
  std::set<std::string, std::less<>> seen;
  size_t start = 0;
  // The end position itself is still visited, so an empty text or a trailing comma yields an empty
  // item and is refused: "store=failed," has 13 characters and the second round starts at 13.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    std::string_view item = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    size_t eq = item.find('=');
    // An item such as "=x" is refused here, while "store=" passes and is refused by Pick, which
    // finds no empty name.
    if (item.empty() || eq == std::string_view::npos || eq == 0)
      return "expected key=value, got " + Shown(item);
    std::string_view key = item.substr(0, eq);
    // A repeated key is an error even with the same value; otherwise the last one would silently
    // win.
    if (!seen.insert(std::string(key)).second) return "key " + Shown(key) + " given twice";
    if (auto error = Apply(key, item.substr(eq + 1), parsed)) return error;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  out = parsed;
  return std::nullopt;
}

std::string SandboxOptions::ToText() const {
  // Both tables are indexed by the enum's number, so they must follow the declaration order of
  // Store and Advert, and a new enumerator needs its entry here.
  static const char* const kStores[] = {"success", "failed", "deferred", "cancel"};
  static const char* const kAdverts[] = {"finished", "skipped", "failed"};
  return std::string("platform=") + PlatformName(platform) + ",store=" + kStores[int(store)] +
         ",storeInit=" + (storeInitSucceeds ? "success" : "failed") + ",ads=" + (adsReady ? "ready" : "none") +
         ",ad=" + kAdverts[int(ad)] + ",signin=" + (signinSucceeds ? "success" : "failure");
}

const char* PlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::IPhonePlayer: return "iphone";
    case RuntimePlatform::Android: return "android";
    case RuntimePlatform::Amazon: return "amazon";
    case RuntimePlatform::Other: return "other";
  }
  // Reached only by a value outside the enumerators.
  return "other";
}

}  // namespace sky
