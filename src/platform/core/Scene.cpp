/*
 * Carries scene objects from creation to removal while the engine drives it through RunStarts and
 * EndFrame. New objects join the innermost open batch and awaken together when it closes; without
 * a batch, each component awakens as it is attached. Awakened components queue for Start, which a
 * later RunStarts pass gives them once they are enabled and active. Removal only sets flags and
 * fills lists; EndFrame then sends the last handlers, unlinks the objects and frees them, and
 * performs a requested load after that. The queues and handler walks hold raw pointers, so they
 * are purged before the memory goes.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/RepeatingCalls.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/SequenceRunner.h"
#include "platform/core/Time.h"
#include "platform/core/internal/TimeControl.h"

namespace sky {
namespace {
Scene* gCurrent = nullptr;
}

Scene* Scene::current() { return gCurrent; }
void Scene::SetCurrent(Scene* scene) { gCurrent = scene; }

Scene::Scene() = default;
Scene::~Scene() {
  // Runs before the current pointer is reset and while all members still exist, because OnDisable
  // and OnDestroy may call back into this scene.
  Clear();
  if (gCurrent == this) gCurrent = nullptr;
}

void Scene::UseTimers(SequenceRunner* sequences, RepeatingCalls* calls) {
  sequences_ = sequences;
  calls_ = calls;
}

// Types are compared by value, since one type may have more than one type_info object. Handing in
// a type again replaces its pointer, so a type has one entry.
void Scene::SetPart(const std::type_info& type, void* part) {
  for (auto& [t, p] : parts_)
    if (*t == type) {
      p = part;
      return;
    }
  parts_.emplace_back(&type, part);
}

void* Scene::FindPart(const std::type_info& type) const {
  for (const auto& [t, p] : parts_)
    if (*t == type) return p;
  return nullptr;
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  // The creation number gives SettleWalk its sort order; it is not reused when objects are
  // removed.
  o.made_ = made_++;
  if (parent) o.transform().SetParent(parent, false);
  if (!batches_.empty()) {
    o.building_ = true;
    batches_.back().push_back(&o);
  }
  return o;
}

// Batches nest: a Spawn inside a build awakens its own tree before the outer build continues. The
// list is taken off the stack before awakening, so objects made by an Awake do not join it.
void Scene::Batch(const std::function<void()>& build) {
  batches_.emplace_back();
  build();
  std::vector<GameObject*> made = std::move(batches_.back());
  batches_.pop_back();
  // All flags are cleared before the first Awake, so a component that an Awake adds anywhere in
  // the tree awakens at once instead of waiting for a batch that has ended.
  for (GameObject* o : made) o->building_ = false;
  for (GameObject* o : made) Awaken(*o);
}

GameObject* Scene::Spawn(const Template& templ, Vec3 position, Quat rotation, Transform* parent) {
  if (!templ) {
    Log::Warn("spawn of an empty template: the scene lacks a template here");
    return nullptr;
  }
  GameObject* root = nullptr;
  Batch([&] {
    root = &CreateObject(templ.name(), parent);
    root->transform().SetLocalScale(templ.scale());
    // Placed first, so a build may read where its copy stands; placed again after it, in case
    // the build moved the root.
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    templ.BuildInto(*root);
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
  });
  return root;
}

// Compares what the object now needs with its walked_ bit, which records list membership. The
// lists stay untouched here because a walk may be going over them.
void Scene::IdleChanged(GameObject& object) {
  for (Component::IdleHandler handler : kWalked) {
    const bool wanted = !(object.idle_ & handler);
    if (wanted != bool(object.walked_ & handler)) walks_[WalkIndex(handler)].changed.push_back(&object);
  }
}

void Scene::SettleWalk(HandlerWalk& walk, Component::IdleHandler handler) {
  std::vector<GameObject*> added;
  bool removed = false;
  for (GameObject* o : walk.changed) {
    const bool wanted = !(o->idle_ & handler);
    if (wanted == bool(o->walked_ & handler)) continue;  // noted twice, or changed back
    if (wanted) {
      // Setting the bit here makes a second note of the same object fail the test above, so it is
      // added once.
      o->walked_ |= handler;
      added.push_back(o);
    } else {
      o->walked_ &= std::uint8_t(~handler);
      removed = true;
    }
  }
  walk.changed.clear();
  auto& list = walk.objects;
  if (removed)
    list.erase(std::remove_if(list.begin(), list.end(), [&](const GameObject* o) { return !(o->walked_ & handler); }),
               list.end());
  if (added.empty()) return;
  auto earlier = [](const GameObject* a, const GameObject* b) { return a->made_ < b->made_; };
  std::sort(added.begin(), added.end(), earlier);
  const size_t old = list.size();
  list.insert(list.end(), added.begin(), added.end());
  // Both halves are sorted, so a merge is needed only if the oldest newcomer precedes the last old
  // entry. With 1, 4, 9 in the list, adding 6 merges to 1, 4, 6, 9, while adding 12 is already in
  // order.
  if (old > 0 && earlier(list[old], list[old - 1]))
    std::inplace_merge(list.begin(), list.begin() + std::ptrdiff_t(old), list.end(), earlier);
}

void Scene::OnComponentAttached(GameObject& object, Component& c) {
  if (object.building_) return;  // the batch awakens it with its tree
  if (object.activeInHierarchy()) AwakenComponent(c);
}

void Scene::Awaken(GameObject& object) {
  if (object.pendingRemoval_ || !object.activeInHierarchy()) return;  // awakes when activated
  // The size is read again each round because an Awake may add components. Those awaken when
  // attached, and the flags in AwakenComponent make the second visit harmless.
  for (size_t i = 0; i < object.components_.size(); ++i) AwakenComponent(*object.components_[i]);
}

void Scene::AwakenComponent(Component& c) {
  if (!c.awake_) {
    // Set before the call, so that re-entry from inside Awake does not run it twice.
    c.awake_ = true;
    startQueue_.push_back(&c);
    c.Awake();
  }
  // Tested after Awake, which may have disabled the component, switched off its object or asked
  // for removal. enableSent_ pairs each OnEnable with one later OnDisable.
  if (c.enabled_ && !c.enableSent_ && c.gameObject().activeInHierarchy() && !c.pendingRemoval_) {
    c.enableSent_ = true;
    c.OnEnable();
  }
}

void Scene::RunStarts() {
  // Only components queued before this pass start now; the rest wait for the next frame.
  // Those waiting for their object to be activated or for being enabled come first; they are
  // looked at again only once some object was switched or re-parented, or some component
  // enabled, since they last were (until then none of them can start).
  std::vector<Component*> due;
  due.swap(startQueue_);
  std::vector<Component*> waited;
  const std::uint64_t changes = GameObject::hierarchyClock_ + Component::enables_;
  if (changes != waitingSeen_) waited.swap(waiting_);
  // Recorded before any Start runs, so an enable or switch made by a Start shows as a change in
  // the next pass.
  waitingSeen_ = changes;
  std::vector<Component*> later;
  auto consider = [&](Component* c) {
    if (c->started_ || c->pendingRemoval_ || c->gameObject().pendingRemoval_) return;
    if (!c->enabled_ || !c->gameObject().activeInHierarchy()) {
      later.push_back(c);  // starts when first enabled
      return;
    }
    c->started_ = true;
    c->Start();
  };
  for (Component* c : waited) consider(c);
  for (Component* c : due) consider(c);
  // Appended rather than assigned, because waiting_ still holds its old entries when nothing had
  // changed.
  waiting_.insert(waiting_.end(), later.begin(), later.end());
}

void Scene::Destroy(GameObject& object, float delay) {
  if (delay > 0) {
    delayed_.push_back({Ref<GameObject>(object), Time::time() + delay});
    return;
  }
  MarkForRemoval(object);
}

void Scene::Destroy(Component& component) {
  if (component.pendingRemoval_) return;
  component.pendingRemoval_ = true;
  componentsToRemove_.push_back(Ref<Component>(component));
}

// The flag stops a second entry in toRemove_. Parents are listed before their children, and their
// handlers later run in that order.
void Scene::MarkForRemoval(GameObject& object) {
  if (object.pendingRemoval_) return;
  object.pendingRemoval_ = true;
  toRemove_.push_back(Ref<GameObject>(object));
  for (Transform* child : object.transform().children()) MarkForRemoval(child->gameObject());
}

// The flag sits on the root and DoLoad looks it up through the root of that moment, so a child
// moved to another tree follows that tree's flag.
void Scene::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().keepAcrossLoads_ = true; }

// An object marked for removal can still match until it is removed, unlike in FindObjectOfType,
// which skips it.
GameObject* Scene::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->name_ == name && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Scene::FindWithTag(Tag tag) const {
  for (const auto& o : objects_)
    if (o->tag_ == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(Tag tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

bool Scene::LoadScene(std::string_view name) {
  if (!SceneRegistry::Find(name)) {
    Log::Warn("there is no scene named \"" + std::string(name) + "\"");
    return false;
  }
  // A later request in the same frame replaces this one; an unknown name returns above and leaves
  // an earlier request standing.
  pendingLoad_ = std::string(name);
  return true;
}

void Scene::EndFrame(double now) {
  // The small tolerance keeps rounding from costing a frame: a removal asked for at 2 with a delay
  // of 0.5 is due at 2.5 and passes even if now falls a hair short.
  for (auto& d : delayed_)
    if (d.object && now >= d.due - 1e-9) MarkForRemoval(*d.object);
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                [&](const Delayed& d) { return !d.object || d.object->pendingRemoval_; }),
                 delayed_.end());
  RemoveMarked();
  if (!pendingLoad_.empty()) {
    std::string name = std::move(pendingLoad_);
    // Emptied before loading, so a LoadScene call made during the load stays pending until the
    // next frame's end.
    pendingLoad_.clear();
    DoLoad(name);
  }
}

void Scene::RemoveMarked() {
  // OnDisable / OnDestroy may remove more: loop until nothing is left.
  while (!toRemove_.empty() || !componentsToRemove_.empty()) {
    std::vector<Ref<Component>> comps;
    // Taken out first, as the handlers may add to the member list during the loop; the outer loop
    // picks those up.
    comps.swap(componentsToRemove_);
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c) continue;
      if (c->enableSent_) {
        c->enableSent_ = false;
        c->OnDisable();
      }
      if (c->awake_) c->OnDestroy();
      // Comes after OnDestroy, to end calls started there too, and before the erase below frees
      // the component.
      ForgetComponent(*c);
      auto& list = c->gameObject().components_;
      list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; }), list.end());
    }
    std::vector<Ref<GameObject>> objs;
    objs.swap(toRemove_);
    for (auto& ref : objs)
      if (GameObject* o = ref.get()) {
        for (auto& c : o->components_) {
          if (c->enableSent_) {
            c->enableSent_ = false;
            c->OnDisable();
          }
        }
      }
    // A separate pass, so every OnDisable of this round comes before its first OnDestroy.
    for (auto& ref : objs)
      if (GameObject* o = ref.get())
        for (auto& c : o->components_)
          if (c->awake_) c->OnDestroy();
    bool any = false;
    for (auto& ref : objs)
      if (GameObject* o = ref.get()) {
        DetachForDeletion(*o);
        any = true;
      }
    if (any) {
      // The walks must drop their raw pointers first, since erasing from objects_ frees the
      // objects that this test reads.
      auto gone = [](const GameObject* o) { return o->deleted_; };
      for (HandlerWalk& walk : walks_) {
        walk.objects.erase(std::remove_if(walk.objects.begin(), walk.objects.end(), gone), walk.objects.end());
        walk.changed.erase(std::remove_if(walk.changed.begin(), walk.changed.end(), gone), walk.changed.end());
      }
      objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& p) { return p->deleted_; }),
                     objects_.end());
    }
  }
}

void Scene::ForgetComponent(Component& c) {
  if (sequences_) sequences_->Purge(c);
  if (calls_) calls_->CancelAll(c);
  startQueue_.erase(std::remove(startQueue_.begin(), startQueue_.end(), &c), startQueue_.end());
  waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), &c), waiting_.end());
}

void Scene::DetachForDeletion(GameObject& object) {
  for (auto& c : object.components_) ForgetComponent(*c);
  // Takes the object out of its parent's child list, as that parent may live on.
  object.transform().SetParent(nullptr, false);
  // Children are marked with their parent; detach any left so that none dangles.
  while (!object.transform().children().empty()) object.transform().children().front()->SetParent(nullptr, false);
  object.deleted_ = true;
}

void Scene::DoLoad(const std::string& name) {
  for (const auto& o : objects_)
    if (!o->transform().root().gameObject().keepAcrossLoads_) MarkForRemoval(*o);
  RemoveMarked();
  delayed_.clear();
  // Name and load count change before the build, so code run by the build or its Awakes sees the
  // new scene.
  name_ = name;
  ++loads_;
  TimeControl::OnSceneLoaded();
  if (const SceneRegistry::Build* build = SceneRegistry::Find(name)) {
    Batch([&] { (*build)(*this); });
  }
  Log::Info("scene \"" + name + "\" loaded");
}

// Objects kept across loads go as well, and their OnDisable and OnDestroy still run.
void Scene::Clear() {
  for (const auto& o : objects_) MarkForRemoval(*o);
  RemoveMarked();
  delayed_.clear();
  startQueue_.clear();
  waiting_.clear();
}

}  // namespace sky
