/*
 * Gives a component its link to the object, scene and engine around it. Enabling, timed sequences,
 * repeating calls and spawning are passed on to the scene or its runners, reached through
 * gameObject_, while message handlers are kept in the component itself. Starting a sequence or a
 * repeating call with no runner logs a warning and returns an empty handle; stopping or asking
 * does nothing or gives false. Idle handlers are remembered per class as well as per component, so
 * what one instance shows is passed to later ones.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RepeatingCalls.h"
#include "platform/core/Scene.h"
#include "platform/core/SequenceRunner.h"

namespace sky {

Transform& Component::transform() const { return gameObject_->transform(); }

// The last part of the class's readable name: "sky::AudioSource" gives "AudioSource". If
// demangling fails, the raw type name is used instead.
std::string Component::className() const {
  const char* mangled = typeid(*this).name();
  static std::unordered_map<const char*, std::string> known;  // demangled once per class
  if (auto it = known.find(mangled); it != known.end()) return it->second;
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : mangled;
  auto colon = name.rfind("::");
  return known[mangled] = colon == std::string::npos ? name : name.substr(colon + 2);
}

namespace {
// The handlers each class leaves as they are, as far as seen: a new component of the class
// is passed by from the start.
std::unordered_map<const std::type_info*, std::uint8_t>& IdleByClass() {
  static std::unordered_map<const std::type_info*, std::uint8_t> known;
  return known;
}
}  // namespace

// Handlers are bits in a mask. A class entry starts at 0 and only gains bits, and learned_ goes up
// only when the class gains a new one: a second instance noting the same handler changes its own
// mask but not the count.
void Component::NoteIdle(IdleHandler handler) {
  idle_ |= handler;
  std::uint8_t& known = IdleByClass()[&typeid(*this)];
  if (!(known & handler)) ++learned_;
  known |= handler;
  if (gameObject_) gameObject_->RecountIdle();
}

// Adds the class's bits to those already set here; none are cleared.
void Component::TakeClassIdle() {
  auto& known = IdleByClass();
  if (auto it = known.find(&typeid(*this)); it != known.end()) idle_ |= it->second;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (on) ++enables_;
  // While the object is being built, or before there is one, only the flag and the count change;
  // no handler is called.
  if (!gameObject_ || gameObject_->building_) return;
  if (on) {
    if (gameObject_->activeInHierarchy()) gameObject_->scene().AwakenComponent(*this);
  } else if (enableSent_) {
    // OnDisable is sent only if enableSent_ was set, so a component switched on and off under an
    // inactive object hears nothing. Cleared before the call, so code reached from OnDisable
    // already sees it false.
    enableSent_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && awake_ && !pendingRemoval_ && gameObject_ && gameObject_->activeInHierarchy();
}

// --- Timed sequences ---

SequenceId Component::StartCoroutine(Coroutine routine) { return StartCoroutine(std::string(), std::move(routine)); }

namespace {
SequenceRunner* SequencesOf(const GameObject* object) { return object ? object->scene().sequences() : nullptr; }
RepeatingCalls* CallsOf(const GameObject* object) { return object ? object->scene().calls() : nullptr; }
}  // namespace

SequenceId Component::StartCoroutine(std::string name, Coroutine routine) {
  // A missing object and a missing runner both end up as null here.
  SequenceRunner* runner = SequencesOf(gameObject_);
  if (!runner) {
    Log::Warn("a timed sequence was started with no engine running; it does not run");
    return {};
  }
  if (gameObject_ && !gameObject_->activeInHierarchy()) {
    Log::Warn("\"" + gameObject_->name() + "\" is inactive: a timed sequence cannot start on it");
    return {};
  }
  return runner->Start(*this, std::move(name), std::move(routine));
}

void Component::StopCoroutine(std::string_view name) {
  if (SequenceRunner* runner = SequencesOf(gameObject_)) runner->Stop(*this, name);
}
void Component::StopCoroutine(SequenceId id) {
  // The id alone picks the sequence; the overload by name is limited to this component's own.
  if (SequenceRunner* runner = SequencesOf(gameObject_)) runner->Stop(id);
}

// --- Repeating calls ---

namespace {
// Used only for starting calls, so that cancelling or asking without an engine stays quiet.
RepeatingCalls* CallsToStart(const GameObject* object) {
  RepeatingCalls* calls = CallsOf(object);
  if (!calls) Log::Warn("a repeating call was started with no engine running; it does not run");
  return calls;
}
}  // namespace

RepeatingCall Component::Invoke(std::string label, std::function<void()> fn, float delay) {
  RepeatingCalls* calls = CallsToStart(gameObject_);
  return calls ? calls->Once(*this, std::move(label), std::move(fn), delay) : RepeatingCall();
}
RepeatingCall Component::InvokeRepeating(std::string label, std::function<void()> fn, float delay, float period) {
  RepeatingCalls* calls = CallsToStart(gameObject_);
  return calls ? calls->Repeat(*this, std::move(label), std::move(fn), delay, period) : RepeatingCall();
}
void Component::CancelInvoke() {
  if (RepeatingCalls* calls = CallsOf(gameObject_)) calls->CancelAll(*this);
}
bool Component::IsInvoking() const {
  RepeatingCalls* calls = CallsOf(gameObject_);
  return calls && calls->IsPending(*this);
}

// --- Messages ---

void Component::BindMessage(std::string name, std::function<void()> handler) {
  // Binding a name again replaces its handler in place, so names stay unique and ReceiveMessage
  // can stop at its first match.
  for (auto& [n, h] : messages_)
    if (n == name) {
      h = std::move(handler);
      return;
    }
  messages_.emplace_back(std::move(name), std::move(handler));
}

bool Component::ReceiveMessage(std::string_view name) {
  for (auto& [n, h] : messages_)
    if (n == name) {
      // Run from a copy because BindMessage could otherwise destroy the function while it runs, by
      // assigning over h, or move it, by growing messages_. Neither n nor h is touched after the
      // call.
      auto handler = h;  // the handler may rebind itself
      handler();
      return true;
    }
  return false;
}

// --- Scene helpers ---

GameObject* Component::Instantiate(const Template& templ, Vec3 position, Quat rotation, Transform* parent) {
  // Spawns into the current scene, which must exist, not necessarily the scene of this component.
  return Scene::current()->Spawn(templ, position, rotation, parent);
}
GameObject* Component::Instantiate(const Template& templ, Transform* parent) {
  // Starts at the parent's position, or at a default Vec3 without one, and takes the template's
  // own rotation, not the parent's.
  Vec3 at = parent ? parent->position() : Vec3{};
  return Scene::current()->Spawn(templ, at, templ.rotation(), parent);
}
// Goes through the object's own scene, so it works for one outside the current scene.
void Component::Destroy(GameObject& object, float delay) { object.scene().Destroy(object, delay); }
void Component::Destroy(Component& component) { component.gameObject().scene().Destroy(component); }

}  // namespace sky
