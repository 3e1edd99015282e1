/*
 * Checks how art files are found, ordered, shared and reported missing, using real PNGs in a
 * temporary folder. The fixture points SKYCLIMB_ASSETS at that folder before each test and puts
 * the old value back afterwards. Loaded textures are cached across calls, so the cache is emptied
 * at both ends to keep tests apart.
 */
#include "platform/render/Resources.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"

using namespace sky;
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    root = fs::temp_directory_path() / ("sky-assets-" + std::to_string(getpid()));
    fs::create_directories(root / "knight");
    if (const char* old = std::getenv("SKYCLIMB_ASSETS")) previous = old;
    setenv("SKYCLIMB_ASSETS", root.c_str(), 1);
    // Cleared after the variable has changed, so nothing loaded under the earlier root can answer
    // for the same relative path.
    Resources::ClearCache();
  }
  void TearDown() override {
    Resources::ClearCache();
    if (previous.empty()) unsetenv("SKYCLIMB_ASSETS");
    else setenv("SKYCLIMB_ASSETS", previous.c_str(), 1);
    fs::remove_all(root);
    Log::SetEcho(true);
  }
  // A w x 1 PNG: the width tells the files apart once loaded.
  void WritePng(const fs::path& path, int width) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, 1, 32, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xff0000ff);
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
  }
  fs::path root;
  std::string previous;
};

TEST_F(ResourcesTest, FolderLoadsInAuthoredOrderWithNumbersCountedAsNumbers) {
  // The files are written out of order on purpose. Plain text order would put 10_cape before
  // 1_hat; comparing the numbers puts it after 9_belt, and names without a number follow.
  const std::vector<std::string> written = {"10_cape", "4_leg", "zeta", "0_body", "2_arm", "alpha", "1_hat",
                                            "3_hand", "9_belt"};
  // The width is the index plus one: 0_body has index 3 and so is 4 px wide, which proves below
  // that the name goes with the right picture.
  for (size_t i = 0; i < written.size(); ++i) WritePng(root / "knight" / (written[i] + ".png"), int(i) + 1);
  std::ofstream(root / "knight" / "notes.txt") << "not art";

  std::vector<Sprite> sprites = Resources::LoadAllSprites("knight", 2.f, {0.5f, 0.f});
  std::vector<std::string> names;
  for (const Sprite& s : sprites) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"0_body", "1_hat", "2_arm", "3_hand", "4_leg", "9_belt", "10_cape",
                                             "alpha", "zeta"}));
  ASSERT_FALSE(sprites.empty());
  EXPECT_EQ(sprites[0].texture->width(), 4);  // 0_body was written fourth
  EXPECT_EQ(sprites[0].pixelsPerUnit, 2.f);
  EXPECT_EQ(sprites[0].pivot, Vec2(0.5f, 0.f));
}

TEST_F(ResourcesTest, TexturesLoadOnceAndAreShared) {
  WritePng(root / "knight" / "0_body.png", 3);
  auto first = Resources::LoadTexture("knight/0_body.png");
  ASSERT_NE(first, nullptr);
  // These compare pointers, so an equal picture loaded a second time would fail. The single sprite
  // and the folder load must share the texture too.
  EXPECT_EQ(Resources::LoadTexture("knight/0_body.png"), first);
  EXPECT_EQ(Resources::LoadSprite("knight/0_body.png").texture, first);
  EXPECT_EQ(Resources::LoadAllSprites("knight").at(0).texture, first);
  EXPECT_EQ(first->path(), Resources::Path("knight/0_body.png"));
  EXPECT_EQ(Resources::Path("knight/0_body.png"), (root / "knight" / "0_body.png").string());
}

TEST_F(ResourcesTest, MissingFilesAndFoldersGiveNothingAndOneLogLine) {
  EXPECT_TRUE(Resources::LoadAllSprites("nowhere").empty());
  EXPECT_NE(Log::Last().find("nowhere"), std::string::npos);
  EXPECT_FALSE(Resources::LoadSprite("knight/none.png"));
  EXPECT_NE(Log::Last().find("none.png"), std::string::npos);
}
