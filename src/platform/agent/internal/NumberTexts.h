#pragma once
// NumberTexts: the agent line's number texts, kept by the numbers' bits.
#include <array>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace sky {

// Numbers as the line prints them, kept by their bits: most numbers of a view (the floors'
// boxes and bases, the walls) come again from line to line, and finding one costs a few loads
// where printing it costs the shortest round-trip search. Bounded: a slot holds the last
// number that fell into it.
class NumberTexts {
 public:
  // The text of `v` (finite) as nlohmann::json prints a double.
  std::string_view Of(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Slot& slot = slots_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits)];
    if (slot.length == 0 || slot.bits != bits) {
      char digits[64];
      const char* end = nlohmann::detail::to_chars(digits, digits + sizeof digits, v);
      const size_t length = size_t(end - digits);
      if (length > sizeof slot.text) {  // never for the line's numbers; printed each time then
        spill_.assign(digits, length);
        return spill_;
      }
      slot.bits = bits;
      slot.length = static_cast<std::uint8_t>(length);
      std::memcpy(slot.text, digits, length);
    }
    return {slot.text, slot.length};
  }

 private:
  static constexpr int kSlotBits = 12;
  struct Slot {
    std::uint64_t bits = 0;
    std::uint8_t length = 0;  // 0: empty
    char text[27] = {};
  };
  std::array<Slot, size_t(1) << kSlotBits> slots_{};
  std::string spill_;
};

}  // namespace sky
