#pragma once
// Template: a configured object tree that can be spawned as a copy, like a prefab in a scene
// editor. It is a recipe: its build function dresses an empty root object (components, field
// values, children, references between them) and runs afresh for every copy, so each copy is
// a complete, independent tree. The root already stands at its spawn position and rotation
// while the build runs, so a build may vary with where its copy stands. Templates are values:
// scene fields hold them, copying shares the recipe.
//
//   const Template kCoin("coin", [](GameObject& root) {
//     root.SetTag(Tags::Coin);
//     root.AddComponent<SpriteRenderer>().sprite = ...;
//   });
//   Component::Instantiate(kCoin, {0, 10, 0}, kCoin.rotation());
#include <functional>
#include <memory>
#include <string>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace sky {

class GameObject;

class Template {
 public:
  using Build = std::function<void(GameObject& root)>;

  Template() = default;  // an empty template: spawning it fails with a log line
  Template(std::string name, Build build, Quat rotation = Quat::Identity(), Vec3 scale = Vec3::One())
      : recipe_(std::make_shared<Recipe>(Recipe{std::move(name), std::move(build), rotation, scale})) {}

  explicit operator bool() const { return recipe_ && recipe_->build; }
  const std::string& name() const {
    static const std::string kNone;
    return recipe_ ? recipe_->name : kNone;
  }
  // The template's own rotation and scale (given to the root unless a spawn says otherwise).
  Quat rotation() const { return recipe_ ? recipe_->rotation : Quat::Identity(); }
  Vec3 scale() const { return recipe_ ? recipe_->scale : Vec3::One(); }
  // Dresses `root` (called by the scene inside a spawn).
  void BuildInto(GameObject& root) const {
    if (*this) recipe_->build(root);
  }
  bool operator==(const Template& o) const { return recipe_ == o.recipe_; }

 private:
  struct Recipe {
    std::string name;
    Build build;
    Quat rotation;
    Vec3 scale;
  };
  std::shared_ptr<const Recipe> recipe_;
};

}  // namespace sky
