#pragma once
// ServicePanelKit: the pieces the services' screens are built from (see ServicePanels.h), in
// logical pixels of the 720x1280 portrait screen, anchors and offsets as kit::Place (y up).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/FrontEndKit.h"

namespace servicekit {

// The front end's anchors, colours, labels and wide buttons, so the services' screens match it.
using frontend::kBottom, frontend::kCentre, frontend::kGold, frontend::kInk, frontend::kTop, frontend::kTopRight;
using frontend::Label, frontend::WideButton;
inline const sky::Color kVeil = sky::Color::Hex(0x120c1e, 0.78f);

// A screen canvas drawn over everything below `order`, on `o`.
void ScreenCanvas(sky::GameObject& o, int order);
// A full-screen dark veil that also takes every touch, so nothing behind it can be pressed.
sky::GameObject& Veil(sky::GameObject& parent, sky::Color color = kVeil);
// A framed panel of `size` centred on the screen (`offset` from the centre), with the front
// end's title ribbon when `title` is not empty; returns the frame, where the content goes.
sky::GameObject& FramedPanel(sky::GameObject& parent, std::string name, sky::Vec2 size, std::string title,
                             sky::Vec2 offset = {0, 0});
// A picture button of any size (the age wheels' arrows are not round) calling `onClick`.
sky::Button& IconButton(sky::GameObject& parent, std::string name, std::string_view art, sky::Vec2 anchor,
                        sky::Vec2 offset, sky::Vec2 size, std::function<void()> onClick);
// `count` text lines stacked from `top` down, `pitch` apart, for a message wrapped by Wrap.
std::vector<sky::Text*> TextLines(sky::GameObject& parent, std::string name, int count, float size, float top,
                                  float pitch, float width);
// Shows `text` on `lines`, broken between words so that no line holds more than `maxChars`
// characters (a longer word is cut); what does not fit is dropped.
void ShowWrapped(const std::vector<sky::Text*>& lines, const std::string& text, size_t maxChars);
// The words of `text` in lines of at most `maxChars` characters.
std::vector<std::string> Wrap(const std::string& text, size_t maxChars);

}  // namespace servicekit
