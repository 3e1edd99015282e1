/*
 * Switches scene objects on and off, attaches components and keeps the idle mask. Attach takes
 * ownership of a component, folds its idle bits into the object's mask and then reports it to the
 * scene. SetActive walks the subtree, using enableSent_ to pair each OnDisable with an earlier
 * OnEnable, and leaves waking to the scene's AwakenComponent. The scene hears about the mask only
 * when its value changes.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"
#include "platform/core/SequenceRunner.h"

namespace sky {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Components go before the transform they point at.
  components_.clear();
}

void GameObject::SetLayer(int layer) { layer_ = (layer >= 0 && layer < 32) ? layer : 0; }

bool GameObject::WalkActive() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  if (!active) {
    // Switch off: OnDisable on what was on, and its sequences end, deepest state first.
    std::vector<GameObject*> subtree{this};
    // Indexed because push_back may reallocate the list during the walk.
    for (size_t i = 0; i < subtree.size(); ++i)
      for (Transform* child : subtree[i]->transform_.children()) subtree.push_back(&child->gameObject());
    active_ = false;
    // Clearing the flag and advancing the clock before the handlers run makes activeInHierarchy()
    // read false inside OnDisable.
    HierarchyChanged();
    for (GameObject* o : subtree)
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component& c = *o->components_[i];
        if (c.enableSent_) {
          c.enableSent_ = false;
          c.OnDisable();
        }
        if (SequenceRunner* runner = scene_->sequences()) runner->StopAll(c);
      }
    return;
  }
  active_ = true;
  HierarchyChanged();
  if (building_) return;  // the spawn awakens it
  // Switch on: Awake (first time) and OnEnable on every component now active, parents first.
  std::vector<GameObject*> subtree{this};
  for (size_t i = 0; i < subtree.size(); ++i) {
    GameObject* o = subtree[i];
    // An inactive child is skipped before its children are queued, so its whole branch stays
    // untouched.
    if (!o->activeInHierarchy() || o->building_) continue;
    for (size_t j = 0; j < o->components_.size(); ++j) scene_->AwakenComponent(*o->components_[j]);
    for (Transform* child : o->transform_.children()) subtree.push_back(&child->gameObject());
  }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  ref.TakeClassIdle();
  const std::uint8_t was = idle_;
  // With a mask of 15 and a component noted 2, the object keeps 2. Bits can only be lost here;
  // RecountIdle starts again from 15 to regain them.
  idle_ &= ref.idle_;
  if (idle_ != was) scene_->IdleChanged(*this);
  scene_->OnComponentAttached(*this, ref);
}

void GameObject::RecountIdle() {
  const std::uint8_t was = idle_;
  idle_ = Component::kIdleAll;
  for (const auto& c : components_) idle_ &= c->idle_;
  if (idle_ != was) scene_->IdleChanged(*this);
}

void GameObject::TakeClassIdle() {
  learnedAt_ = Component::learned_;
  for (const auto& c : components_) c->TakeClassIdle();
  RecountIdle();
}

void GameObject::SendMessage(std::string_view name) {
  for (size_t i = 0; i < components_.size(); ++i)
    if (!components_[i]->pendingRemoval_) components_[i]->ReceiveMessage(name);
}

}  // namespace sky
