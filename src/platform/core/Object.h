#pragma once
// Object: anything in the scene a handle can point at (scene objects and their components).
// Each object carries a small shared "life" record that its handles read, so a handle to a
// removed object tests false instead of dangling.
#include <memory>

namespace sky {

class Object {
 public:
  Object() : life_(std::make_shared<Life>()) {}
  virtual ~Object() { life_->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // A process-wide unique number, in creation order. The counter is never reset, so an id
  // never names an object of an earlier engine; a run that needs the same numbers again (a
  // particle system's seed) runs in a process of its own, as the headless runner does.
  long instanceId() const { return id_; }

 private:
  template <class T> friend class Ref;
  struct Life {
    bool alive = true;
  };
  std::shared_ptr<Life> life_;
  long id_ = NextId();
  static long NextId() {
    static long next = 0;
    return ++next;
  }
};

}  // namespace sky
