#pragma once
// NameId: a name resolved once, at compile time, to a 32-bit id (FNV-1a of the name), typed by
// what it names, so a state id cannot be passed where a trigger id is wanted. StateId and
// TriggerId are its two kinds; the controller refuses a second name with the same id.
#include <cstdint>
#include <string_view>

namespace sky {

template <class Kind>
class NameId {
 public:
  constexpr explicit NameId(std::string_view name) : name_(name), id_(Hash(name)) {}

  constexpr std::string_view name() const { return name_; }
  constexpr std::uint32_t id() const { return id_; }
  friend constexpr bool operator==(NameId a, NameId b) { return a.id_ == b.id_; }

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
