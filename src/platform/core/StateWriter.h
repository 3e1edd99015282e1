#pragma once
// StateWriter: what a component writes its public fields and flags into for the state dump
// (--dump). Each Field call adds one entry under the component's class name. Keep to the
// names used in the code, so that a dump reads like the class.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace sky {

class StateWriter {
 public:
  virtual ~StateWriter() = default;
  virtual void Field(std::string_view name, bool value) = 0;
  virtual void Field(std::string_view name, int value) = 0;
  virtual void Field(std::string_view name, long value) = 0;
  virtual void Field(std::string_view name, float value) = 0;
  virtual void Field(std::string_view name, double value) = 0;
  virtual void Field(std::string_view name, std::string_view value) = 0;
  virtual void Field(std::string_view name, Vec2 value) = 0;
  virtual void Field(std::string_view name, Vec3 value) = 0;
  virtual void Field(std::string_view name, Color value) = 0;
  virtual void Field(std::string_view name, const std::vector<std::string>& value) = 0;
  void Field(std::string_view name, const char* value) { Field(name, std::string_view(value)); }
  void Field(std::string_view name, const std::string& value) { Field(name, std::string_view(value)); }
  // A nested object: the entries written until EndObject go under `name`.
  virtual void BeginObject(std::string_view name) = 0;
  virtual void EndObject() = 0;
};

}  // namespace sky
