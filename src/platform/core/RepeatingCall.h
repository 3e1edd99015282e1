#pragma once
// RepeatingCall: the handle of one delayed or repeating call, returned when the call is
// started (Component::Invoke / InvokeRepeating). It cancels exactly that call; its label is the
// name the call was started under (the method it stands for), kept for log lines and reading.
// A default handle, or one whose call has been spent or cancelled, does nothing.
//
//   fadeIn_ = InvokeRepeating("FadeInPauseMenu", [this] { FadeInPauseMenu(); }, 0.01f, 0.1f);
//   ...
//   fadeIn_.Cancel();  // from anywhere, also from inside the call's own step
#include <cstdint>
#include <string>

#include "platform/core/Ref.h"

namespace sky {

class Component;

class RepeatingCall {
 public:
  RepeatingCall() = default;
  // The call `id` of `owner`, reached through the repeating calls of the owner's scene.
  RepeatingCall(std::uint64_t id, std::string label, Ref<Component> owner)
      : id_(id), label_(std::move(label)), owner_(std::move(owner)) {}

  // Cancels the call: it never fires again.
  void Cancel() const;
  // The call is still due to fire (started, not spent, not cancelled, owner alive).
  bool pending() const;
  const std::string& label() const { return label_; }
  std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_ = 0;  // 0: no call
  std::string label_;
  Ref<Component> owner_;
};

}  // namespace sky
