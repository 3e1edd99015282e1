#pragma once
// Prefs: the game's one door to its saved keys, so game code never carries a store around.
// The engine hands it the store it opened; until then (and in tests and tools that never set
// one) a built-in in-memory SettingsStore answers, so a call never crashes and nothing it
// writes survives the process. The built-in store keeps its keys while another store is in use.
// Same rules as SettingsStore: one type per key, game thread only.
//
// Global, as the design's saved keys are: the menus, the run, the shop and the services all
// read and write them, and none of them is handed the engine. The engine sets its store when
// it is made and clears it before closing the store, so a test that writes keys through an
// engine of its own starts from an empty in-memory store.
#include <functional>
#include <string>
#include <string_view>

namespace sky {

class SettingsStore;

class Prefs {
 public:
  // Routes every later call to `store` (not owned; call Use(nullptr) before destroying it).
  // nullptr: back to the built-in in-memory store.
  static void Use(SettingsStore* store);

  // See SettingsStore: the stored value, or the default when missing or of the other type.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  // True when the key holds a value of any type.
  static bool HasKey(std::string_view key);
  // Stores the value, replacing any earlier value and type; committed at once.
  static void SetInt(std::string_view key, int value);
  static void SetString(std::string_view key, std::string_view value);
  // Removes one key / every key of the current store.
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Every change `changes` makes is saved in one go, or none of them (see SettingsStore).
  static void SaveTogether(const std::function<void()>& changes);

 private:
  static SettingsStore& Current();
};

}  // namespace sky
