// Writes every clip as a WAV file into the folder named by SKY_SFX_DUMP, so a developer can
// listen to the sounds and look at them in an audio tool. Skipped when the variable is unset.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "presentation/SfxLibrary.h"
#include "presentation/SfxSynth.h"

namespace sky {
namespace {

void PutLe(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

// 16-bit PCM mono at the synthesiser's rate.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples) {
  std::ofstream out(file, std::ios::binary);
  const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  PutLe(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, SfxSynth::kSampleRate, 4);
  PutLe(out, SfxSynth::kSampleRate * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  out.write("data", 4);
  PutLe(out, dataBytes, 4);
  for (float s : samples) {
    const auto v = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    PutLe(out, static_cast<uint16_t>(v), 2);
  }
  return static_cast<bool>(out);
}

TEST(SfxDumpTest, WritesEveryClipAsWavWhenAsked) {
  const char* folder = std::getenv("SKY_SFX_DUMP");
  if (folder == nullptr || *folder == '\0') GTEST_SKIP() << "set SKY_SFX_DUMP to a folder to write the clips";
  std::filesystem::create_directories(folder);
  for (const std::string& name : SfxLibrary::Names()) {
    const std::vector<float> clip = SfxLibrary::Make(name);
    const std::filesystem::path file = std::filesystem::path(folder) / (name + ".wav");
    ASSERT_TRUE(WriteWav(file, clip)) << file;
    EXPECT_EQ(std::filesystem::file_size(file), 44 + 2 * clip.size()) << file;
  }
}

}  // namespace
}  // namespace sky
