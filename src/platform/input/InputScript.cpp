/*
 * Turns script text into a list of events ordered by frame, then answers which of them are due at
 * a given frame. Load reads a file and hands its text to Parse, which cuts it into lines and
 * passes each through ParseEvent and ParseVerb. Those two take words off the front of a view and
 * return a reason when the line is malformed, or nothing when it is good. Parse refuses a frame
 * lower than the one before it, and EventsAt relies on that order for its binary searches.
 */
#include "platform/input/InputScript.h"

#include "platform/core/TextParsing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace sky {
namespace {
using text::ParseWhole;
using text::Quote;

using Kind = ScriptedTouch::Kind;

constexpr std::string_view kExpectedEvents = "(expected began, moved, ended, cancelled, tap, click, kill or back)";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's characters and lasts only as long as they do, so anything
// kept longer, such as a control's name, must be copied.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Takes the next blank-separated word off the front of `rest`; empty when none is left.
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  std::size_t end = 0;
  while (end < rest.size() && !IsBlank(rest[end])) ++end;
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end);
  return word;
}

std::optional<Kind> KindNamed(std::string_view word) {
  if (word == "began") return Kind::Began;
  if (word == "moved") return Kind::Moved;
  if (word == "ended") return Kind::Ended;
  if (word == "cancelled") return Kind::Cancelled;
  if (word == "tap") return Kind::Tap;
  if (word == "click") return Kind::Click;
  if (word == "kill") return Kind::Kill;
  if (word == "back") return Kind::Back;
  return std::nullopt;
}

// Reads one coordinate; returns the reason when it is missing, not a number (NaN and infinity
// included) or off the screen.
std::optional<std::string> ParseCoordinate(std::string_view word, char axis, float limit, float& out) {
  const std::string name(1, axis);
  if (!ParseWhole(word, out) || !std::isfinite(out)) return name + " must be a number, got " + Quote(word);
  // Both edges count as on the screen: with a limit of 720, 0 and 720 pass and 720.5 is refused.
  if (!(out >= 0 && out <= limit)) {
    std::ostringstream reason;
    // The word is a number, but it can still be a megabyte of leading zeros.
    const bool cut = word.size() > text::kQuoteLimit;
    reason << name << " " << word.substr(0, text::kQuoteLimit) << (cut ? "..." : "") << " is off the screen (0 to "
           << limit << ")";
    return reason.str();
  }
  return std::nullopt;
}

// Parses a line already stripped of its comment and trimmed, or returns why it is malformed.
std::optional<std::string> ParseEvent(std::string_view content, ScriptedTouch& event) {
  std::string_view rest = content;
  const std::string_view frameWord = NextWord(rest);
  long frame = 0;
  if (!ParseWhole(frameWord, frame)) return "frame must be a whole number >= 0, got " + Quote(frameWord);
  if (frame < 0) return "frame must not be negative, got " + Quote(frameWord);
  event.frame = frame;
  return InputScript::ParseVerb(rest, event);
}

}  // namespace

// Fields are written as they are read, so a refused event can be left half filled: "tap 5 x" sets
// the kind and X before it fails on Y. A finger or control that the text does not give keeps its
// old value, so pass a fresh event.
std::optional<std::string> InputScript::ParseVerb(std::string_view rest, ScriptedTouch& event) {
  const std::string_view kindWord = NextWord(rest);
  if (kindWord.empty()) return "missing the event after the frame " + std::string(kExpectedEvents);
  const std::optional<Kind> kind = KindNamed(kindWord);
  if (!kind) return "unknown event " + Quote(kindWord) + " " + std::string(kExpectedEvents);
  event.kind = *kind;

  if (*kind == Kind::Kill || *kind == Kind::Back) {
    const std::string_view extra = NextWord(rest);
    if (!extra.empty()) return "unexpected " + Quote(extra) + " after " + Quote(kindWord);
    return std::nullopt;
  }
  if (*kind == Kind::Click) {
    // The whole remainder is the name, so "click play button" names one control with a space in
    // it.
    event.control = std::string(Trim(rest));
    if (event.control.empty()) return "\"click\" needs the name of a control";
    return std::nullopt;
  }

  const std::string usage = " (expected \"F " + std::string(kindWord) + " X Y\")";
  const std::string_view xWord = NextWord(rest);
  const std::string_view yWord = NextWord(rest);
  if (xWord.empty()) return "missing X and Y" + usage;
  if (yWord.empty()) return "missing Y after X" + usage;
  if (auto reason = ParseCoordinate(xWord, 'X', InputScript::kScreenWidth, event.x)) return reason;
  if (auto reason = ParseCoordinate(yWord, 'Y', InputScript::kScreenHeight, event.y)) return reason;
  std::string_view extra = NextWord(rest);
  if (extra == "finger") {
    const std::string_view fingerWord = NextWord(rest);
    // Exactly one character is accepted, so "07" and "10" are refused. In ASCII '0' + 10 is the
    // character just after '9', which lets 0 to 9 through.
    const bool digit = fingerWord.size() == 1 && fingerWord[0] >= '0' && fingerWord[0] < '0' + InputScript::kFingers;
    if (!digit)
      return "\"finger\" needs a number from 0 to " + std::to_string(InputScript::kFingers - 1) + ", got " +
             Quote(fingerWord);
    event.finger = fingerWord[0] - '0';
    extra = NextWord(rest);
  }
  if (!extra.empty()) return "unexpected " + Quote(extra) + " after X Y" + usage;
  return std::nullopt;
}

InputScript::Outcome InputScript::Parse(std::string_view text, std::string_view sourceName) {
  InputScript script;
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int lineNumber = 0;
  while (!text.empty()) {
    // A line ends at "\n", "\r\n" or a lone "\r": files from any editor count lines alike.
    const std::size_t end = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, end);
    std::size_t skip = end == std::string_view::npos ? text.size() : end + 1;
    // Steps over both characters of "\r\n". For "5 kill\r\n" end is 6 and skip goes from 7 to 8;
    // left at 7, the '\n' would count as an extra empty line and shift every later line number.
    if (end != std::string_view::npos && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++skip;
    text.remove_prefix(skip);
    ++lineNumber;

    const std::string_view content = Trim(line.substr(0, line.find('#')));
    if (content.empty()) continue;

    ScriptedTouch event;
    event.line = lineNumber;
    std::optional<std::string> reason = ParseEvent(content, event);
    // Equal frames pass, so several events can share a frame and stay in file order. Blank and
    // comment lines add no event, so back() is the last real one.
    if (!reason && !script.events_.empty() && event.frame < script.events_.back().frame) {
      const ScriptedTouch& previous = script.events_.back();
      reason = "frame " + std::to_string(event.frame) + " comes after frame " + std::to_string(previous.frame) +
               " on line " + std::to_string(previous.line) + "; frames must not go down the file";
    }
    if (reason) {
      // The first bad line ends the parse, and the events read before it are dropped with the
      // local script.
      Outcome failed;
      failed.error = std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " + Quote(content) + ": " + *reason;
      return failed;
    }
    script.events_.push_back(std::move(event));
  }
  Outcome parsed;
  parsed.script = std::move(script);
  return parsed;
}

InputScript::Outcome InputScript::Load(const std::string& path) {
  Outcome failed;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    failed.error = path + ": is a folder, not a file";
    return failed;
  }
  // Binary mode leaves the line ends as they are in the file; Parse handles each kind itself.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    failed.error = path + ": cannot open the file";
    return failed;
  }
  std::ostringstream text;
  text << file.rdbuf();
  if (file.bad()) {
    failed.error = path + ": cannot read the file";
    return failed;
  }
  return Parse(text.str(), path);
}

std::vector<ScriptedTouch> InputScript::EventsAt(long frame) const {
  std::vector<ScriptedTouch> due;
  const auto before = [](const ScriptedTouch& event, long f) { return event.frame < f; };
  const auto thisFrame = std::lower_bound(events_.begin(), events_.end(), frame, before);

  // The smallest long has no frame before it, and frame - 1 would overflow.
  if (frame != std::numeric_limits<long>::min()) {
    // Finds where the previous frame's events start. With events at frames 10, 12, 12 and 13,
    // asking for 13 puts thisFrame at index 3 and lastFrame at index 1, so both events of frame 12
    // are checked for taps.
    const auto lastFrame = std::lower_bound(events_.begin(), thisFrame, frame - 1, before);
    for (auto it = lastFrame; it != thisFrame; ++it) {
      if (it->kind != Kind::Tap) continue;
      // The copy keeps the tap's place, finger and line, so the lift lands where the press did.
      ScriptedTouch lift = *it;
      lift.frame = frame;
      lift.kind = Kind::Ended;
      due.push_back(std::move(lift));
    }
  }

  for (auto it = thisFrame; it != events_.end() && it->frame == frame; ++it) {
    ScriptedTouch event = *it;
    if (event.kind == Kind::Tap) event.kind = Kind::Began;
    due.push_back(std::move(event));
  }
  return due;
}

}  // namespace sky
