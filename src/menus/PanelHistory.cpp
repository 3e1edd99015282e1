/*
 * Keeps the back list; TakeBack clears a flag that the next Left reads and sets again, so one back
 * fade goes unrecorded.
 */
#include "menus/PanelHistory.h"

#include "platform/core/GameObject.h"

using namespace sky;

std::optional<Ref<CanvasGroup>> PanelHistory::TakeBack() {
  shouldAddToHistory = false;
  if (entries_.empty()) return std::nullopt;
  Ref<CanvasGroup> last = entries_.back();
  entries_.pop_back();
  return last;
}

void PanelHistory::Left(const Ref<CanvasGroup>& left) {
  if (left && shouldAddToHistory) entries_.push_back(left);
  // With the limit at 4, a fourth entry drops the first, leaving three.
  if (int(entries_.size()) >= historyStackCount) entries_.erase(entries_.begin());
  shouldAddToHistory = true;
}

std::string PanelHistory::Names() const {
  std::string names;
  for (const auto& g : entries_) names += (names.empty() ? "" : ",") + (g ? g->gameObject().name() : "");
  return names;
}
