#pragma once
// GameObject: one scene object: a name, one tag, a physics layer, an active flag, a
// transform and its components. Objects are made by the scene (Scene::CreateObject, or a
// template spawn) and removed with Component::Destroy; a removed object counts as absent
// from the end of its frame on (handles to it test false).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tag.h"
#include "platform/core/Transform.h"

namespace sky {

class Scene;

class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The object's tag (see Tags.h for the table); comparing costs one integer test.
  Tag tag() const { return tag_; }
  void SetTag(Tag tag) { tag_ = tag; }
  bool CompareTag(Tag tag) const { return tag_ == tag; }
  // Physics layer index, 0..31 (see Layers).
  int layer() const { return layer_; }
  void SetLayer(int layer);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return active_; }
  // Active and every ancestor active (kept until any object's active flag or parent changes).
  bool activeInHierarchy() const {
    if (activeAt_ != hierarchyClock_) {
      activeInHierarchy_ = WalkActive();
      activeAt_ = hierarchyClock_;
    }
    return activeInHierarchy_;
  }
  // Some object was switched on or off or got a new parent: every kept activeInHierarchy is stale.
  static void HierarchyChanged() { ++hierarchyClock_; }
  // Shows or hides the object and everything under it: OnEnable / OnDisable on the
  // components whose state changes, and timed sequences of deactivated objects stop.
  void SetActive(bool active);
  // Destroy was called and the removal is waiting for the end of the frame.
  bool pendingRemoval() const { return pendingRemoval_; }

  // Adds a component. Inside a spawn or scene build its Awake and OnEnable wait until the
  // whole tree exists; on a live object they run at once.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c));
    return ref;
  }
  // The first component of type T (or derived) on this object, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->pendingRemoval_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = ComponentAs<T>(c.get()); t && !c->pendingRemoval_) out.push_back(t);
    return out;
  }
  // Depth first, this object first; inactive objects only with includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // This object first, then up through the parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Runs the handler bound under `name` on every component of this object.
  void SendMessage(std::string_view name);
  // Whether every component of this object leaves `handler` as it is (Component::IdleHandler).
  bool idleFor(Component::IdleHandler handler) const { return idle_ & handler; }

 private:
  friend class Scene;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  bool WalkActive() const;
  // The handlers that none of the components has (Component::IdleHandler bits).
  void RecountIdle();
  // Takes what was noted of its components' classes since it last did: an inactive object is
  // never called, so it would never note them itself.
  void TakeClassIdle();
  bool classIdleStale() const { return learnedAt_ != Component::learned_; }
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren(out, includeInactive);
  }

  Scene* scene_;
  std::string name_;
  Tag tag_;
  int layer_ = 0;
  bool active_ = true;
  bool pendingRemoval_ = false;
  bool keepAcrossLoads_ = false;
  bool building_ = false;
  bool deleted_ = false;   // detached and about to be freed  // created inside a spawn whose Awake pass has not run yet
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  // One counter for the process (a change anywhere makes every kept flag stale, which is only
  // ever too careful).
  inline static std::uint64_t hierarchyClock_ = 1;
  mutable std::uint64_t activeAt_ = 0;
  mutable bool activeInHierarchy_ = false;
  std::uint8_t idle_ = Component::kIdleAll;
  std::uint8_t walked_ = 0;  // the handler walks of the scene that list this object (IdleHandler bits)
  std::uint64_t made_ = 0;   // its place in the scene's creation order
  std::uint64_t learnedAt_ = 0;  // Component::learned_ when it last took its classes' idle handlers
};

}  // namespace sky
