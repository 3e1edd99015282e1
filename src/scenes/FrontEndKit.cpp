/*
 * Each builder hangs a named child on the parent it is given, places it by anchor and offset, and
 * returns the part its caller goes on to fill or bind. Panel comes first: it makes the canvas
 * group and the "frame" child that FrameOf looks up and Title then decorates. Captions and
 * counters go through Label, so they share its shrinking. The names matter, since other code finds
 * some of these objects by them.
 */
#include "scenes/FrontEndKit.h"

#include <algorithm>

#include "menus/PanelPop.h"
#include "platform/core/Scene.h"
#include "platform/render/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ArtBorders.h"
#include "scenes/SceneKit.h"

using namespace sky;

namespace frontend {

CanvasGroup& Panel(GameObject& canvas, std::string name, Vec2 size, bool shown, float dim) {
  GameObject& o = kit::Child(canvas, std::move(name));
  RectTransform& rt = o.AddComponent<RectTransform>();
  rt.StretchToParent();
  // The whole stretched rect is shifted, so the veil and the frame go off screen with it; the fade
  // that shows the panel has to bring it back as well as raise the alpha.
  rt.anchoredPosition = shown ? Vec2{0, 0} : Vec2{-10000, 0};
  CanvasGroup& group = o.AddComponent<CanvasGroup>();
  group.alpha = shown ? 1.f : 0.f;
  group.interactable = shown;
  group.blocksRaycasts = shown;
  // Made before the frame, because later children draw over earlier ones.
  if (dim > 0) {
    GameObject& shade = kit::Child(o, "dim");
    shade.AddComponent<RectTransform>().StretchToParent();
    shade.AddComponent<Image>().color = Color::Hex(0x1b1530, dim);
  }
  GameObject& frame = kit::Child(o, "frame");
  kit::Place(frame, kCentre, {0, 0}, size);
  kit::SetSlicedSprite(frame.AddComponent<Image>(), "UI/panel_frame.png");
  PanelPop& pop = frame.AddComponent<PanelPop>();
  // The group sits on the panel's root, not on the frame, so the pop has to be handed it.
  pop.group = group;
  return group;
}

// Takes only a group made by Panel: the child is found by the name given there, so the two strings
// must change together.
GameObject& FrameOf(CanvasGroup& panel) { return panel.transform().Find("frame")->gameObject(); }

Text& Title(GameObject& frame, std::string text) {
  GameObject& ribbon = kit::Child(frame, "title");
  kit::Place(ribbon, kTop, {0, 44}, {480, 120});
  kit::SetSlicedSprite(ribbon.AddComponent<Image>(), "UI/panel_title.png");
  // Between the ribbon's folded ends (its slice borders).
  Text& t = kit::AddLabel(ribbon, "titleText", std::move(text), 52, kCentre, {0, 10}, {368, 80});
  t.color = kInk;
  t.shrinkToFit = true;  // longer titles ("Confirm purchase") stay on the ribbon's face
  return t;
}

GameObject& NewBestRibbon(GameObject& parent, Vec2 anchor, Vec2 offset) {
  GameObject& ribbon = kit::Child(parent, "newBest");
  kit::Place(ribbon, anchor, offset, {400, 84});
  kit::SetSlicedSprite(ribbon.AddComponent<Image>(), "UI/panel_title.png");
  Label(ribbon, "newBestText", "NEW BEST!", 44, kCentre, {0, 6}, {280, 60}, kGold);
  return ribbon;
}

Text& Label(GameObject& parent, std::string name, std::string text, float size, Vec2 anchor, Vec2 offset, Vec2 box,
            Color color) {
  Text& t = kit::AddLabel(parent, std::move(name), std::move(text), size, anchor, offset, box);
  t.color = color;
  t.shrinkToFit = true;  // figures and captions change; a long one is drawn smaller, never over its box
  return t;
}

Button& WideButton(GameObject& parent, std::string name, std::string caption, std::string_view art, Vec2 anchor,
                   Vec2 offset, std::function<void()> onClick, Vec2 size) {
  Button& b = kit::AddButton(parent, std::move(name), art, anchor, offset, size);
  Image* face = b.gameObject().GetComponent<Image>();
  // Set before the caption is sized, which reads it back. A 320x112 button whose ends add up to 60
  // leaves a caption box of 260x88; ends under 24 count as 24.
  face->border = kit::ArtBorder(art);
  // The caption keeps to the face between the slice borders (the rounded ends).
  const float ends = (face->border.left + face->border.right) * face->borderScale;
  Label(b.gameObject(), "caption", std::move(caption), 44, kCentre, {0, 6},
        {size.x - std::max(ends, 24.f), size.y - 24});
  // With no callback the button is left unbound, for the caller to add a listener later.
  if (onClick) b.AddListener(std::move(onClick));
  return b;
}

Button& IconButton(GameObject& parent, std::string name, std::string_view art, Vec2 anchor, Vec2 offset,
                   std::function<void()> onClick, float size) {
  Button& b = kit::AddButton(parent, std::move(name), art, anchor, offset, {size, size});
  if (onClick) b.AddListener(std::move(onClick));
  return b;
}

Text& LabelUnder(GameObject& button, std::string text, Vec2 box) {
  // With the default 36 px box the offset is -38, which puts the label's top edge 2 px below the
  // button.
  return Label(button, "label", std::move(text), 26, kBottom, {0, -2 - box.y}, box);
}

GameObject& Picture(GameObject& parent, std::string name, std::string_view art, Vec2 anchor, Vec2 offset, Vec2 size) {
  GameObject& o = kit::Child(parent, std::move(name));
  kit::Place(o, anchor, offset, size);
  Image& img = o.AddComponent<Image>();
  img.sprite = kit::SpriteOf(art);
  img.preserveAspect = true;
  return o;
}

Text& CoinCounter(GameObject& parent, std::string name, Vec2 anchor, Vec2 offset, float width) {
  // The box takes the suffixed name while `name` is still whole; it is moved into the number's
  // label below, which carries the plain name.
  GameObject& box = kit::Child(parent, name + "Box");
  kit::Place(box, anchor, offset, {width, 72});
  Picture(box, "coinIcon", "UI/coin_icon.png", {0, 0.5f}, {4, 0}, {48, 48});
  // At the default width of 300 the number gets 240 and starts at 60, 8 px past the icon's right
  // edge at 52.
  Text& t = Label(box, std::move(name), "0", 52, {1, 0.5f}, {0, 0}, {width - 60, 72}, kGold);
  t.alignment = TextAlign::Left;  // beside the coin, however many digits
  return t;
}

}  // namespace frontend
