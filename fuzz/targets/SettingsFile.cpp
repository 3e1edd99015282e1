// A damaged settings.db: the bytes are the file (mutations of real databases, so SQLite gets
// past the header). Whatever it holds, the store opens without a crash, keeps the game's
// writes, and a file it moved aside is kept, never deleted.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzSupport.h"
#include "platform/storage/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  static const bool quiet = (fuzz::Quiet(), true);
  (void)quiet;
  const std::string& folder = fuzz::ScratchDir();
  fuzz::EmptyFolder(folder);
  {
    std::ofstream out(folder + "/settings.db", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  bool persistent = false;
  {
    auto store = sky::SettingsStore::Open(folder);
    persistent = store->persistent();
    for (const char* key : {"coins", "highscore", "selectedSkin", "soundOn"}) {
      (void)store->GetInt(key, 0);
      (void)store->GetString(key, "");
      (void)store->HasKey(key);
    }
    store->SetInt("coins", 42);
    store->SetString("selectedSkin", "viking");
    fuzz::Check(store->GetInt("coins") == 42 && store->GetString("selectedSkin") == "viking",
                "the game reads its own writes");
  }
  // A file moved aside is the damaged file exactly as it was, for a bug report.
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("settings.db.corrupt-", 0) != 0 || name.ends_with("-wal") || name.ends_with("-journal")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fuzz::Check(kept == fuzz::Text(data, size), "a damaged file is kept aside as it was");
  }
  if (persistent) {
    auto reopened = sky::SettingsStore::Open(folder);
    fuzz::Check(reopened->GetInt("coins") == 42 && reopened->GetString("selectedSkin") == "viking",
                "what was written survives a reopen");
  }
  return 0;
}
