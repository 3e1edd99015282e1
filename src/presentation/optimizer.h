#pragma once
// optimizer: removes a list of scene objects one by one, 0.2 s of game time apart, when
// StartOptimize is called (bound in the scene). The first goes at once. Starting it again
// while a sequence runs starts a second sequence over the same list; objects already gone
// are passed over.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class optimizer : public sky::Component {
 public:
  std::vector<sky::Ref<sky::GameObject>> objectsToOptimize;

  void StartOptimize();

 private:
  sky::Coroutine Optimize();
};
