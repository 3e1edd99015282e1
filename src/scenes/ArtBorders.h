#pragma once
// ArtBorders: the 9-slice borders tools/art writes into assets/art_layout.json (a sprite's
// "border": left, top, right, bottom, in art pixels), so that a framed panel, a title ribbon
// or a wide button keeps its edges at any size instead of stretching them.
#include <string_view>

#include "platform/ui/Image.h"

namespace kit {

// The border of the sprite at `path` (under assets/); zero when the layout gives it none or
// cannot be read. The layout is read once.
sky::Image::Border ArtBorder(std::string_view path);
// Gives the image the sprite at `path` with that sprite's border.
void SetSlicedSprite(sky::Image& image, std::string_view path);

}  // namespace kit
