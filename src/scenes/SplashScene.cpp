/*
 * Fills the splash scene: a camera with the sky backdrop, a canvas with the picture and the logo,
 * and a splashScreen component on an object of its own. The builder just places things and
 * returns; what happens afterwards is up to that component.
 */
#include "scenes/SplashScene.h"

#include "menus/splashScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/SceneKit.h"

using namespace sky;

namespace {
// That makes the art 131 x 25 pixels; new art of another size needs this changed too.
constexpr Vec2 kLogoSize{524, 100};  // the title's art at 4 logical pixels per art pixel
}  // namespace

void BuildSplashScene(Scene& scene) {
  GameObject& cam = scene.CreateObject("Main Camera");
  cam.SetTag(Tags::MainCamera);
  cam.transform().SetPosition({0, 0, -10});
  cam.AddComponent<Camera>();
  kit::AddSkyBackdrop(cam);

  GameObject& canvas = scene.CreateObject("splashCanvas");
  canvas.AddComponent<Canvas>();
  GameObject& backdrop = kit::Child(canvas, "splashBackdrop");
  backdrop.AddComponent<RectTransform>().StretchToParent();
  backdrop.AddComponent<Image>().sprite = kit::SpriteOf("UI/splash_bg.png");
  GameObject& logo = kit::Child(canvas, "logo");
  kit::Place(logo, {0.5f, 0.5f}, {0, 160}, kLogoSize);
  logo.AddComponent<Image>().sprite = kit::SpriteOf("UI/logo.png");

  scene.CreateObject("splash").AddComponent<splashScreen>();
}
