#pragma once
// JsonLine: writes the agent line's compact JSON as text.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/agent/internal/LineText.h"
#include "platform/agent/internal/NumberTexts.h"

namespace sky {

// The line is written as text straight away, in compact JSON: numbers as the JSON library
// prints them (its shortest round-trip form, "1.0" for a whole double), strings escaped as it
// escapes them.
class JsonLine {
 public:
  explicit JsonLine(LineText& out) : out_(out) {}
  JsonLine& Raw(std::string_view text) {
    out_.append(text);
    return *this;
  }
  JsonLine& Raw(const LineText& text) { return Raw(text.view()); }
  // A piece of JSON known when the code is written (a key with its quotes and colon, a
  // bracket): copied as it stands.
  template <size_t N>
  JsonLine& Lit(const char (&text)[N]) {
    out_.append(text, N - 1);
    return *this;
  }
  JsonLine& Key(std::string_view key) {
    if (key.size() <= kShort && std::all_of(key.begin(), key.end(), Plain)) return Quoted(key, "\":");
    Str(key);
    out_.push_back(':');
    return *this;
  }
  JsonLine& Str(std::string_view text) {
    size_t plain = 0;  // the start of the run of characters that need no escape
    while (plain < text.size() && Plain(text[plain])) ++plain;
    if (plain == text.size() && text.size() <= kShort) return Quoted(text, "\"");  // the common case
    out_.push_back('"');
    plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (Plain(c)) continue;
      out_.append(text.substr(plain, i - plain));
      plain = i + 1;
      switch (c) {
        case '"': out_.append("\\\""); break;
        case '\\': out_.append("\\\\"); break;
        case '\b': out_.append("\\b"); break;
        case '\f': out_.append("\\f"); break;
        case '\n': out_.append("\\n"); break;
        case '\r': out_.append("\\r"); break;
        case '\t': out_.append("\\t"); break;
        default: {
          char hex[7];
          std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(c));
          out_.append(hex);
        }
      }
    }
    out_.append(text.substr(plain));
    out_.push_back('"');
    return *this;
  }
  JsonLine& Int(long v) {
    char* at = out_.Reserve(24);
    out_.Commit(size_t(std::to_chars(at, at + 24, v).ptr - at));
    return *this;
  }
  JsonLine& Num(double v) {
    if (!std::isfinite(v)) return Raw("null");
    char* at = out_.Reserve(NumberTexts::kMost);
    out_.Commit(NumberTexts::Print(at, v));
    return *this;
  }
  // `v` rounded to thousandths (Round3) or ten-thousandths (Round4), 0 when it is not a number.
  JsonLine& Round3(double v) { return Rounded<3>(v); }
  JsonLine& Round4(double v) { return Rounded<4>(v); }
  JsonLine& Bool(bool v) { return Raw(v ? "true" : "false"); }
  // A comma before every element of a list but its first.
  JsonLine& Next(bool& first) {
    if (!first) out_.push_back(',');
    first = false;
    return *this;
  }

 private:
  static constexpr size_t kShort = 120;
  template <int Decimals>
  JsonLine& Rounded(double v) {
    char* at = out_.Reserve(NumberTexts::kMost);
    out_.Commit(NumberTexts::Rounded<Decimals>(at, v));
    return *this;
  }
  // `text` (no character to escape, at most kShort long) in quotes, then `end`, in one append.
  JsonLine& Quoted(std::string_view text, std::string_view end) {
    char* at = out_.Reserve(kShort + 3);
    at[0] = '"';
    std::memcpy(at + 1, text.data(), text.size());
    std::memcpy(at + 1 + text.size(), end.data(), end.size());
    out_.Commit(1 + text.size() + end.size());
    return *this;
  }
  static bool Plain(char c) { return c != '"' && c != '\\' && static_cast<unsigned char>(c) >= 0x20; }
  LineText& out_;
};

}  // namespace sky
