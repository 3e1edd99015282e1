#include "scenes/SplashScene.h"

#include <tuple>

#include "platform/core/Component.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/SceneKit.h"

using namespace sky;

namespace {
constexpr Vec2 kLogoSize{524, 100};  // the title's art at 4 logical pixels per art pixel

// Shows the title for a moment, then opens the game.
class SplashTimer : public Component {
 public:
  float wait = 2.f;
  void Start() override { StartCoroutine(Open()); }

 private:
  Coroutine Open() {
    co_await WaitForSeconds(wait);
    gameObject().scene().LoadScene("levelScene");
  }
};
}  // namespace

void BuildSplashScene(Scene& scene) {
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.SetTag(Tags::MainCamera);
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<Camera>();
  kit::AddSkyBackdrop(cam);
  for (auto [x, y, art] : {std::tuple{-12.f, 24.f, "Scenery/cloud_1.png"}, {13.f, -3.f, "Scenery/cloud_0.png"},
                           {-8.f, -20.f, "Scenery/cloud_0.png"}}) {
    GameObject& cloud = kit::Child(cam, "cloud", {x, y, 0});
    cloud.transform().SetLocalScale({1.6f, 1.6f, 1});
    kit::AddSprite(cloud, kit::SpriteOf(art), "Scenery", 0);
  }

  GameObject& canvas = scene.CreateObject("splashCanvas");
  canvas.AddComponent<Canvas>();
  GameObject& logo = kit::Child(canvas, "logo");
  kit::Place(logo, {0.5f, 0.5f}, {0, 120}, kLogoSize);
  logo.AddComponent<Image>().sprite = kit::SpriteOf("UI/logo.png");

  scene.CreateObject("splash").AddComponent<SplashTimer>();
}
