#pragma once
// FrontEndKit: the building blocks every panel of the front end is made of, laid out for the
// 720x1280 portrait screen in logical pixels (anchors and offsets as kit::Place, y up): a
// framed panel that fades as a canvas group and settles in with PanelPop, a title ribbon, a
// wide text button and a round icon button (at least 96 px, for a thumb).
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace frontend {

inline constexpr sky::Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1},
    kBottomLeft{0, 0}, kBottomRight{1, 0};
inline constexpr float kMargin = 32;
// The run's interface keeps to a band this many pixels tall along the bottom of the screen.
inline constexpr float kHudBandPx = 200;
inline constexpr float kIcon = 112;  // a round icon button
inline const sky::Color kInk = sky::Color::Hex(0xfff4d6);
inline const sky::Color kGold = sky::Color::Hex(0xffd84a);

// A full-screen group on `canvas` holding a framed panel of `size` at its centre, over a
// dark veil of alpha `dim` (0: none, the game shows through); hidden (alpha 0, off screen,
// taking no touches) unless `shown`. Returns the group; the panel is its child "frame".
sky::CanvasGroup& Panel(sky::GameObject& canvas, std::string name, sky::Vec2 size, bool shown = false,
                        float dim = 0);
// The panel's framed child, where its content goes.
sky::GameObject& FrameOf(sky::CanvasGroup& panel);
// A title ribbon across the top of a frame.
sky::Text& Title(sky::GameObject& frame, std::string text);
// "NEW BEST!" on a ribbon, large enough to read at a glance.
sky::GameObject& NewBestRibbon(sky::GameObject& parent, sky::Vec2 anchor, sky::Vec2 offset);
// A text in a box; drawn smaller when what it shows is too long for the box.
sky::Text& Label(sky::GameObject& parent, std::string name, std::string text, float size, sky::Vec2 anchor,
                 sky::Vec2 offset, sky::Vec2 box, sky::Color color = kInk);
// A wide button with a caption; `art` is one of UI/button_wide*.png.
sky::Button& WideButton(sky::GameObject& parent, std::string name, std::string caption, std::string_view art,
                        sky::Vec2 anchor, sky::Vec2 offset, std::function<void()> onClick,
                        sky::Vec2 size = {320, 112});
// A round icon button.
sky::Button& IconButton(sky::GameObject& parent, std::string name, std::string_view art, sky::Vec2 anchor,
                        sky::Vec2 offset, std::function<void()> onClick, float size = kIcon);
// A short word under a round button (a child, so it goes when the button is hidden), in a
// box of `box` (wide enough for the word at 26 px, shrinking past it).
sky::Text& LabelUnder(sky::GameObject& button, std::string text, sky::Vec2 box = {148, 36});
// A picture from assets/ in a rect.
sky::GameObject& Picture(sky::GameObject& parent, std::string name, std::string_view art, sky::Vec2 anchor,
                         sky::Vec2 offset, sky::Vec2 size);
// The coin icon with a number beside it, `width` in all; returns the number (a total of
// ten digits shrinks to fit, still readable from 240 up).
sky::Text& CoinCounter(sky::GameObject& parent, std::string name, sky::Vec2 anchor, sky::Vec2 offset,
                       float width = 300);

}  // namespace frontend
