#pragma once
// TextFit: measures every text the screen shows against its frame, as the player sees it at
// 720x1280, with the game's own font. A text is at fault when
//   - its letters (and outline) run out of its own rect, or off the screen;
//   - they run out of the picture it sits on (its nearest ancestor with an image under the
//     middle of its rect: a button, a ribbon, a panel's frame), or across into that
//     picture's 9-slice borders;
//   - it is drawn smaller than kMinReadable pixels (shrunk too far to read on a phone);
//   - it overlaps another text, or a picture smaller than it across or down (an icon or a
//     button beside it; a picture at least its size in both is a backdrop it may lie on), on
//     the same layer: the full-screen object (a panel, an overlay, a celebration) nearest
//     above both, so a dialog over a panel is not taken for a collision.
// Each fault is one line naming the text's object path, its text and what it ran into.
#include <string>
#include <vector>

namespace sky {
class Graphics;
class GameObject;
}  // namespace sky

namespace textfit {

inline constexpr float kMinReadable = 24;  // logical pixels

// The faults of every text drawn now on every screen canvas (only those under `only` when
// it is given).
std::vector<std::string> Faults(sky::Graphics& g, const sky::GameObject* only = nullptr);

}  // namespace textfit
