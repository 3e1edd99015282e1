#pragma once
// NativePlugin: the maker's phone plug-in, reached as on Android through static methods of its
// classes ("com.quokka.simpleplugin.Alerts"...). The current activity (and, where a method
// takes one, the application context) come first on the phone; here the caller passes only
// the arguments after them. Every call is fire-and-forget. Reached through Services::plugin().
#include <string>
#include <vector>

namespace sky {

class NativePlugin {
 public:
  // What the desktop passes where the phone passes the application context (ShowAlert).
  static constexpr const char* kApplicationContext = "applicationContext";

  virtual ~NativePlugin() = default;
  // Calls `method` of `className` with these arguments (after the activity).
  virtual void CallStatic(const std::string& className, const std::string& method,
                          const std::vector<std::string>& args) = 0;
};

}  // namespace sky
