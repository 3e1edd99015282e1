#pragma once
// Text: one line of UTF-8 text in its RectTransform, aligned left, centred or right and
// centred vertically, with a dark outline by default so it reads over any background.
// It takes no touches unless raycastTarget is switched on.
#include <string>

#include "platform/render/Graphics.h"
#include "platform/ui/UIElement.h"

namespace sky {

class Text : public UIElement {
 public:
  Text() : UIElement(false) {}
  explicit Text(std::string initial) : UIElement(false), text(std::move(initial)) {}

  std::string text;
  float fontSize = 40;                      // canvas units (logical pixels on a screen canvas)
  TextAlign alignment = TextAlign::Center;  // horizontal; vertically always centred
  float outlineWidth = 3;                   // canvas units; 0: none
  Color outlineColor = Color::Hex(0x1b1424);
  // When set, a line wider than its rect is drawn smaller, just enough to fit (never larger
  // than fontSize): for captions whose words change with the language or the data.
  bool shrinkToFit = false;

  // Where the text goes in `frame`: the size it is drawn at (logical pixels, after any
  // shrinking) and its ink, the box of its letters and outline on the screen (one em tall,
  // centred on the line). What DrawUI draws; layout checks measure the same thing.
  struct Layout {
    float sizePx = 0;
    Rect ink;
  };
  Layout LayoutIn(Graphics& g, const RectTransform::Frame& frame) const;

  void DrawUI(Graphics& g, const RectTransform::Frame& frame, float alpha) override;
  void WriteState(StateWriter& out) const override;
};

}  // namespace sky
