/*
 * Backs the fuzz targets with one folder per process, reused from input to input, so what one
 * input leaves there stays until EmptyFolder clears it.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace fuzz {
namespace fs = std::filesystem;

namespace {
struct Scratch {
  std::string path;
  Scratch() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/skyclimb-fuzz-XXXXXX";
    // mkdtemp replaces the six X's in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) {
      std::perror("skyclimb fuzz: mkdtemp");
      std::abort();
    }
    path = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};
}  // namespace

void Quiet() { sky::Log::SetEcho(false); }

const std::string& ScratchDir() {
  static Scratch scratch;
  return scratch.path;
}

void EmptyFolder(const std::string& folder) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace fuzz
