/*
 * Forwards each call to one SettingsStore, picked at the moment of the call: the one last given to
 * Use, or an in-memory one when there is none. No value is cached here, so a switch takes effect
 * with the next call, and no keys are copied between the two.
 */
#include "platform/storage/Prefs.h"

#include <memory>

#include "platform/storage/SettingsStore.h"

namespace sky {
namespace {
SettingsStore* g_store = nullptr;

// Opened by the first call that finds no store set, then kept until the process ends.
SettingsStore& BuiltIn() {
  static const std::unique_ptr<SettingsStore> store = SettingsStore::OpenInMemory();
  return *store;
}
}  // namespace

void Prefs::Use(SettingsStore* store) { g_store = store; }

SettingsStore& Prefs::Current() { return g_store ? *g_store : BuiltIn(); }

int Prefs::GetInt(std::string_view key, int defaultValue) { return Current().GetInt(key, defaultValue); }
std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Current().GetString(key, defaultValue);
}
bool Prefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void Prefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
void Prefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void Prefs::DeleteAll() { Current().DeleteAll(); }
void Prefs::SaveTogether(const std::function<void()>& changes) { Current().SaveTogether(changes); }

}  // namespace sky
