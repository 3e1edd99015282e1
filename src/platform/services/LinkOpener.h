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

 private:
  bool headless_;
  std::vector<std::string> opened_;
};

}  // namespace sky
