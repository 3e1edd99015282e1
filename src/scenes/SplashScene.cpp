#include "scenes/SplashScene.h"

#include "platform/Component.h"
#include "platform/Coroutine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace {
// Shows the title for a moment, then opens the game.
class SplashTimer : public sky::Component {
 public:
  float wait = 2.f;
  void Start() override { StartCoroutine(Open()); }

 private:
  sky::Coroutine Open() {
    co_await sky::WaitForSeconds(wait);
    gameObject().scene().LoadScene("levelScene");
  }
};
}  // namespace

void BuildSplashScene(sky::Scene& scene) { scene.CreateObject("splash").AddComponent<SplashTimer>(); }
