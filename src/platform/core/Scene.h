#pragma once
// Scene: every live scene object, the spawn and removal rules, look-ups, and scene loading.
//
// - Spawning (Spawn, CreateObject inside a scene build) creates the whole tree first, then
//   runs Awake and OnEnable of its components before the spawn returns, parents before
//   children, components in the order they were added.
// - Removal (Destroy) is deferred: the object stays findable and its handles stay true until
//   the end of the frame, but it gets no more per-frame or contact calls. Then OnDisable and
//   OnDestroy run, its sequences and repeating calls end, and it is gone.
// - LoadScene takes effect at the end of the frame: every object not kept across loads is
//   removed, then the named scene is built.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sky {

class RepeatingCalls;
class SequenceRunner;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the engine is running, for code that has no object of the scene in hand (the
  // design's scene manager: Instantiate, finding the menu from a service's answer). The engine
  // sets it when it makes its scene; it is valid while that engine lives and nullptr before
  // and after. Code that holds a component or an object reaches its own scene through
  // gameObject().scene() instead.
  static Scene* current();
  static void SetCurrent(Scene* scene);

  // The timed sequences and repeating calls of this scene's components, handed in by the
  // engine that runs them once a frame (both must outlive the scene's objects). Until then
  // they are nullptr, and a sequence or call started here logs that it does not run.
  void UseTimers(SequenceRunner* sequences, RepeatingCalls* calls);
  SequenceRunner* sequences() const { return sequences_; }
  RepeatingCalls* calls() const { return calls_; }

  // The engine's parts from the modules above this one that the scene's components reach
  // through their scene (the physics world a collider joins, the UI system a canvas joins):
  // one of each type, handed in by the engine, which keeps them alive longer than the scene's
  // objects. part<T>() is nullptr for a type never handed in (or handed in as nullptr).
  template <class Part>
  void UsePart(Part* part) {
    SetPart(typeid(Part), part);
  }
  template <class Part>
  Part* part() const {
    return static_cast<Part*>(FindPart(typeid(Part)));
  }

  // The name of the loaded scene ("" before the first load).
  const std::string& name() const { return name_; }
  // How many scene loads have taken effect (a frame loop tells a load's frame by it).
  long loads() const { return loads_; }

  // A new empty object. Inside a spawn or scene build its components awake with the rest of
  // the tree; otherwise each component awakes as it is added.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // Spawns a copy of `templ` at a world position and rotation, optionally under `parent`.
  // The root already stands there while the template builds it. Returns nullptr (and logs
  // the template's absence) for an empty template.
  GameObject* Spawn(const Template& templ, Vec3 position, Quat rotation, Transform* parent = nullptr);
  // Builds a scene-like batch: everything `build` creates awakes together at the end.
  void Batch(const std::function<void()>& build);

  // Removes `object` and its children at the end of this frame (or `delay` seconds later).
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component);
  // Keeps a root object (and its children) across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // The first active object with this name (in creation order), or nullptr.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(Tag tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(Tag tag) const;
  // The first enabled component of class T on an active object, or nullptr.
  template <class T>
  T* FindObjectOfType() const {
    for (const auto& o : objects_) {
      if (o->pendingRemoval_ || !o->activeInHierarchy()) continue;
      for (const auto& c : o->components_)
        if (auto* t = ComponentAs<T>(c.get()); t && c->enabled() && !c->pendingRemoval_) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (o->pendingRemoval_ || !o->activeInHierarchy()) continue;
      for (const auto& c : o->components_)
        if (auto* t = ComponentAs<T>(c.get()); t && c->enabled() && !c->pendingRemoval_) out.push_back(t);
    }
    return out;
  }

  // Asks for `name` to be loaded at the end of this frame. False when there is no such scene.
  bool LoadScene(std::string_view name);
  bool loadPending() const { return !pendingLoad_.empty(); }

  // Every live object in creation order (including those waiting for removal).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  int objectCount() const { return int(objects_.size()); }

  // --- For the engine loop ---
  // Runs Start on every component that is due (created before this frame, awake, enabled,
  // active); components made during the pass start next frame.
  void RunStarts();
  // Calls `fn(component)` on every started, enabled component of an active object that is not
  // being removed; objects spawned during the walk are not visited.
  template <class Fn>
  void ForEachLive(Fn&& fn) {
    const size_t n = objects_.size();
    for (size_t i = 0; i < n; ++i) {
      GameObject& o = *objects_[i];
      if (o.pendingRemoval_ || !o.activeInHierarchy()) continue;
      const size_t m = o.components_.size();
      for (size_t j = 0; j < m; ++j) {
        Component& c = *o.components_[j];
        if (c.started_ && c.enabled_ && !c.pendingRemoval_) fn(c);
        if (o.pendingRemoval_ || !o.activeInHierarchy()) break;
      }
    }
  }
  // The same for one per-frame handler: components (and objects) whose class leaves it as it
  // is are passed by. The walk goes over the objects that may have one, a list kept in
  // creation order as objects are made, noted idle and removed, not over the whole scene.
  template <class Fn>
  void ForEachLive(Component::IdleHandler handler, Fn&& fn) {
    HandlerWalk& walk = walks_[WalkIndex(handler)];
    if (!walk.changed.empty()) SettleWalk(walk, handler);
    const size_t n = walk.objects.size();
    for (size_t i = 0; i < n; ++i) {
      GameObject& o = *walk.objects[i];
      if ((o.idle_ & handler) || o.pendingRemoval_) continue;
      if (!o.activeInHierarchy()) {
        if (o.classIdleStale()) o.TakeClassIdle();
        continue;
      }
      const size_t m = o.components_.size();
      for (size_t j = 0; j < m; ++j) {
        Component& c = *o.components_[j];
        if (c.started_ && c.enabled_ && !c.pendingRemoval_ && !(c.idle_ & handler)) fn(c);
        if (o.pendingRemoval_ || !o.activeInHierarchy()) break;
      }
    }
  }
  // How many objects the next walk for `handler` goes over (those that may have one).
  int walkedCount(Component::IdleHandler handler) {
    HandlerWalk& walk = walks_[WalkIndex(handler)];
    if (!walk.changed.empty()) SettleWalk(walk, handler);
    return int(walk.objects.size());
  }
  // Calls `fn(component)` on every component of every object (focus, quit).
  template <class Fn>
  void ForEachComponent(Fn&& fn) {
    const size_t n = objects_.size();
    for (size_t i = 0; i < n; ++i)
      for (size_t j = 0; j < objects_[i]->components_.size(); ++j) fn(*objects_[i]->components_[j]);
  }
  // The end of the frame: due delayed removals, removals, then a pending scene load.
  void EndFrame(double now);
  // Removes everything at once (engine shutdown).
  void Clear();

 private:
  friend class GameObject;
  friend class Component;
  void OnComponentAttached(GameObject& object, Component& c);
  void Awaken(GameObject& object);
  void AwakenComponent(Component& c);
  void MarkForRemoval(GameObject& object);
  void RemoveMarked();
  void DetachForDeletion(GameObject& object);
  void ForgetComponent(Component& c);
  void DoLoad(const std::string& name);
  void SetPart(const std::type_info& type, void* part);
  // The walks of the three per-frame handlers: the objects of which some component may have
  // the handler, in creation order. An object whose idle bits change is noted and put in or
  // taken out when the walk next begins (one that gains the handler while its list is walked
  // does so with a new component, which has not started and so would not be called anyway).
  struct HandlerWalk {
    std::vector<GameObject*> objects;
    std::vector<GameObject*> changed;
  };
  static constexpr Component::IdleHandler kWalked[3] = {Component::kIdleFixedUpdate, Component::kIdleUpdate,
                                                        Component::kIdleLateUpdate};
  static constexpr int WalkIndex(Component::IdleHandler handler) {
    return handler == Component::kIdleFixedUpdate ? 0 : handler == Component::kIdleUpdate ? 1 : 2;
  }
  void IdleChanged(GameObject& object);
  void SettleWalk(HandlerWalk& walk, Component::IdleHandler handler);
  void* FindPart(const std::type_info& type) const;

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::vector<GameObject*>> batches_;  // open spawn batches, innermost last
  std::vector<Ref<GameObject>> toRemove_;
  std::vector<Ref<Component>> componentsToRemove_;
  struct Delayed {
    Ref<GameObject> object;
    double due;
  };
  std::vector<Delayed> delayed_;
  std::string pendingLoad_;
  long loads_ = 0;
  std::vector<Component*> startQueue_;
  std::vector<Component*> waiting_;  // queued, but disabled or on an inactive object when last looked at
  std::uint64_t waitingSeen_ = 0;    // switches and enables counted when they were
  long frameOfLastStartPass_ = -1;
  SequenceRunner* sequences_ = nullptr;
  RepeatingCalls* calls_ = nullptr;
  std::vector<std::pair<const std::type_info*, void*>> parts_;
  HandlerWalk walks_[3];
  std::uint64_t made_ = 0;  // objects made so far: the next one's place in creation order
};

}  // namespace sky
