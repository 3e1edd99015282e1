#pragma once
// NumberTexts: the agent line's number texts, kept by the numbers' bits.
#include <array>
#include <cmath>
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
      const size_t length = Print(digits, v);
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

  // `v` as nlohmann::json prints a double, into `out` (64 characters of room). The line rounds
  // every number to thousandths or ten-thousandths: such a number, k / 1000 or k / 10000 for a
  // whole k, prints as k's digits with the point put in and the trailing zeros dropped ("2.0"
  // for 2, "-0.0" for minus zero); that is the library's text for every |k| up to 2^30
  // thousandths and 2^29 ten-thousandths (compared one by one: the first ten-thousandths
  // where the library prints a longer text are past 6.5e8), and costs a few divisions where the
  // library's search costs hundreds of instructions. Other numbers go through the library's
  // printer.
  static size_t Print(char* out, double v) {
    struct Scale {
      double scale, most;
      int decimals;
    };
    for (const Scale s : {Scale{1000.0, 1073741824.0, 3}, Scale{10000.0, 536870912.0, 4}}) {
      const double k = std::nearbyint(v * s.scale);
      const double back = k / s.scale;
      if (std::fabs(k) <= s.most && std::memcmp(&back, &v, sizeof v) == 0) return Fixed(out, k, s.decimals);
    }
    return size_t(nlohmann::detail::to_chars(out, out + 64, v) - out);
  }

 private:
  // The whole number `k` (|k| <= 2^30) divided by 10^decimals, as fixed-point text.
  static size_t Fixed(char* out, double k, int decimals) {
    char* p = out;
    if (std::signbit(k)) *p++ = '-';
    const std::uint64_t n = std::uint64_t(std::fabs(k));
    const std::uint64_t scale = decimals == 3 ? 1000 : 10000;
    std::uint64_t whole = n / scale, part = n % scale;
    char digits[12];
    int count = 0;
    do {
      digits[count++] = char('0' + whole % 10);
      whole /= 10;
    } while (whole);
    while (count) *p++ = digits[--count];
    *p++ = '.';
    char fraction[4];
    for (int i = decimals - 1; i >= 0; --i) {
      fraction[i] = char('0' + part % 10);
      part /= 10;
    }
    int keep = decimals;
    while (keep > 1 && fraction[keep - 1] == '0') --keep;
    std::memcpy(p, fraction, size_t(keep));
    return size_t(p + keep - out);
  }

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
