#pragma once
// LinkOpener: opens a web link with the desktop's own opener (the default browser). In a
// headless run nothing is opened: the link is only recorded (opened()).
#include <string>
#include <vector>

namespace sky {

class LinkOpener {
 public:
  explicit LinkOpener(bool headless) : headless_(headless) {}
  // Records the link and, with a window, hands it to the system; false when the system refused.
  bool Open(const std::string& link);
  // Every link asked for, in order.
  const std::vector<std::string>& opened() const { return opened_; }
  // As a desktop without a browser: every later Open is refused (false), headless too.
  void SetNoBrowser(bool none) { noBrowser_ = none; }

 private:
  bool headless_;
  bool noBrowser_ = false;
  std::vector<std::string> opened_;
};

}  // namespace sky
