#pragma once
// Tag: the one tag a scene object carries, as a small integer. Each name is interned once and
// the id is what objects store and compare, so CompareTag costs one integer test. The names
// themselves (what the state dump and the data files show) come back through name().
//
// Code names its tags through the constants of the tag table (Tags.h), so a misspelt tag is a
// compile error:
//
//   if (other.gameObject().CompareTag(Tags::Ground)) Land();
//
// A name outside the table (a test's own tag, a name read from a file) is interned at run time
// with Tag::Named. The interned names are one table per process that only grows: an id means
// the same name in every engine and every scene, for as long as the process runs.
#include <cstdint>
#include <string_view>

namespace sky {

class Tag {
 public:
  // "Untagged", the tag of every new object.
  constexpr Tag() = default;
  // The tag called `name`, interned on first use (an empty name is "Untagged"). Ids of the
  // table's names are fixed at compile time; others are numbered after them as they come.
  static Tag Named(std::string_view name);
  // The id of entry `index` of the tag table (Tags::kNames); used by that table.
  static constexpr Tag FromTable(std::uint16_t index) { return Tag(index); }

  std::string_view name() const;
  constexpr std::uint16_t id() const { return id_; }
  friend constexpr bool operator==(Tag a, Tag b) { return a.id_ == b.id_; }

 private:
  constexpr explicit Tag(std::uint16_t id) : id_(id) {}
  std::uint16_t id_ = 0;
};

}  // namespace sky
