/*
 * Renames a damaged database within its own folder, then moves the journals beside it to the
 * matching name. The main file goes first: if that rename fails, the journals stay untouched and
 * the caller gets the error text.
 */
#include "platform/storage/DamagedFile.h"

#include <ctime>
#include <system_error>

namespace sky {
namespace fs = std::filesystem;

namespace {

// Looks at the link itself, so a dangling symlink still counts as a taken name.
bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

std::string Timestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::string DamagedFile::MoveAside(const fs::path& file, std::string& error) {
  const std::string base = file.filename().string() + ".corrupt-" + Timestamp();
  fs::path target = file.parent_path() / base;
  for (int n = 2; Exists(target); ++n) target = file.parent_path() / (base + "-" + std::to_string(n));

  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    error = ec.message();
    return {};
  }
  for (const char* suffix : {"-wal", "-journal"}) {
    fs::path companion = file.string() + suffix;
    if (!Exists(companion)) continue;
    fs::rename(companion, target.string() + suffix, ec);
    // A journal that cannot follow is deleted, or SQLite could apply it to the next file of this
    // name.
    if (ec) fs::remove(companion, ec);
  }
  fs::remove(file.string() + "-shm", ec);  // only an index into the -wal; rebuilt on open
  return target.filename().string();
}

}  // namespace sky
