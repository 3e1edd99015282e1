/*
 * Draws canvases through a graphics object that records each call instead of painting, then checks
 * the recorded kinds, rects, colours and order. A test builds a small tree of objects under a
 * canvas, runs the draw, and picks out the calls of one kind; the call kind shows which drawing
 * path an element took. Recorded calls pile up, so a test that draws again clears the list first.
 * The expected numbers rest on a 720x1280 screen with y running down, whose centre is 360, 640.
 */
#include <cmath>
#include <memory>

#include "platform/render/RecordingGraphics.h"
#include "UIFixture.h"
#include "platform/math/Mathf.h"
#include "platform/render/ScreenOverlays.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace sky;
using skytest::DrawCall;
using skytest::RecordingGraphics;

namespace {
// The pixel list holds 4 x 4 = 16 entries to match the texture's size. An Image given this sprite
// is recorded as a SpriteScreen call, while one without a sprite comes out as FillRect.
Sprite TestSprite() { return Sprite::Whole(Texture::FromPixels(4, 4, std::vector<uint32_t>(16, 0xffffffffu))); }

// Area and bounds of a triangle list, to check what a fan covers.
struct Coverage {
  // The bounds start inside out so that the first vertex replaces them. An empty list keeps these
  // values with an area of 0.
  float area = 0, minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
};
// Adds up half the cross product of two edges per triangle. The absolute value makes winding order
// irrelevant, but overlapping triangles count twice, so the area equals the covered area only for
// a fan that doesn't overlap itself.
Coverage Cover(const std::vector<Vertex>& v) {
  Coverage c;
  // Testing i + 2 keeps an empty list or leftover vertices from being read past the end.
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    Vec2 a = v[i].position, b = v[i + 1].position, d = v[i + 2].position;
    c.area += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  for (const Vertex& x : v) {
    c.minX = std::min(c.minX, x.position.x);
    c.maxX = std::max(c.maxX, x.position.x);
    c.minY = std::min(c.minY, x.position.y);
    c.maxY = std::max(c.maxY, x.position.y);
  }
  return c;
}
}  // namespace

class UIDrawTest : public UITest {
 protected:
  // The name doubles as the drawn string, so an expected list of texts reads as a list of objects.
  Text& AddText(GameObject& parent, const char* name) {
    GameObject& o = MakeRect(name, parent, {100, 40});
    return o.AddComponent<Text>(name);
  }
  std::vector<std::string> DrawnTexts() {
    std::vector<std::string> out;
    for (const DrawCall& c : g.Of(DrawCall::Kind::Text)) out.push_back(c.text);
    return out;
  }
  // googletest builds a new fixture for each test, so the recording starts empty every time.
  RecordingGraphics g;
};

TEST_F(UIDrawTest, CanvasDrawsDepthFirstSkippingInactiveAndDisabled) {
  GameObject& canvas = MakeCanvas();
  Text& a = AddText(canvas, "a");
  AddText(a.gameObject(), "a1");
  AddText(a.gameObject(), "a2");
  Text& hidden = AddText(canvas, "hidden");
  AddText(hidden.gameObject(), "under hidden");
  // Deactivating the object takes its whole subtree out of the drawing, whereas disabling just the
  // Text component below leaves its child drawn: "under off" appears and "under hidden" does not.
  hidden.gameObject().SetActive(false);
  Text& off = AddText(canvas, "off");
  AddText(off.gameObject(), "under off");
  off.SetEnabled(false);
  AddText(canvas, "b");

  ScreenOverlays::DrawAll(g);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"a", "a1", "a2", "under off", "b"}));
}

TEST_F(UIDrawTest, ScreenCanvasesDrawBySortingOrderAndStopWhenDisabled) {
  // The canvas with the higher order is made first, so creation order alone could not give the
  // expected result.
  GameObject& top = MakeCanvas("top", RenderMode::ScreenSpace, 5);
  AddText(top, "top");
  GameObject& bottom = MakeCanvas("bottom", RenderMode::ScreenSpace, 0);
  AddText(bottom, "bottom");
  ScreenOverlays::DrawAll(g);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"bottom", "top"}));

  g.calls.clear();
  top.GetComponent<Canvas>()->SetEnabled(false);
  ScreenOverlays::DrawAll(g);
  EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"bottom"}));
}

TEST_F(UIDrawTest, CanvasGroupsMultiplyAlphaAndAndTheirFlagsDownTheTree) {
  GameObject& canvas = MakeCanvas();
  GameObject& outer = MakeRect("outer", canvas, {100, 100});
  auto& outerGroup = outer.AddComponent<CanvasGroup>();
  outerGroup.alpha = 0.5f;
  GameObject& inner = MakeRect("inner", outer, {50, 50});
  auto& innerGroup = inner.AddComponent<CanvasGroup>();
  innerGroup.alpha = 0.5f;
  Image& img = MakeRect("img", inner, {10, 10}).AddComponent<Image>();
  img.color = Color(1, 0, 0, 0.8f);

  ScreenOverlays::DrawAll(g);
  auto fills = g.Of(DrawCall::Kind::FillRect);
  ASSERT_EQ(fills.size(), 1u);
  // The image's own alpha times both groups: 0.8 x 0.5 x 0.5 = 0.2. AlphaAt covers the groups
  // alone, hence 0.25.
  EXPECT_NEAR(fills[0].color.a, 0.2f, 1e-5f);
  EXPECT_NEAR(CanvasGroup::AlphaAt(img.gameObject()), 0.25f, 1e-6f);

  // Either group switching a flag off switches it off below; the inner one cannot switch it back on.
  const GameObject& leaf = img.gameObject();
  EXPECT_TRUE(CanvasGroup::InteractableAt(leaf) && CanvasGroup::BlocksRaycastsAt(leaf));
  outerGroup.interactable = false;
  outerGroup.blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::InteractableAt(leaf));
  EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(leaf));
  EXPECT_TRUE(CanvasGroup::InteractableAt(canvas));  // nothing above the canvas
  // Both outer flags go back on so that the next checks show the inner group's effect by itself.
  outerGroup.interactable = outerGroup.blocksRaycasts = true;
  innerGroup.interactable = false;
  EXPECT_FALSE(CanvasGroup::InteractableAt(leaf));
  // Flags pass downwards only: the inner group's switch does not reach its parent.
  EXPECT_TRUE(CanvasGroup::InteractableAt(outer));
  innerGroup.SetEnabled(false);  // a disabled group has no say
  EXPECT_TRUE(CanvasGroup::InteractableAt(leaf));
  EXPECT_NEAR(CanvasGroup::AlphaAt(leaf), 0.5f, 1e-6f);

  // A fully faded group draws nothing under it.
  g.calls.clear();
  outerGroup.alpha = 0;
  ScreenOverlays::DrawAll(g);
  EXPECT_TRUE(g.calls.empty());
}

TEST_F(UIDrawTest, FilledImagesDrawTheirFraction) {
  struct Case {
    const char* what;
    FillMethod method;
    int origin;
    float amount;
    // dest is in screen pixels and source in fractions of the sprite, both with y down. They must
    // be cut by the same share or the art would stretch: the right quarter starts at 310 + 75 =
    // 385 on screen and at 0.75 in the sprite.
    Rect dest, source;
  };
  // A 100x100 image centred on the screen: 310..410 x 590..690.
  const Case cases[] = {
      {"left quarter", FillMethod::Horizontal, 0, 0.25f, {310, 590, 25, 100}, {0, 0, 0.25f, 1}},
      {"right quarter", FillMethod::Horizontal, 1, 0.25f, {385, 590, 25, 100}, {0.75f, 0, 0.25f, 1}},
      {"bottom half", FillMethod::Vertical, 0, 0.5f, {310, 640, 100, 50}, {0, 0.5f, 1, 0.5f}},
      {"top tenth", FillMethod::Vertical, 1, 0.1f, {310, 590, 100, 10}, {0, 0, 1, 0.1f}},
      {"over full clamps", FillMethod::Horizontal, 0, 3.f, {310, 590, 100, 100}, {0, 0, 1, 1}},
  };
  GameObject& canvas = MakeCanvas();
  Image& img = MakeRect("bar", canvas, {100, 100}).AddComponent<Image>();
  img.sprite = TestSprite();
  img.type = ImageType::Filled;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillAmount = c.amount;
    g.calls.clear();
    ScreenOverlays::DrawAll(g);
    auto sprites = g.Of(DrawCall::Kind::SpriteScreen);
    ASSERT_EQ(sprites.size(), 1u);
    ExpectRectNear(sprites[0].dest, c.dest);
    ExpectRectNear(sprites[0].source, c.source);
  }
  img.fillAmount = 0;
  g.calls.clear();
  ScreenOverlays::DrawAll(g);
  // An amount of zero records no call at all, not a rect of zero width.
  EXPECT_TRUE(g.calls.empty());
}

TEST_F(UIDrawTest, RadialFillCoversItsShareOfTheRectClockwiseFromItsOrigin) {
  GameObject& canvas = MakeCanvas();
  Image& ring = MakeRect("ring", canvas, {100, 100}).AddComponent<Image>();
  ring.type = ImageType::Filled;
  ring.fillMethod = FillMethod::Radial360;

  auto draw = [&](int origin, float amount) {
    ring.fillOrigin = origin;
    ring.fillAmount = amount;
    g.calls.clear();
    ScreenOverlays::DrawAll(g);
    auto tris = g.Of(DrawCall::Kind::TrianglesScreen);
    // An ASSERT needs a function returning void, so this lambda uses EXPECT and guards the index
    // below itself.
    EXPECT_EQ(tris.size(), 1u);
    return tris.empty() ? Coverage{} : Cover(tris[0].vertices);
  };
  // From the top, a quarter clockwise is the top-right quarter (screen y down).
  Coverage q = draw(2, 0.25f);
  // The quarter is a 50 x 50 square, and its left and bottom limits are the centre of the image,
  // 360 and 640.
  EXPECT_NEAR(q.area, 2500, 1);
  EXPECT_NEAR(q.minX, 360, 1e-3f);
  EXPECT_NEAR(q.maxY, 640, 1e-3f);
  // From the bottom, half clockwise sweeps through the left: the left half.
  Coverage h = draw(0, 0.5f);
  EXPECT_NEAR(h.area, 5000, 1);
  EXPECT_NEAR(h.maxX, 360, 1e-3f);
  // An eighth from the right ends at the bottom-right corner: a triangle of 1250.
  Coverage e = draw(1, 0.125f);
  // The fill is a share of the turn: 45 degrees from the right edge's middle reaches the corner,
  // giving 50 x 50 / 2 = 1250.
  EXPECT_NEAR(e.area, 1250, 1);
  EXPECT_NEAR(e.minY, 640, 1e-3f);
  // Nine tenths of the turn from the top: all but the 36 degree wedge left of the top.
  EXPECT_NEAR(draw(2, 0.9f).area, 10000 - 0.5f * 50 * 50 * std::tan(36 * Mathf::Deg2Rad), 1);
}

TEST_F(UIDrawTest, TextDrawsAlignedWithItsOutlineScaledAndFaded) {
  GameObject& canvas = MakeCanvas();
  GameObject& label = MakeRect("label", canvas, {200, 100});
  Text& t = label.AddComponent<Text>("Score");
  ScreenOverlays::DrawAll(g);
  auto texts = g.Of(DrawCall::Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Score");
  EXPECT_EQ(texts[0].anchor, Vec2(360, 620));  // top centre of a 40 px line centred in the rect
  EXPECT_FLOAT_EQ(texts[0].size, 40);
  EXPECT_EQ(texts[0].align, TextAlign::Center);
  EXPECT_FLOAT_EQ(texts[0].outlinePx, 3);  // readable over any background by default
  EXPECT_LT(texts[0].outline.r + texts[0].outline.g + texts[0].outline.b, 0.5f);

  t.alignment = TextAlign::Right;
  label.transform().SetLocalScale({2, 2, 1});
  label.AddComponent<CanvasGroup>().alpha = 0.5f;
  g.calls.clear();
  ScreenOverlays::DrawAll(g);
  texts = g.Of(DrawCall::Kind::Text);
  ASSERT_EQ(texts.size(), 1u);
  // Doubled about its centre, the rect spans 160..560 x 540..740. The right edge less the 6 px
  // outline gives 560 - 6 = 554, and an 80 px line centred on 640 starts at 600.
  EXPECT_EQ(texts[0].anchor, Vec2(554, 600));  // its outline inside the rect
  EXPECT_FLOAT_EQ(texts[0].size, 80);
  EXPECT_FLOAT_EQ(texts[0].outlinePx, 6);
  EXPECT_FLOAT_EQ(texts[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(texts[0].outline.a, 0.5f);
}

TEST_F(UIDrawTest, WorldCanvasDrawsThroughTheCameraAmongTheWorld) {
  // Counts are compared with these starting values, so whatever is already registered does not
  // matter.
  int overlays = ScreenOverlays::count(), drawables = DrawList::count();
  GameObject& canvas = MakeCanvas("floating", RenderMode::WorldSpace);
  auto* c = canvas.GetComponent<Canvas>();
  c->size = {200, 100};
  c->worldUnitsPerPixel = 0.05f;  // the canvas spans 10 x 5 world units
  canvas.transform().SetPosition({10, 5, 0});
  EXPECT_EQ(ScreenOverlays::count(), overlays);
  EXPECT_EQ(DrawList::count(), drawables + 1);
  MakeRect("plus", canvas, {100, 50}).AddComponent<Image>();

  // A world canvas is registered as a drawable and not as an overlay, so the test walks the draw
  // list instead of calling DrawAll.
  for (Drawable* d : DrawList::Sorted()) d->Draw(g);
  auto fills = g.Of(DrawCall::Kind::FillRect);
  ASSERT_EQ(fills.size(), 1u);
  // World 7.5..12.5 x 3.75..6.25 at 14.4 px per unit around the screen centre.
  ExpectRectNear(fills[0].dest, {468, 550, 72, 36});

  // Changing the mode moves the canvas from one list to the other; staying in both would draw it
  // twice.
  c->SetRenderMode(RenderMode::ScreenSpace);
  EXPECT_EQ(ScreenOverlays::count(), overlays + 1);
  EXPECT_EQ(DrawList::count(), drawables);
}

TEST_F(UIDrawTest, MirroredAndTurnedSpritesKeepTheirPlace) {
  GameObject& canvas = MakeCanvas();
  GameObject& icon = MakeRect("icon", canvas, {100, 50});
  icon.AddComponent<Image>().sprite = TestSprite();
  icon.transform().SetLocalScale({-1, 1, 1});
  ScreenOverlays::DrawAll(g);
  auto s = g.Of(DrawCall::Kind::SpriteScreen);
  ASSERT_EQ(s.size(), 1u);
  // The mirrored rect keeps a positive width and its place, with the mirroring carried by flipX
  // alone. The angle must stay 0, since a negative x scale could also be read as a half turn with
  // a vertical flip.
  ExpectRectNear(s[0].dest, {310, 615, 100, 50});
  EXPECT_TRUE(s[0].flipX);
  EXPECT_NEAR(s[0].degrees, 0, 1e-3f);

  icon.transform().SetLocalScale({1, 1, 1});
  icon.transform().SetLocalRotationZ(30);  // counter-clockwise on screen
  g.calls.clear();
  ScreenOverlays::DrawAll(g);
  s = g.Of(DrawCall::Kind::SpriteScreen);
  ASSERT_EQ(s.size(), 1u);
  ExpectRectNear(s[0].dest, {310, 615, 100, 50});
  EXPECT_FALSE(s[0].flipX);
  // The sign turns over because screen y runs down. dest stays the unturned rect, with the turn
  // given separately.
  EXPECT_NEAR(s[0].degrees, -30, 1e-3f);
}

TEST_F(UIDrawTest, ShrinkToFitDrawsOnlyALineTooWideOrTallForItsRectSmaller) {
  // The recording graphics measure 0.5 × size per character; rects are 100 × 60.
  GameObject& canvas = MakeCanvas();
  Text& longer = AddText(canvas, "ten chars!");  // 200 + outlines: too wide at 40
  Text& shorter = AddText(canvas, "four");       // 80 + outlines: fits
  Text& unfitted = AddText(canvas, "ten chars?");
  Text& tall = AddText(canvas, "hi");            // 60 tall at 60, + outlines: too tall
  longer.shrinkToFit = shorter.shrinkToFit = tall.shrinkToFit = true;
  for (Text* t : {&longer, &shorter, &unfitted, &tall}) {
    t->outlineWidth = 2;
    // The 40 high rects from AddText would be too low here: a 40 px line with two 2 px outlines
    // needs 44, so even the short text would shrink.
    t->gameObject().GetComponent<RectTransform>()->sizeDelta = {100, 60};
  }
  tall.fontSize = 60;

  ScreenOverlays::DrawAll(g);
  auto texts = g.Of(DrawCall::Kind::Text);
  ASSERT_EQ(texts.size(), 4u);
  // 40 x 96 / 200 is 19.2, and the size is rounded down, because 20 would need 100 + 4 = 104 of
  // the 100 available.
  EXPECT_FLOAT_EQ(texts[0].size, 19);  // 40 × (100 - 2 outlines) / 200, in whole pixels
  EXPECT_FLOAT_EQ(texts[1].size, 40);
  // As wide as the first text, but without shrinkToFit it keeps its size and overruns the rect.
  EXPECT_FLOAT_EQ(texts[2].size, 40);
  EXPECT_FLOAT_EQ(texts[3].size, 56);  // the rect's height less the outlines
  // Layout must agree with what was drawn: ten characters at 19 measure 95, and the ink adds a 2
  // px outline on each side, 99 in all.
  EXPECT_FLOAT_EQ(longer.LayoutIn(g, RectTransform::FrameOf(longer.gameObject())).ink.w, 19 * 5 + 4);
}
