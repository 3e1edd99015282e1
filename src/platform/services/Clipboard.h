#pragma once
// Clipboard: the text a share puts on the desktop's clipboard. With a window the system's
// clipboard is set as well; headless (or when the system refuses) only this copy holds it.
#include <string>

namespace sky {

class Clipboard {
 public:
  explicit Clipboard(bool headless) : headless_(headless) {}
  void Set(const std::string& text);
  // The text last set ("" before the first).
  const std::string& text() const { return text_; }

 private:
  bool headless_;
  std::string text_;
};

}  // namespace sky
