#pragma once
// StateId: an animator state's name resolved once, at compile time, to a 32-bit id (FNV-1a of
// the name). Code declares the states it plays as constants and plays them by id, so playing
// or testing a state compares integers and a misspelt constant does not compile:
//
//   inline constexpr sky::StateId Run{"pc_NewRun"};
//   anim->Play(Run);
//   if (anim->IsInState(Run)) ...
//
// The controller refuses a second state whose name has the same id (Animator.h).
#include <cstdint>
#include <string_view>

namespace sky {

class StateId {
 public:
  constexpr explicit StateId(std::string_view name) : name_(name), id_(Hash(name)) {}

  constexpr std::string_view name() const { return name_; }
  constexpr std::uint32_t id() const { return id_; }
  friend constexpr bool operator==(StateId a, StateId b) { return a.id_ == b.id_; }

  static constexpr std::uint32_t Hash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
      h ^= static_cast<std::uint8_t>(c);
      h *= 16777619u;
    }
    return h;
  }

 private:
  std::string_view name_;
  std::uint32_t id_;
};

}  // namespace sky
