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

namespace servicekit {

inline constexpr sky::Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopRight{1, 1};
inline const sky::Color kInk = sky::Color::Hex(0xfff4d6);
inline const sky::Color kGold = sky::Color::Hex(0xffd84a);
inline const sky::Color kVeil = sky::Color::Hex(0x120c1e, 0.78f);

// A screen canvas drawn over everything below `order`, on `o`.
void ScreenCanvas(sky::GameObject& o, int order);
// A full-screen dark veil that also takes every touch, so nothing behind it can be pressed.
sky::GameObject& Veil(sky::GameObject& parent, sky::Color color = kVeil);
// A framed panel of `size` centred on the screen (`offset` from the centre), with a title
// ribbon when `title` is not empty; returns the frame, where the content goes.
sky::GameObject& FramedPanel(sky::GameObject& parent, std::string name, sky::Vec2 size, std::string title,
                             sky::Vec2 offset = {0, 0});
sky::Text& Label(sky::GameObject& parent, std::string name, std::string text, float size, sky::Vec2 anchor,
                 sky::Vec2 offset, sky::Vec2 box, sky::Color color = kInk);
// A wide button (UI/button_wide*.png) with a caption, calling `onClick`.
sky::Button& WideButton(sky::GameObject& parent, std::string name, std::string caption, std::string_view art,
                        sky::Vec2 anchor, sky::Vec2 offset, std::function<void()> onClick,
                        sky::Vec2 size = {300, 112});
// A picture button (icons, arrows) calling `onClick`.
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
