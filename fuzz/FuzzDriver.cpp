// A stand-in for libFuzzer's main, so the normal (gcc) build can run every target under the
// sanitizers: it feeds each target its seed corpus, then seeded random mutations of it.
//
//   fuzz_<target> [-mutations=N] [-seed=S] PATH...
//
// A PATH that is a folder gives every file in it (sorted by name); a file is used as it is.
// The same seed gives the same inputs. Without a folder the files are only replayed (a
// crash input found by libFuzzer, say), so -mutations applies to the folders' seeds.
// When an input aborts the run (a failed check, a sanitizer report), it is written to
// ./crash-<target> first, ready to be replayed by either build.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Texts parsers tend to trip on: limits of the integer types, floats out of range, blanks.
const char* const kTokens[] = {"-1",   "0",   "2147483647", "2147483648", "-2147483649", "9223372036854775808",
                               "1e39", "1e309", "-1e309", "nan", "inf",    "0x10",       "-0",
                               " ",    "\t",  "\r\n",       "\n",         "\"",          "\\",
                               ":",    ",",   "#",          ";",          "=",           "\xEF\xBB\xBF",
                               "{}",   "[]",  "null",       "true",       "\"\"",        "\xff"};

class Mutator {
 public:
  Mutator(std::uint64_t seed, const std::vector<Bytes>& seeds, std::size_t maxLen)
      : rng_(seed), seeds_(seeds), maxLen_(maxLen) {}

  Bytes Next() {
    Bytes out = seeds_.empty() ? Bytes() : seeds_[Pick(seeds_.size())];
    const std::size_t steps = 1 + Pick(6);
    for (std::size_t i = 0; i < steps; ++i) Step(out);
    if (out.size() > maxLen_) out.resize(maxLen_);
    return out;
  }

 private:
  std::size_t Pick(std::size_t n) { return n ? std::size_t(rng_() % n) : 0; }

  void Insert(Bytes& b, std::size_t at, const std::uint8_t* from, std::size_t n) {
    b.insert(b.begin() + std::ptrdiff_t(at), from, from + n);
  }

  void Step(Bytes& b) {
    const std::size_t at = Pick(b.size() + 1);
    switch (Pick(8)) {
      case 0:  // flip a bit
        if (!b.empty()) b[Pick(b.size())] ^= std::uint8_t(1u << Pick(8));
        break;
      case 1:  // a random byte
        if (!b.empty()) b[Pick(b.size())] = std::uint8_t(rng_());
        break;
      case 2: {  // a few random bytes
        std::uint8_t r[8];
        const std::size_t n = 1 + Pick(8);
        for (std::size_t i = 0; i < n; ++i) r[i] = std::uint8_t(rng_());
        Insert(b, at, r, n);
        break;
      }
      case 3:  // delete a stretch
        if (at < b.size()) b.erase(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + Pick(std::min<std::size_t>(b.size() - at, 32) + 1)));
        break;
      case 4: {  // copy a stretch elsewhere
        if (b.empty()) break;
        const std::size_t from = Pick(b.size()), n = 1 + Pick(std::min<std::size_t>(b.size() - from, 64));
        const Bytes piece(b.begin() + std::ptrdiff_t(from), b.begin() + std::ptrdiff_t(from + n));
        Insert(b, Pick(b.size() + 1), piece.data(), piece.size());
        break;
      }
      case 5: {  // a token, over a stretch or between
        const char* token = kTokens[Pick(std::size(kTokens))];
        if (at < b.size() && Pick(2)) b.erase(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + Pick(std::min<std::size_t>(b.size() - at, 12) + 1)));
        Insert(b, std::min(at, b.size()), reinterpret_cast<const std::uint8_t*>(token), std::strlen(token));
        break;
      }
      case 6: {  // the tail of another seed
        if (seeds_.empty()) break;
        const Bytes& other = seeds_[Pick(seeds_.size())];
        const std::size_t from = Pick(other.size() + 1);
        b.resize(std::min(at, b.size()));
        b.insert(b.end(), other.begin() + std::ptrdiff_t(from), other.end());
        break;
      }
      default:  // cut short
        b.resize(std::min(at, b.size()));
        break;
    }
  }

  std::mt19937_64 rng_;
  const std::vector<Bytes>& seeds_;
  std::size_t maxLen_;
};

// The input being run and where a crash leaves it (set before any input runs).
const Bytes* g_current = nullptr;
std::string g_crashFile;

// Only async-signal-safe calls: the process is going down.
void WriteCrashInput(int signal) {
  if (g_current) {
    const int fd = open(g_crashFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
      std::size_t done = 0;
      while (done < g_current->size()) {
        const ssize_t n = write(fd, g_current->data() + done, g_current->size() - done);
        if (n <= 0) break;
        done += std::size_t(n);
      }
      close(fd);
      const char note[] = "fuzz driver: the input that failed is in ";
      (void)!write(2, note, sizeof note - 1);
      (void)!write(2, g_crashFile.c_str(), g_crashFile.size());
      (void)!write(2, "\n", 1);
    }
  }
  ::signal(signal, SIG_DFL);
  raise(signal);
}

void Run(const Bytes& input) {
  g_current = &input;
  LLVMFuzzerTestOneInput(input.empty() ? nullptr : input.data(), input.size());
  g_current = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  long mutations = 2000;
  std::uint64_t seed = 1;
  std::vector<Bytes> seeds, files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("-mutations=", 0) == 0) {
      mutations = std::stol(arg.substr(11));
    } else if (arg.rfind("-seed=", 0) == 0) {
      seed = std::stoull(arg.substr(6));
    } else if (fs::is_directory(arg)) {
      std::vector<fs::path> paths;
      for (const auto& entry : fs::directory_iterator(arg))
        if (entry.is_regular_file()) paths.push_back(entry.path());
      std::sort(paths.begin(), paths.end());
      for (const fs::path& p : paths) seeds.push_back(ReadFile(p));
    } else if (fs::is_regular_file(arg)) {
      files.push_back(ReadFile(arg));
    } else {
      std::fprintf(stderr, "%s: no such file or folder: %s\n", argv[0], arg.c_str());
      return 2;
    }
  }
  if (seeds.empty() && files.empty()) {
    std::fprintf(stderr, "usage: %s [-mutations=N] [-seed=S] CORPUS_FOLDER|FILE...\n", argv[0]);
    return 2;
  }
  g_crashFile = "crash-" + fs::path(argv[0]).filename().string();
  for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, WriteCrashInput);
  std::size_t longest = 0;
  for (const Bytes& b : seeds) longest = std::max(longest, b.size());
  for (const Bytes& b : files) Run(b);
  for (const Bytes& b : seeds) Run(b);
  if (!seeds.empty()) {
    Mutator mutator(seed, seeds, std::max<std::size_t>(4096, 2 * longest));
    for (long i = 0; i < mutations; ++i) Run(mutator.Next());
  } else {
    mutations = 0;
  }
  std::printf("%s: %zu inputs and %ld mutations ran without a fault\n", fs::path(argv[0]).filename().c_str(),
              seeds.size() + files.size(), mutations);
  return 0;
}
