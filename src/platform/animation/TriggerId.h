#pragma once
// TriggerId: an animator trigger's name resolved once, at compile time, to a 32-bit id (the
// same hash as StateId). Code declares the triggers it raises as constants and raises them by
// id, so setting a trigger compares integers instead of names:
//
//   inline constexpr sky::TriggerId Shoot{"shoot"};
//   anim->SetTrigger(Shoot);
//
// The controller refuses a second trigger whose name has the same id (AnimatorController.h).
#include <cstdint>
#include <string_view>

#include "platform/animation/StateId.h"

namespace sky {

class TriggerId {
 public:
  constexpr explicit TriggerId(std::string_view name) : name_(name), id_(StateId::Hash(name)) {}

  constexpr std::string_view name() const { return name_; }
  constexpr std::uint32_t id() const { return id_; }
  friend constexpr bool operator==(TriggerId a, TriggerId b) { return a.id_ == b.id_; }

 private:
  std::string_view name_;
  std::uint32_t id_;
};

}  // namespace sky
