#pragma once
// FactsWriter: the game's facts (StateWriter fields) written straight into the agent line.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/agent/internal/JsonLine.h"
#include "platform/agent/internal/LineText.h"
#include "platform/core/StateWriter.h"

namespace sky {

// The game's facts written straight into the line, as the JSON library prints the tree that
// StateDump::FieldsInto makes of them (floats to 4 decimals, keys in the order first written).
// A key written twice at one level replaces its first value in the tree, where it stands: that
// is rare (two lit tells of one kind), and the writer then says so, for the tree to write them.
class FactsWriter : public StateWriter {
 public:
  // The keys written so far, one after the other in `text`, with where each starts and its
  // length.
  struct Keys {
    LineText text;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;
    size_t size() const { return spans.size(); }
    bool Holds(size_t i, std::string_view key) const {
      return spans[i].second == key.size() && std::memcmp(text.view().data() + spans[i].first, key.data(), key.size()) == 0;
    }
    void push_back(std::string_view key) {
      spans.emplace_back(std::uint32_t(text.size()), std::uint32_t(key.size()));
      text.append(key);
    }
    void resize(size_t n) {
      spans.resize(n);
      text.resize(n == 0 ? 0 : spans.back().first + spans.back().second);
    }
    void clear() { resize(0); }
  };
  // `keys` and `levels`: room kept from line to line for the keys written so far, by level,
  // and where each open level's keys begin.
  FactsWriter(JsonLine& line, Keys& keys, std::vector<size_t>& levels)
      : line_(line), keys_(keys), levels_(levels) {
    keys_.clear();
    levels_.assign(1, 0);
  }
  bool repeated() const { return repeated_; }
  // Closes the objects left open (the tree closes them).
  void Finish() {
    while (levels_.size() > 1) EndObject();
  }

  void Field(std::string_view n, bool v) override { Key(n).Bool(v); }
  void Field(std::string_view n, int v) override { Key(n).Int(v); }
  void Field(std::string_view n, long v) override { Key(n).Int(v); }
  void Field(std::string_view n, float v) override { Key(n).Round4(v); }
  void Field(std::string_view n, double v) override { Key(n).Round4(v); }
  void Field(std::string_view n, std::string_view v) override { Key(n).Str(v); }
  void Field(std::string_view n, Vec2 v) override {
    Key(n).Raw("[").Round4(v.x).Raw(",").Round4(v.y).Raw("]");
  }
  void Field(std::string_view n, Vec3 v) override {
    Key(n).Raw("[").Round4(v.x).Raw(",").Round4(v.y).Raw(",").Round4(v.z).Raw("]");
  }
  void Field(std::string_view n, Color v) override {
    Key(n).Raw("[").Round4(v.r).Raw(",").Round4(v.g).Raw(",").Round4(v.b).Raw(",");
    line_.Round4(v.a).Raw("]");
  }
  void Field(std::string_view n, const std::vector<std::string>& v) override {
    Key(n).Raw("[");
    bool first = true;
    for (const std::string& text : v) line_.Next(first).Str(text);
    line_.Raw("]");
  }
  void BeginObject(std::string_view n) override {
    Key(n).Raw("{");
    levels_.push_back(keys_.size());
  }
  void EndObject() override {
    if (levels_.size() <= 1) return;
    keys_.resize(levels_.back());
    levels_.pop_back();
    line_.Raw("}");
  }

 private:
  // Every top-level fact follows the line's fields before it: each starts with a comma; inside
  // an object, all but the first.
  JsonLine& Key(std::string_view n) {
    const size_t from = levels_.back();
    for (size_t i = from; i < keys_.size() && !repeated_; ++i) repeated_ = keys_.Holds(i, n);
    if (levels_.size() == 1 || keys_.size() > from) line_.Raw(",");
    keys_.push_back(n);
    return line_.Key(n);
  }
  JsonLine& line_;
  Keys& keys_;
  std::vector<size_t>& levels_;
  bool repeated_ = false;
};

}  // namespace sky
