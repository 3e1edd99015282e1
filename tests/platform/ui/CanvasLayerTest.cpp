// A still panel's pixels are kept between frames and written back in one copy: every change
// on it (a figure, a language, a press, a fade, a move, a bar running down) must show in the
// very frame it happens, pixel for pixel as the canvas draws it afresh.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasLayer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace sky;

namespace {
// `size` x `size` of `inner`, with a ring of `ring` pixels of `edge` (translucent edges).
std::shared_ptr<Texture> Framed(int size, int ring, uint32_t inner, uint32_t edge) {
  std::vector<uint32_t> px(size_t(size) * size_t(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      px[size_t(y * size + x)] =
          (x < ring || y < ring || x >= size - ring || y >= size - ring) ? edge : inner + uint32_t((x + y) % 3) * 0x100;
  return Texture::FromPixels(size, size, std::move(px));
}

// A game-over panel over a world: a dim, a framed panel, a banner over its top edge, a title,
// a figure, a button with a caption, an icon and a bar running down with its seconds.
struct Panel {
  std::unique_ptr<Engine> engine;
  SpriteRenderer* world = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  Image *panel = nullptr, *icon = nullptr, *bar = nullptr;
  Text *title = nullptr, *figure = nullptr, *seconds = nullptr, *banner = nullptr;
  Button* button = nullptr;
  GameObject* buttonObject = nullptr;
  std::shared_ptr<Texture> other;

  Panel() {
    EngineConfig config;
    config.render = true;
    engine = std::make_unique<Engine>(config);
    Scene& s = engine->scene();
    GameObject& cam = s.CreateObject("Main Camera");
    cam.SetTag(Tags::MainCamera);
    cam.AddComponent<Camera>().backgroundColor = Color::Hex(0x203050);
    GameObject& w = s.CreateObject("world");
    world = &w.AddComponent<SpriteRenderer>(Sprite::Whole(Framed(40, 3, 0xc08040ff, 0x80ff80a0), 1.f));

    GameObject& root = s.CreateObject("canvas");
    canvas = &root.AddComponent<Canvas>();
    group = &root.AddComponent<CanvasGroup>();
    Make(root, "dim", {720, 1280}, {0, 0}).AddComponent<Image>().color = Color{0, 0, 0, 0.5f};
    GameObject& frame = Make(root, "panel", {560, 800}, {0, -20});
    panel = &frame.AddComponent<Image>();
    panel->sprite = Sprite::Whole(Framed(12, 3, 0x404a80ff, 0xe0e0f060));
    panel->border = {3, 3, 3, 3};
    banner = &Make(frame, "banner", {460, 120}, {0, 400}).AddComponent<Text>("Game over");
    banner->fontSize = 64;
    title = &Make(frame, "title", {400, 60}, {0, 260}).AddComponent<Text>("SCORE");
    figure = &Make(frame, "figure", {400, 120}, {0, 160}).AddComponent<Text>("12");
    figure->fontSize = 96;
    buttonObject = &Make(frame, "button", {240, 100}, {-120, -60});
    Image& face = buttonObject->AddComponent<Image>();
    face.sprite = Sprite::Whole(Framed(8, 1, 0x30a040ff, 0x30a04080));
    face.border = {2, 2, 2, 2};
    button = &buttonObject->AddComponent<Button>();
    Make(*buttonObject, "caption", {200, 60}, {0, 0}).AddComponent<Text>("Again");
    icon = &Make(frame, "icon", {80, 80}, {150, -60}).AddComponent<Image>();
    icon->sprite = Sprite::Whole(Framed(8, 2, 0xf0c020ff, 0xf0c02000));
    // Another icon's art, drawn at the same size beside it (so it is not new to the renderer).
    other = Framed(8, 1, 0x2040f0ff, 0x2040f060);
    Make(frame, "icon2", {80, 80}, {150, 40}).AddComponent<Image>().sprite = Sprite::Whole(other);
    GameObject& barObject = Make(frame, "bar", {440, 50}, {0, -240});
    bar = &barObject.AddComponent<Image>();
    bar->type = ImageType::Filled;
    bar->fillAmount = 0.8f;
    bar->color = Color::Hex(0xf0b020);
    seconds = &Make(barObject, "seconds", {100, 50}, {0, 0}).AddComponent<Text>("4");
  }

  GameObject& Make(GameObject& parent, std::string name, Vec2 size, Vec2 pos) {
    GameObject& o = engine->scene().CreateObject(std::move(name), &parent.transform());
    auto& rt = o.AddComponent<RectTransform>();
    rt.sizeDelta = size;
    rt.anchoredPosition = pos;
    return o;
  }

  // Draws a frame (the world's sprite a little further along each time) and reads it back.
  std::vector<uint32_t> Draw() {
    step_ += 1;
    world->transform().SetPosition({-12.f + 0.7f * float(step_ % 40), 9.f, 0});
    engine->renderer()->DrawFrame();
    auto frame = engine->renderer()->Capture();
    return frame ? frame->pixels() : std::vector<uint32_t>{};
  }
  // The same frame drawn afresh, as without a layer.
  std::vector<uint32_t> DrawAfresh() {
    --step_;
    CanvasLayer::Allow(false);
    auto pixels = Draw();
    CanvasLayer::Allow(true);
    EXPECT_EQ(canvas->drawing()->plan(), CanvasLayer::Plan::Draw);
    return pixels;
  }
  CanvasLayer::Plan plan() const { return canvas->drawing()->plan(); }
  int step_ = 0;
};

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
  return n;
}
}  // namespace

class CanvasLayerTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  void TearDown() override { Log::SetEcho(true); }
};

TEST_F(CanvasLayerTest, AStillPanelIsKeptAndWrittenBackAsDrawn) {
  Panel p;
  ASSERT_NE(p.engine->renderer(), nullptr);
  p.Draw();
  EXPECT_EQ(p.plan(), CanvasLayer::Plan::Draw);  // nothing to hold still against yet
  p.Draw();
  EXPECT_EQ(p.plan(), CanvasLayer::Plan::Keep);
  for (int i = 0; i < 3; ++i) {
    const auto reused = p.Draw();
    ASSERT_EQ(p.plan(), CanvasLayer::Plan::Reuse);
    // The box is the panel's plain middle: most of the panel.
    const PixelBox& box = p.canvas->drawing()->box();
    EXPECT_GT(box.width() * box.height(), 500 * 700);
    // Flat art is kept in a fraction of its raw size.
    EXPECT_LT(p.canvas->drawing()->keptBytes(), size_t(box.width() * box.height()));
    EXPECT_EQ(Differing(reused, p.DrawAfresh()), 0) << "frame " << i;
    p.Draw();  // kept again after the fresh draw
  }
}

TEST_F(CanvasLayerTest, EveryChangeOnTheKeptPanelShowsInItsFrame) {
  struct Case {
    const char* what;
    std::function<void(Panel&)> change;
    bool keptAfter = true;  // opaque still, so kept again once still
  };
  const Case cases[] = {
      {"a figure", [](Panel& p) { p.figure->text = "13"; }},
      {"a language", [](Panel& p) { p.title->text = "PUNTUACIÓN"; }},
      {"the banner over the panel's edge", [](Panel& p) { p.banner->text = "Fin del juego"; }},
      {"a press",
       [](Panel& p) {
         p.button->BeginPress();
         p.engine->RunFrames(1, false);  // the pressed look is laid on before drawing
       }},
      {"a fade", [](Panel& p) { p.group->alpha = 0.96f; }, false},
      {"a move", [](Panel& p) { p.buttonObject->GetComponent<RectTransform>()->anchoredPosition.y += 3; }},
      {"an element switched off", [](Panel& p) { p.icon->gameObject().SetActive(false); }},
      {"another sprite", [](Panel& p) { p.icon->sprite = Sprite::Whole(p.other); }},
      {"the panel's own colour", [](Panel& p) { p.panel->color = Color::Hex(0xf0e0e0); }},
      {"the bar running down", [](Panel& p) { p.bar->fillAmount = 0.75f; }},
      {"the seconds on the bar", [](Panel& p) { p.seconds->text = "3"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Panel p;
    for (int i = 0; i < 3; ++i) p.Draw();
    ASSERT_EQ(p.plan(), CanvasLayer::Plan::Reuse);
    const auto before = p.Draw();
    c.change(p);
    const auto changed = p.Draw();
    const auto afresh = p.DrawAfresh();
    EXPECT_GT(Differing(before, afresh), 0) << "the change shows";
    EXPECT_EQ(Differing(changed, afresh), 0);
    // Still after it: kept again, and written back as drawn.
    p.Draw();
    p.Draw();
    const auto again = p.Draw();
    EXPECT_EQ(p.plan(), c.keptAfter ? CanvasLayer::Plan::Reuse : CanvasLayer::Plan::Draw);
    EXPECT_EQ(Differing(again, p.DrawAfresh()), 0);
  }
}

TEST_F(CanvasLayerTest, ABarRunningDownIsDrawnOverTheKeptPixelsEveryFrame) {
  Panel p;
  for (int i = 0; i < 3; ++i) p.Draw();
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    p.bar->fillAmount = 0.8f - 0.02f * float(i);
    if (i == 5) p.seconds->text = "3";
    const auto drawn = p.Draw();
    // Once it has been seen moving, the bar no longer makes the panel draw afresh.
    if (i >= 2 && i != 5) {
      EXPECT_EQ(p.plan(), CanvasLayer::Plan::Reuse);
    }
    EXPECT_EQ(Differing(drawn, p.DrawAfresh()), 0);
  }
}

TEST_F(CanvasLayerTest, AGrowingOrFadingPanelIsDrawnAfreshEachFrame) {
  Panel p;
  for (int i = 0; i < 6; ++i) {
    p.group->alpha = 0.2f + 0.1f * float(i);
    p.panel->transform().SetLocalScale({0.8f + 0.02f * float(i), 0.8f + 0.02f * float(i), 1});
    p.Draw();
    EXPECT_EQ(p.plan(), CanvasLayer::Plan::Draw) << i;
  }
}

TEST_F(CanvasLayerTest, APanelUnderAnotherKeepsNothingFromUnderItAndShowsRightWhenItCloses) {
  Panel p;
  // A second panel over the first (a store over the menu), covering its figure.
  GameObject& root = p.engine->scene().CreateObject("over");
  Canvas& over = root.AddComponent<Canvas>();
  over.SetSortingOrder(5);
  GameObject& sheet = p.Make(root, "sheet", {600, 500}, {0, 100});
  Image& face = sheet.AddComponent<Image>();
  face.sprite = Sprite::Whole(Framed(12, 3, 0x603040ff, 0x60304080));
  face.border = {3, 3, 3, 3};
  p.Make(sheet, "caption", {300, 60}, {0, 0}).AddComponent<Text>("Coins");
  for (int i = 0; i < 3; ++i) p.Draw();
  ASSERT_EQ(over.drawing()->plan(), CanvasLayer::Plan::Reuse);
  ASSERT_EQ(p.plan(), CanvasLayer::Plan::Reuse);
  // The figure under it changes (a purchase): the panel under it cannot keep what it did not draw.
  p.figure->text = "240";
  for (int i = 0; i < 4; ++i) {
    const auto drawn = p.Draw();
    EXPECT_EQ(Differing(drawn, p.DrawAfresh()), 0) << i;
  }
  root.SetActive(false);
  const auto closed = p.Draw();
  EXPECT_EQ(Differing(closed, p.DrawAfresh()), 0);
  p.Draw();
  const auto kept = p.Draw();
  EXPECT_EQ(p.plan(), CanvasLayer::Plan::Reuse);
  EXPECT_EQ(Differing(kept, p.DrawAfresh()), 0);
}
