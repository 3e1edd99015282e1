#pragma once
// Component: a behaviour attached to a scene object. The engine calls its handlers in this
// order (see Engine.h for the whole frame):
//
//   Awake, OnEnable   during the spawn (or scene build) that creates it, once the whole
//                     object tree of that spawn exists; for an object that is inactive then,
//                     when it is first activated
//   Start             once, at the start of the first frame after it was created, before its
//                     first FixedUpdate or Update
//   FixedUpdate       before each physics step (0..n a frame); contact handlers follow each step
//   Update            once a frame
//   (timed sequences and repeating calls, then animation)
//   LateUpdate        once a frame, after all Updates
//   OnDisable         when the component or its object is switched off, and before removal
//   OnDestroy         when its object is removed (at the end of the frame of Destroy)
//
// Handlers may spawn, remove, enable and disable anything: spawned objects act from the next
// frame, removals take effect at the end of the frame. Contact handlers are delivered after
// the physics step, never inside it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/RepeatingCall.h"
#include "platform/core/SequenceRunner.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sky {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;
class StateWriter;
class Template;

class Component;

// `c` as a T, or nullptr: dynamic_cast's answer, but a class is asked only once whether it is
// a T (a failed dynamic_cast compares type names all the way up, and look-ups mostly fail).
template <class T>
T* ComponentAs(Component* c);

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  // The class name as written in the code ("pcControl"), for the dump and look-ups.
  std::string className() const;

  bool enabled() const { return enabled_; }
  // Switches the component on or off (OnEnable / OnDisable when its object is active).
  void SetEnabled(bool on);
  // Enabled, on an object that is active in the hierarchy, and awake.
  bool isActiveAndEnabled() const;

  // --- Lifecycle handlers (override what you need; all do nothing by default) ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The three per-frame handlers note on their first call that this class leaves them as they
  // are, and the engine's walks pass the component (and an object with nothing else) by, and
  // every component of the class made after it.
  virtual void FixedUpdate() { NoteIdle(kIdleFixedUpdate); }
  virtual void Update() { NoteIdle(kIdleUpdate); }
  virtual void LateUpdate() { NoteIdle(kIdleLateUpdate); }
  enum IdleHandler : std::uint8_t {
    kIdleFixedUpdate = 1,
    kIdleUpdate = 2,
    kIdleLateUpdate = 4,
    kIdleTriggerStay = 8,
    kIdleAll = 15
  };
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The window gained (true) or lost (false) focus / the app went to the background.
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // The app is quitting (after the last frame, before the scene is torn down).
  virtual void OnApplicationQuit() {}

  // --- Contact handlers, delivered after each physics step to the components of both
  // objects (and of the body's object when the collider sits on a child) ---
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  // Once per physics step while the overlap lasts (from the step after it began). Noted like
  // the per-frame handlers: stays are not sent to an object none of whose components has one.
  virtual void OnTriggerStay2D(Collider2D& /*other*/) { NoteIdle(kIdleTriggerStay); }
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

  // The public fields and flags of this class under their code names, for the state dump.
  virtual void WriteState(StateWriter& /*out*/) const {}

  // --- Timed sequences, owned by this component (they end with it and when its object is
  // deactivated). The first step runs at once. ---
  SequenceId StartCoroutine(Coroutine routine);
  SequenceId StartCoroutine(std::string name, Coroutine routine);
  void StopCoroutine(std::string_view name);
  void StopCoroutine(SequenceId id);

  // --- Delayed and repeating calls on game time (they end with the component). `label` is
  // the method the call stands for; the returned handle cancels this one call. ---
  RepeatingCall Invoke(std::string label, std::function<void()> fn, float delay);
  RepeatingCall InvokeRepeating(std::string label, std::function<void()> fn, float delay, float period);
  // Cancels every call of this component.
  void CancelInvoke();
  // Any call of this component is pending.
  bool IsInvoking() const;

  // --- Named messages: what SendMessage, animation events and by-name calls reach ---
  void BindMessage(std::string name, std::function<void()> handler);
  // Runs the handler bound under `name`; false when there is none.
  bool ReceiveMessage(std::string_view name);

  // --- Scene helpers that every behaviour needs ---
  // Spawns a copy of `templ` (see Scene::Spawn); nullptr for an empty template. Without a
  // position the copy sits at the parent's origin with the template's own rotation.
  static GameObject* Instantiate(const Template& templ, Vec3 position, Quat rotation, Transform* parent = nullptr);
  static GameObject* Instantiate(const Template& templ, Transform* parent = nullptr);
  // Removes `object` (with its children) at the end of this frame, or `delay` seconds later.
  static void Destroy(GameObject& object, float delay = 0);
  // Removes only this component at the end of the frame.
  static void Destroy(Component& component);

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool enableSent_ = false;  // OnEnable delivered and OnDisable not yet
  bool pendingRemoval_ = false;
  std::uint8_t idle_ = 0;  // IdleHandler bits
  inline static std::uint64_t enables_ = 0;  // components switched on so far, in the process
  inline static std::uint64_t learned_ = 1;  // handlers noted idle for a class so far
  void NoteIdle(IdleHandler handler);
  // Takes the handlers noted idle on another component of the same class.
  void TakeClassIdle();
  std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

template <class T>
T* ComponentAs(Component* c) {
  if (!c) return nullptr;
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    static std::unordered_map<const std::type_info*, bool> known;  // by the component's class
    const std::type_info* type = &typeid(*c);
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
    if (!it->second) return nullptr;
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }
}

}  // namespace sky
