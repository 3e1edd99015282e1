/*
 * Destroys the listed objects from a coroutine that pauses between them.
 */
#include "presentation/optimizer.h"

#include "platform/core/SequenceRunner.h"

using namespace sky;

namespace {
constexpr float kGap = 0.2f;  // seconds between two removals
}

void optimizer::StartOptimize() { StartCoroutine(Optimize()); }

Coroutine optimizer::Optimize() {
  for (size_t i = 0; i < objectsToOptimize.size(); ++i) {
    if (GameObject* o = objectsToOptimize[i].get()) Destroy(*o);
    // The wait also follows an entry already gone, so missing objects do not bring later removals
    // forward.
    co_await WaitForSeconds(kGap);
  }
}
