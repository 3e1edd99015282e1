/*
 * Reads gameplay touches from the list InputControl::BeginFrame rebuilds, so the answers hold
 * steady between those calls.
 */
#include "platform/input/Input.h"

#include "platform/input/internal/InputControl.h"

namespace sky {

int Input::touchCount() { return int(InputControl::touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& t = InputControl::touches();
  return (index >= 0 && index < int(t.size())) ? t[size_t(index)] : Touch{};
}

}  // namespace sky
