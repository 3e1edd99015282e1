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

namespace sky {

// Boxes as the line prints them ("[x0,y0,x1,y1]"), kept by the bits of their four floats: a
// thing that did not move since the last line finds its box's text in a few loads, where
// printing it costs four roundings and four numbers. Bounded like NumberTexts.
class BoxTexts {
 public:
  static constexpr size_t kText = 63;
  // The text of the box `v`; `print(char* out)` writes it when it is not kept (at most
  // 4 * 32 + 8 characters) and returns its length.
  template <class Print>
  std::string_view Of(const float (&v)[4], Print print) {
    std::uint64_t bits[2];
    std::memcpy(bits, v, sizeof bits);
    const std::uint64_t mixed = bits[0] * 0x9E3779B97F4A7C15ull ^ bits[1] * 0xC2B2AE3D27D4EB4Full;
    Slot& slot = slots_[(mixed ^ (mixed >> 29)) * 0xBF58476D1CE4E5B9ull >> (64 - kSlotBits)];
    if (slot.length != 0 && std::memcmp(slot.bits, bits, sizeof bits) == 0) return {slot.text, slot.length};
    const size_t length = print(scratch_);
    if (length > kText) return {scratch_, length};  // not kept, as it would not fit
    std::memcpy(slot.bits, bits, sizeof bits);
    slot.length = static_cast<std::uint8_t>(length);
    std::memcpy(slot.text, scratch_, length);
    return {slot.text, slot.length};
  }

 private:
  static constexpr int kSlotBits = 10;
  struct Slot {
    std::uint64_t bits[2] = {};
    std::uint8_t length = 0;  // 0: empty
    char text[kText] = {};
  };
  std::array<Slot, size_t(1) << kSlotBits> slots_{};
  char scratch_[4 * 32 + 8] = {};
};

}  // namespace sky
