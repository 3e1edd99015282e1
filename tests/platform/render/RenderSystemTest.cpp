// The off-screen renderer draws a frame exactly as the game would, then reads it back.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Tags.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ScreenOverlays.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/internal/FontCache.h"
#include "platform/render/internal/TextureUploader.h"

using namespace sky;

namespace {
// Colours are packed as RGBA with red in the top byte and alpha in the lowest, so 0xff0000ff is
// opaque red. PixelAt gives the same layout, and an equality check therefore covers the alpha as
// well.
constexpr uint32_t kRed = 0xff0000ff, kBlue = 0x0000ffff, kGreen = 0x00ff00ff, kWhite = 0xffffffff;
constexpr uint32_t kBackground = 0x000000ff;

std::shared_ptr<Texture> Solid(int w, int h, uint32_t rgba) {
  return Texture::FromPixels(w, h, std::vector<uint32_t>(size_t(w) * size_t(h), rgba));
}

std::unique_ptr<Engine> OffscreenEngine() {
  EngineConfig config;
  config.render = true;
  return std::make_unique<Engine>(config);
}

// Draws text over the world, like the UI's canvases do.
class TextOverlay : public ScreenOverlay {
 public:
  TextOverlay() { ScreenOverlays::Add(this); }
  ~TextOverlay() override { ScreenOverlays::Remove(this); }
  int overlayOrder() const override { return 0; }
  void DrawOverlay(Graphics& g) override {
    g.DrawText(text, {360, 100}, size, color, TextAlign::Center, 4);
    if (!caption.empty()) g.DrawText(caption, {360, 400}, 30, color, TextAlign::Center, 2);
  }
  std::string text = "1234";
  std::string caption;
  float size = 64;
  Color color = Color::White();
};
}  // namespace

class RenderTest : public ::testing::Test {
 protected:
  // The echo is turned off first so that the engine's start stays quiet. If the renderer check
  // fails, gtest skips the test body but still runs TearDown, which turns the echo back on.
  void SetUp() override {
    Log::SetEcho(false);
    engine = OffscreenEngine();
    ASSERT_NE(engine->renderer(), nullptr);
    GameObject& cam = engine->scene().CreateObject("Main Camera");
    cam.SetTag(Tags::MainCamera);
    // The component belongs to the scene's object; this pointer is good only until TearDown resets
    // the engine.
    camera = &cam.AddComponent<Camera>();
    camera->backgroundColor = Color::Black();
  }
  void TearDown() override {
    engine.reset();
    Log::SetEcho(true);
  }

  // The default ppu makes round numbers: 4 art pixels / 3.6 = 1.11 units, and at 14.4 px a unit
  // that is 16 px on the screen. The position is local to the parent if one is given, and the
  // scene owns the object behind the returned reference.
  SpriteRenderer& Put(std::shared_ptr<Texture> tex, Vec3 position, float ppu = 3.6f, Transform* parent = nullptr) {
    GameObject& o = engine->scene().CreateObject("sprite", parent);
    o.transform().SetLocalPosition(position);
    return o.AddComponent<SpriteRenderer>(Sprite::Whole(std::move(tex), ppu));
  }

  // Draws one frame and reads that same frame back. A failed capture is recorded with EXPECT,
  // since ASSERT cannot be used in a function that returns a value, and a 1x1 texture is returned
  // so that callers can dereference the result.
  std::shared_ptr<Texture> Draw() {
    engine->renderer()->DrawFrame();
    auto frame = engine->renderer()->Capture();
    EXPECT_NE(frame, nullptr);
    return frame ? frame : Solid(1, 1, 0);
  }

  std::unique_ptr<Engine> engine;
  Camera* camera = nullptr;
};

// World y points up while screen y points down, so the y offset is subtracted. In the last case
// the sprite is (-20, 30) units from the camera, which is 288 px left and 432 px up from the
// centre (360, 640), at (72, 208).
TEST_F(RenderTest, SpriteLandsWhereTheCameraPutsIt) {
  // A 4x4 art-pixel sprite is 16 logical pixels wide (1 unit = 14.4 px).
  struct Case {
    Vec2 cameraAt, spriteAt, expectedPx;
  };
  const Case cases[] = {
      {{0, 0}, {0, 0}, {360, 640}},
      {{0, 0}, {10, 5}, {360 + 144, 640 - 72}},
      {{100, 50}, {80, 80}, {360 - 288, 640 - 432}},
  };
  SpriteRenderer& sprite = Put(Solid(4, 4, kRed), {0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "sprite at " << c.spriteAt.x << "," << c.spriteAt.y);
    camera->transform().SetPosition({c.cameraAt.x, c.cameraAt.y, -10});
    sprite.transform().SetPosition(c.spriteAt);
    auto frame = Draw();
    const int x = int(c.expectedPx.x), y = int(c.expectedPx.y);
    EXPECT_EQ(frame->PixelAt(x, y), kRed);
    // The sprite reaches 8 px from its centre on each side, so a point 6 px off must be red and
    // one 10 px off must already be background. Together the probes catch a wrong size as well as
    // a wrong place.
    EXPECT_EQ(frame->PixelAt(x - 6, y + 6), kRed);
    EXPECT_EQ(frame->PixelAt(x + 10, y), kBackground);
    EXPECT_EQ(frame->PixelAt(x, y - 10), kBackground);
  }
}

TEST_F(RenderTest, SortingLayerThenOrderDecidesWhichIsOnTop) {
  struct Case {
    const char* firstLayer;
    int firstOrder;
    const char* secondLayer;
    int secondOrder;
    uint32_t onTop;
  };
  const Case cases[] = {
      {"Foreground", 0, "Default", 5, kRed},  // the layer wins over the order
      {"Default", 0, "Foreground", -5, kBlue},
      {"Enemies", 3, "Enemies", 2, kRed},      // same layer: higher order in front
      {"Enemies", 2, "Enemies", 2, kBlue},     // a tie: the one added later in front
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.firstLayer << c.firstOrder << " vs " << c.secondLayer << c.secondOrder);
    // Both sprites sit at the same spot, so the centre pixel alone tells which one was drawn last.
    // The red one is always created first, which is what the tie case depends on.
    SpriteRenderer& first = Put(Solid(4, 4, kRed), {0, 0, 0});
    SpriteRenderer& second = Put(Solid(4, 4, kBlue), {0, 0, 0});
    first.SetSortingLayer(c.firstLayer);
    first.SetSortingOrder(c.firstOrder);
    second.SetSortingLayer(c.secondLayer);
    second.SetSortingOrder(c.secondOrder);
    EXPECT_EQ(Draw()->PixelAt(360, 640), c.onTop);
    // The pair stays in the scene but is switched off, otherwise it could cover the sprites of the
    // next round.
    first.gameObject().SetActive(false);
    second.gameObject().SetActive(false);
  }
}

TEST_F(RenderTest, FlipsMirrorsAndTurnsComeOutOnScreen) {
  // Two art pixels, red on the left and blue on the right, 1 unit (14.4 px) each.
  auto tex = Texture::FromPixels(2, 1, {kRed, kBlue});
  struct Case {
    const char* name;
    bool flipX, flipY;
    float parentScaleX, degrees;
    Vec2 redAt, blueAt;
  };
  // At 1 art pixel per unit the sprite is 28.8 px wide around x = 360: red covers about 345.6 to
  // 360 and blue 360 to 374.4. The probes sit near the middle of each half, and a larger y is
  // lower on the screen.
  const Vec2 left{353, 640}, right{367, 640}, below{360, 647}, above{360, 633};
  const Case cases[] = {
      {"plain", false, false, 1, 0, left, right},
      {"flipX", true, false, 1, 0, right, left},
      {"mirrored parent", false, false, -1, 0, right, left},
      {"flipX under a mirrored parent", true, false, -1, 0, left, right},
      {"flipY keeps left and right", false, true, 1, 0, left, right},
      {"half a turn", false, false, 1, 180, right, left},
      {"quarter turn anticlockwise", false, false, 1, 90, below, above},
      {"quarter turn under a mirrored parent", false, false, -1, 90, below, above},  // +x still turns to +y
  };
  GameObject& parent = engine->scene().CreateObject("parent");
  // The sprite's own turn applies before the parent's scale. Red starts at (-0.5, 0), a quarter
  // turn takes it to (0, -0.5), and mirroring x leaves that point alone, so red is below with or
  // without the mirrored parent.
  SpriteRenderer& sprite = Put(tex, {0, 0, 0}, 1.f, &parent.transform());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One sprite and one parent serve all the cases, so each round sets both flips, the scale and
    // the angle again and nothing carries over from the round before.
    sprite.flipX = c.flipX;
    sprite.flipY = c.flipY;
    parent.transform().SetLocalScale({c.parentScaleX, 1, 1});
    sprite.transform().SetLocalRotationZ(c.degrees);
    auto frame = Draw();
    EXPECT_EQ(frame->PixelAt(int(c.redAt.x), int(c.redAt.y)), kRed);
    EXPECT_EQ(frame->PixelAt(int(c.blueAt.x), int(c.blueAt.y)), kBlue);
  }
}

// White art takes on the tint, so the sprite is pure red at alpha 0.5 over a blue background. Red
// comes out near 255 * 0.5 = 128 and blue near 127, with a margin of 2 for rounding.
TEST_F(RenderTest, TintColoursAndItsAlphaBlendsOverTheBackground) {
  camera->backgroundColor = Color(0, 0, 1);
  SpriteRenderer& sprite = Put(Solid(4, 4, kWhite), {0, 0, 0});
  sprite.color = Color(1, 0, 0, 0.5f);
  uint32_t p = Draw()->PixelAt(360, 640);
  EXPECT_NEAR(int(p >> 24), 128, 2);           // half the tint's red
  EXPECT_EQ(int((p >> 16) & 0xff), 0);
  EXPECT_NEAR(int((p >> 8) & 0xff), 127, 2);   // half the blue behind
}

TEST_F(RenderTest, OnlyEnabledSpritesOnActiveObjectsAreDrawn) {
  // The count is shared by everything that draws, so the test compares against its starting value
  // instead of assuming zero.
  const int before = DrawList::count();
  SpriteRenderer& sprite = Put(Solid(4, 4, kRed), {0, 0, 0});
  EXPECT_EQ(DrawList::count(), before + 1);
  sprite.SetEnabled(false);
  EXPECT_EQ(Draw()->PixelAt(360, 640), kBackground);
  sprite.SetEnabled(true);
  EXPECT_EQ(Draw()->PixelAt(360, 640), kRed);
  engine->scene().Destroy(sprite.gameObject());
  // A frame is run before counting, so that an object whose removal waits for the frame to finish
  // is gone as well.
  engine->RunFrames(1);
  EXPECT_EQ(DrawList::count(), before);
  EXPECT_EQ(Draw()->PixelAt(360, 640), kBackground);
}

TEST_F(RenderTest, ScreenshotWritesThePngOfTheLastFrame) {
  Put(Solid(4, 4, kRed), {0, 0, 0});
  engine->renderer()->DrawFrame();
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("sky-shot-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "frame.png").string();
  ASSERT_TRUE(engine->renderer()->SaveScreenshot(path));
  // Loading the file again checks the PNG itself: its full 720x1280 size, the sprite in the middle
  // and the background near a corner.
  auto loaded = Texture::Load(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->width(), 720);
  EXPECT_EQ(loaded->height(), 1280);
  EXPECT_EQ(loaded->PixelAt(360, 640), kRed);
  EXPECT_EQ(loaded->PixelAt(10, 10), kBackground);
  std::filesystem::remove_all(dir);

  // The folder was removed just above, so this path has no parent to write into. The save must
  // report failure, log it, and not create the folder on its own.
  EXPECT_FALSE(engine->renderer()->SaveScreenshot((dir / "missing" / "frame.png").string()));
  EXPECT_NE(Log::Last().find("screenshot"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST_F(RenderTest, TextDrawsAndMeasuresWithItsLength) {
  if (!engine->renderer()->fonts().available()) GTEST_SKIP() << "DejaVuSans-Bold.ttf is not installed";
  TextOverlay overlay;
  auto frame = Draw();
  int lit = 0, outline = 0;
  // The scanned box is 320 x 100 px around text centred on x = 360. Each comparison adds 0 or 1,
  // so lit counts pure white pixels and outline counts those that are neither white nor
  // background.
  for (int y = 90; y < 190; ++y)
    for (int x = 200; x < 520; ++x) {
      uint32_t p = frame->PixelAt(x, y);
      lit += p == kWhite;
      outline += p != kWhite && p != kBackground;
    }
  EXPECT_GT(lit, 500);
  EXPECT_GT(outline, 0);  // the outline's edge blends into the black background
  // This point is level with the text but well to its left, so it shows that the rest of the row
  // is left untouched.
  EXPECT_EQ(frame->PixelAt(100, 140), kBackground);

  Graphics& g = engine->renderer()->graphics();
  Vec2 one = g.MeasureText("1", 40), four = g.MeasureText("1000", 40), big = g.MeasureText("1000", 80);
  EXPECT_GT(one.x, 0);
  // Four digits must be clearly wider than three copies of one, while doubling the size must
  // double the width to within 4 px, which leaves room for rounding glyphs to whole pixels.
  EXPECT_GT(four.x, 3 * one.x);
  EXPECT_NEAR(big.x, 2 * four.x, 4);
  EXPECT_GT(big.y, four.y);
}

TEST_F(RenderTest, ChangingTextStaysWithinTheCacheAndFadesReuseALine) {
  if (!engine->renderer()->fonts().available()) GTEST_SKIP() << "DejaVuSans-Bold.ttf is not installed";
  FontCache& fonts = engine->renderer()->fonts();
  TextOverlay overlay;
  // Each score is a new string, so 40 more lines are asked for than the cache can hold. The count
  // must end exactly at the capacity: old lines make room, and the cache is not simply emptied.
  for (int score = 0; score < int(fonts.capacity()) + 40; ++score) {
    overlay.text = std::to_string(score);
    engine->renderer()->DrawFrame();
  }
  EXPECT_EQ(fonts.cachedLines(), fonts.capacity());

  // The last score fading out draws the line it already has.
  const size_t lines = fonts.cachedLines();
  overlay.color = Color::White().WithAlpha(0.3f);
  engine->renderer()->DrawFrame();
  EXPECT_EQ(fonts.cachedLines(), lines);
  // White at alpha 0.3 over black is about 0.3 * 255 = 77 in each colour channel, so even a pixel
  // inside a stroke can no longer be full white.
  EXPECT_NE(Draw()->PixelAt(360, 140), kWhite);
}

// A title growing in passes through a size a step: its old sizes go, few fonts stay open,
// and the size it ends at draws as it did before.
TEST_F(RenderTest, TextGrowingInKeepsOneLineOfItAndFewFonts) {
  if (!engine->renderer()->fonts().available()) GTEST_SKIP() << "DejaVuSans-Bold.ttf is not installed";
  FontCache& fonts = engine->renderer()->fonts();
  TextOverlay overlay;
  overlay.text = "GAME OVER";
  overlay.caption = "BEST";
  const auto before = Draw();
  const size_t lines = fonts.cachedLines();
  for (int size = 20; size <= 96; ++size) {
    overlay.size = float(size);
    for (int frame = 0; frame < 3; ++frame) engine->renderer()->DrawFrame();
    EXPECT_LE(fonts.cachedLines(), lines + 1) << size;
    EXPECT_LE(fonts.openFonts(), 8u) << size;
  }
  overlay.size = 64;
  EXPECT_EQ(Draw()->pixels(), before->pixels());
}

// The texture is made before the loop and each engine dies at the end of its round. The second
// renderer must therefore upload its own copy and not use a handle left by the first; the count of
// 1 in both rounds shows that it did.
TEST(RenderLifetimeTest, TextureOutlivesOneRendererAndDrawsInTheNext) {
  Log::SetEcho(false);
  auto tex = Solid(4, 4, kGreen);
  for (int round = 0; round < 2; ++round) {
    auto engine = OffscreenEngine();
    ASSERT_NE(engine->renderer(), nullptr);
    engine->scene().CreateObject("s").AddComponent<SpriteRenderer>(Sprite::Whole(tex));
    engine->renderer()->DrawFrame();
    EXPECT_EQ(engine->renderer()->Capture()->PixelAt(360, 640), kGreen);
    EXPECT_EQ(engine->renderer()->textures().count(), 1);
  }
  EXPECT_EQ(tex->gpuHandle, nullptr);  // the last renderer took its copy with it

  // A texture that goes first takes its copy with it.
  auto engine = OffscreenEngine();
  auto shortLived = Solid(2, 2, kRed);
  // Get makes the copy without any drawing. The texture is then released while the renderer still
  // lives, the opposite order to the loop above.
  engine->renderer()->textures().Get(*shortLived);
  EXPECT_EQ(engine->renderer()->textures().count(), 1);
  shortLived.reset();
  EXPECT_EQ(engine->renderer()->textures().count(), 0);
  Log::SetEcho(true);
}

// Needs a display (run under xvfb-run); skips itself with the dummy video driver.
TEST(RenderWindowTest, WindowMapsTouchesAndReadsTheLetterboxedFrame) {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string(driver) == "dummy") GTEST_SKIP() << "no display with the dummy video driver";
  // Without a display SDL falls back to its offscreen driver, whose GL driver (unloaded when
  // the video system quits) LeakSanitizer then reports as leaking: see tests/lsan.supp.
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  Log::SetEcho(false);
  // The renderer is used on its own here, without an engine or a scene, so the captured frame
  // shows just the default background.
  RenderSystem renderer;
  RenderSystem::Config config;
  config.window = true;
  if (!renderer.Init(config)) GTEST_SKIP() << "no display: " << Log::Last();
  EXPECT_TRUE(renderer.windowed());
  // Input runs from 0 to 1 across the window, whatever its size, and the result is in the 720 x
  // 1280 logical screen. The margins of a few pixels allow for a window that does not match that
  // shape exactly.
  Vec2 centre = renderer.NormalizedToLogical({0.5f, 0.5f});
  Vec2 corner = renderer.NormalizedToLogical({1.f, 1.f});
  EXPECT_NEAR(centre.x, 360, 2);
  EXPECT_NEAR(centre.y, 640, 2);
  EXPECT_NEAR(corner.x, 720, 3);
  EXPECT_NEAR(corner.y, 1280, 3);
  renderer.DrawFrame();
  auto frame = renderer.Capture();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->width(), 720);  // the frame itself, whatever the window's size
  EXPECT_EQ(frame->height(), 1280);
  const uint32_t sky = frame->PixelAt(frame->width() / 2, frame->height() / 2);
  EXPECT_NEAR(int(sky >> 24), 0x8c, 2);  // the default sky, not the black bars
  EXPECT_NEAR(int((sky >> 8) & 0xff), 0xea, 2);
  renderer.Present();
  Log::SetEcho(true);
}

// A window that letterboxes on each axis, on whatever video driver there is (SDL's dummy
// driver has windows too): the frame sits between black bars, and positions in the window map
// back onto the screen drawn there.
TEST(RenderWindowTest, ALetterboxedWindowShowsTheFrameBetweenBarsAndMapsOntoIt) {
  Log::SetEcho(false);
  struct Case {
    const char* size;
    int w, h;
    Vec2 bar, picture;  // window pixels: one in a bar, one inside the frame
  };
  for (const Case& c : {Case{"720x900", 720, 900, {40, 450}, {360, 450}},
                        Case{"720x1600", 720, 1600, {360, 60}, {360, 800}},
                        Case{"1600x2400", 1600, 2400, {40, 1200}, {800, 1200}}}) {
    SCOPED_TRACE(c.size);
    setenv("SKYCLIMB_WINDOW_SIZE", c.size, 1);
    RenderSystem renderer;
    RenderSystem::Config config;
    config.window = true;
    const bool opened = renderer.Init(config);
    unsetenv("SKYCLIMB_WINDOW_SIZE");
    if (!opened) GTEST_SKIP() << "no window: " << Log::Last();
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 1000 && !window; ++id)
      if (SDL_Window* w = SDL_GetWindowFromID(id); w && std::string(SDL_GetWindowTitle(w)) == "Skyclimb") window = w;
    ASSERT_NE(window, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    if (w != c.w || h != c.h) GTEST_SKIP() << "the display gave the window another size";
    struct Block : ScreenOverlay {  // something off the middle, to tell the picture's parts apart
      Block() { ScreenOverlays::Add(this); }
      ~Block() override { ScreenOverlays::Remove(this); }
      int overlayOrder() const override { return 0; }
      void DrawOverlay(Graphics& g) override { g.FillRectScreen({600, 1100, 100, 150}, Color(1, 0, 0, 1)); }
    } block;
    renderer.DrawFrame();
    const auto drawn = renderer.Capture();
    ASSERT_NE(drawn, nullptr);
    renderer.Present();
    // The frame reads back the same once shown (a larger window stretches it where it was drawn).
    const auto shown = renderer.Capture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->pixels(), drawn->pixels());
    EXPECT_EQ(renderer.PixelAt(650, 1175), kRed);
    if (renderer.driver() == "software") {  // the window's own pixels can be read back
      SDL_Surface* shown = SDL_GetWindowSurface(window);
      ASSERT_NE(shown, nullptr);
      auto at = [&](Vec2 p) {
        Uint8 r = 0, g = 0, b = 0;
        const auto* row = static_cast<const Uint8*>(shown->pixels) + int(p.y) * shown->pitch;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[int(p.x)], shown->format, &r, &g, &b);
        return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
      };
      EXPECT_EQ(at(c.bar), 0u);
      EXPECT_NEAR(int(at(c.picture) >> 16), 0x8c, 2);  // the default sky
    }
    // The picture's corners map onto the screen's corners, its centre onto its centre.
    const Letterbox box = renderer.letterbox();
    const Vec2 topLeft = renderer.NormalizedToLogical({float(box.x()) / float(w), float(box.y()) / float(h)});
    const Vec2 bottomRight = renderer.NormalizedToLogical(
        {float(box.x() + box.width()) / float(w), float(box.y() + box.height()) / float(h)});
    const Vec2 centre = renderer.NormalizedToLogical({0.5f, 0.5f});
    EXPECT_NEAR(topLeft.x, 0, 0.01f);
    EXPECT_NEAR(topLeft.y, 0, 0.01f);
    EXPECT_NEAR(bottomRight.x, 720, 0.01f);
    EXPECT_NEAR(bottomRight.y, 1280, 0.01f);
    EXPECT_NEAR(centre.x, 360, 1);
    EXPECT_NEAR(centre.y, 640, 1);
    // A real touch event on the drawn pause button (logical 80, 80), as SDL delivers it
    // (SDL's own renderers may rewrite touch events on the way: they must not move it).
    const Vec2 drawnAt{float(box.x()) + 80.f * float(box.width()) / 720.f,
                       float(box.y()) + 80.f * float(box.height()) / 1280.f};
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.touchId = 1;
    touch.tfinger.fingerId = 1;
    touch.tfinger.x = drawnAt.x / float(w);
    touch.tfinger.y = drawnAt.y / float(h);
    touch.tfinger.windowID = SDL_GetWindowID(window);
    ASSERT_EQ(SDL_PushEvent(&touch), 1);
    SDL_Event got{};
    bool seen = false;
    while (!seen && SDL_PollEvent(&got)) seen = got.type == SDL_FINGERDOWN;
    ASSERT_TRUE(seen);
    const Vec2 logical = renderer.NormalizedToLogical({got.tfinger.x, got.tfinger.y});
    EXPECT_NEAR(logical.x, 80, 1);
    EXPECT_NEAR(logical.y, 80, 1);
    // A touch in a bar lands off the screen.
    if (c.w * 1280 > c.h * 720) {
      EXPECT_LT(renderer.NormalizedToLogical({0.01f, 0.5f}).x, 0);
    } else {
      EXPECT_LT(renderer.NormalizedToLogical({0.5f, 0.01f}).y, 0);
    }
  }
  Log::SetEcho(true);
}
