#pragma once
// ArtBorders: the 9-slice borders tools/art writes into assets/art_layout.json (a sprite's
// "border": left, top, right, bottom, in art pixels), so that a framed panel, a title ribbon
// or a wide button keeps its edges at any size instead of stretching them.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Image.h"

namespace kit {

// Every sprite's border by its path under assets/.
using ArtBorderMap = std::map<std::string, sky::Image::Border, std::less<>>;
// The borders in layout JSON text; nothing (with the reason in `error`) when the text is not
// a layout with a "sprites" object. A sprite without a border of four numbers has none.
std::optional<ArtBorderMap> ParseArtBorders(std::string_view json, std::string* error = nullptr);

// The border of the sprite at `path` (under assets/); zero when the layout gives it none or
// cannot be read. The layout is read once.
sky::Image::Border ArtBorder(std::string_view path);
// Gives the image the sprite at `path` with that sprite's border.
void SetSlicedSprite(sky::Image& image, std::string_view path);

}  // namespace kit
