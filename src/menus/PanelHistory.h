#pragma once
// PanelHistory: the short list of panels "back" returns through, oldest first. A completed
// forward fade records the panel it left; a back fade takes the last entry at once and makes
// the fade that follows record nothing. After each completed fade the oldest entry goes once
// the list holds `historyStackCount`, so at most three are kept.
//
// The entries are the menu manager's `historyStack` (the dump and the tests read them there);
// this class keeps the rules.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/CanvasGroup.h"

class PanelHistory {
 public:
  using Entries = std::vector<sky::Ref<sky::CanvasGroup>>;
  explicit PanelHistory(Entries& entries) : entries_(entries) {}

  // The panel "back" goes to: the last entry, taken off the list; nothing when the list is
  // empty. Either way the next completed fade records nothing.
  std::optional<sky::Ref<sky::CanvasGroup>> TakeBack();
  // A fade has ended, leaving `left` (which may be empty): records it unless the fade went
  // back, trims the list to its limit and records again from the next fade on.
  void Left(const sky::Ref<sky::CanvasGroup>& left);
  // The entries' object names, comma-separated ("" for none), for the dump.
  std::string Names() const;

 private:
  Entries& entries_;
  int historyStackCount = 4;
  bool shouldAddToHistory = true;
};
