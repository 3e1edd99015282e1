#pragma once
// CharacterAssets: the characters data asset (assets/characters.json) read into one
// CharacterData per character, in the file's order, with its portrait and cell frames. A file
// that cannot be read gives the default character alone (logged), so the shop is never empty.
#include <string>
#include <vector>

#include "menus/CharacterData.h"

class CharacterAssets {
 public:
  static std::vector<CharacterData> Load();
  // The same from a JSON text (for tests); `source` names it in log lines.
  static std::vector<CharacterData> Parse(const std::string& text, const std::string& source);
};
