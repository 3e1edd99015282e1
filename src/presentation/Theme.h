#pragma once
// Theme: the look of the world as data (a file under assets/Themes/): a sprite per themed
// slot, and the sky's bands of colour by height climbed.
#include <string>
#include <vector>

#include "presentation/SkyBands.h"
#include "presentation/ThemeObject.h"

struct Theme {
  std::string name;
  std::vector<ThemeObject> ThemeObjects;  // looked up in this order: the first entry of a slot wins
  SkyBands sky;
};
