/*
 * Maps tag names to small ids and back: ids below the table's size index kNames, and higher ones
 * index a list that grows at run time and is shared by both methods.
 */
#include "platform/core/Tag.h"

#include <string>
#include <vector>

#include "platform/core/Tags.h"

namespace sky {
namespace {
// Names interned at run time, numbered after the table's.
std::vector<std::string>& Extra() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

Tag Tag::Named(std::string_view name) {
  if (name.empty()) return Tag();
  for (std::size_t i = 0; i < Tags::kNames.size(); ++i)
    if (Tags::kNames[i] == name) return Tag(static_cast<std::uint16_t>(i));
  std::vector<std::string>& extra = Extra();
  for (std::size_t i = 0; i < extra.size(); ++i)
    if (extra[i] == name) return Tag(static_cast<std::uint16_t>(Tags::kNames.size() + i));
  // Reached only when both searches fail, so each name keeps one id. With 23 table names the first
  // extra name gets 23 + 1 - 1 = 23, which name() maps back to extra[0].
  extra.emplace_back(name);
  return Tag(static_cast<std::uint16_t>(Tags::kNames.size() + extra.size() - 1));
}

std::string_view Tag::name() const {
  if (id_ < Tags::kNames.size()) return Tags::kNames[id_];
  const std::vector<std::string>& extra = Extra();
  const std::size_t i = id_ - Tags::kNames.size();
  return i < extra.size() ? std::string_view(extra[i]) : std::string_view();
}

}  // namespace sky
