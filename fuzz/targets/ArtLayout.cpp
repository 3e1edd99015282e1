// The art tools' layout (assets/art_layout.json), read twice by the game: the knight's rig and
// the 9-slice borders. Any text gives a complete rig or a reason, and borders or a reason.
#include "FuzzSupport.h"
#include "scenes/ArtBorders.h"
#include "scenes/KnightRig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  std::string error;
  const std::optional<KnightRig> rig = KnightRig::Parse(text, &error);
  if (!rig) {
    fuzz::Check(!error.empty(), "a refused rig says why");
  } else {
    fuzz::Check(!rig->renderers.empty(), "a rig has renderers");
    for (std::size_t i = 0; i < rig->renderers.size(); ++i) {
      const KnightRig::Renderer& r = rig->renderers[i];
      bool parentBefore = r.parent.empty();
      for (std::size_t j = 0; j < i; ++j) parentBefore = parentBefore || rig->renderers[j].name == r.parent;
      fuzz::Check(parentBefore, "every parent comes before its children");
    }
  }
  error.clear();
  if (!kit::ParseArtBorders(text, &error)) fuzz::Check(!error.empty(), "refused borders say why");
  return 0;
}
