#pragma once
// Event<Args...>: a multicast callback held in a field (the design's events). Handlers are
// added and removed by the token Add returns; raising calls a copy of the list, so a handler
// may remove itself or others while it runs.
//
//   Event<> didPause;
//   auto token = didPause.Add([this] { Pause(); });
//   didPause.Raise();
//   didPause.Remove(token);
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace sky {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = long;

  Token Add(Handler h) {
    handlers_.push_back({++next_, std::move(h)});
    return next_;
  }
  void Remove(Token t) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [&](const auto& e) { return e.first == t; }),
                    handlers_.end());
  }
  void Clear() { handlers_.clear(); }
  bool hasSubscribers() const { return !handlers_.empty(); }
  int count() const { return int(handlers_.size()); }
  // Calls every handler added before the call, in the order they were added.
  void Raise(Args... args) const {
    auto copy = handlers_;
    for (auto& [token, h] : copy)
      if (Contains(token)) h(args...);
  }

 private:
  bool Contains(Token t) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [&](const auto& e) { return e.first == t; });
  }
  std::vector<std::pair<Token, Handler>> handlers_;
  Token next_ = 0;
};

}  // namespace sky
