// The knight is built from the art tools' layout file, and a broken file is refused whole.
#include "scenes/KnightRig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Resources.h"
#include "platform/render/SpriteRenderer.h"
#include "scenes/PlayerTemplate.h"
#include "scenes/SceneKit.h"

using namespace sky;

namespace {

std::string LayoutText() {
  std::ifstream in(Resources::Path("art_layout.json"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

using KnightRigTest = EngineTest;

// Each part of the built figure stands where the file's absolute joint puts it (the game
// composes it from the joints relative to the parents), in the file's draw order.
TEST_F(KnightRigTest, TheBuiltFigureMatchesTheLayoutFile) {
  const nlohmann::json layout = nlohmann::json::parse(LayoutText());
  GameObject& pc = scene().CreateObject("pc");
  BuildPlayer(pc);
  Transform* figure = nullptr;
  for (Transform* c : pc.transform().children())
    if (c->gameObject().name() == "pcNew") figure = c;
  ASSERT_NE(figure, nullptr);
  const auto renderers = layout.at("knight").at("renderers");
  ASSERT_EQ(figure->gameObject().GetComponentsInChildren<SpriteRenderer>().size(), renderers.size());
  for (const auto& r : renderers) {
    const std::string name = r.at("name");
    SCOPED_TRACE(name);
    GameObject* part = nullptr;
    for (SpriteRenderer* s : figure->gameObject().GetComponentsInChildren<SpriteRenderer>())
      if (s->gameObject().name() == name) part = &s->gameObject();
    ASSERT_NE(part, nullptr);
    const Vec3 at = part->transform().position() - figure->position();
    // The character is authored mirrored (its creation turn faces it right): undo that.
    EXPECT_NEAR(at.x * pc.transform().localScale().x, r.at("joint")[0].get<float>() / kit::kArtPixelsPerUnit, 1e-4f);
    EXPECT_NEAR(at.y, r.at("joint")[1].get<float>() / kit::kArtPixelsPerUnit, 1e-4f);
    EXPECT_EQ(part->GetComponent<SpriteRenderer>()->sortingOrder(), r.at("z").get<int>());
  }
}

TEST(KnightRigParseTest, ReadsTheShippedFileAndRefusesAnIncompleteOne) {
  std::string error;
  const auto rig = KnightRig::Parse(LayoutText(), &error);
  ASSERT_TRUE(rig) << error;
  EXPECT_EQ(rig->renderers.front().name, "arm_left");
  EXPECT_EQ(rig->renderers[1].parent, "arm_left");
  EXPECT_EQ(rig->renderers[1].skinIndex, 3u);  // the hand: 3_hand.png
  EXPECT_TRUE(rig->renderers.front().far);

  const char* parts = R"("parts": {"arm": {"pivot": [2, 1.5], "sprite": "Skins/BM_knight/2_arm.png"}})";
  const std::string good = R"({"knight": {)" + std::string(parts) +
                           R"(, "renderers": [{"name": "a", "part": "arm", "joint": [1, 2], "z": 0}]}})";
  ASSERT_TRUE(KnightRig::Parse(good));
  const std::string bad[] = {
      "not json",
      R"({"sprites": {}})",                                                   // no knight
      R"({"knight": {)" + std::string(parts) + R"(, "renderers": []}})",      // nothing to draw
      R"({"knight": {)" + std::string(parts) +
          R"(, "renderers": [{"name": "a", "part": "leg", "joint": [1, 2], "z": 0}]}})",  // unknown part
      R"({"knight": {)" + std::string(parts) +
          R"(, "renderers": [{"name": "h", "part": "arm", "parent": "a", "joint_from_parent": [0, 1], "z": 1}]}})",
      // a draw order that is no int
      R"({"knight": {)" + std::string(parts) + R"(, "renderers": [{"name": "a", "part": "arm", "joint": [1, 2], "z": 1e20}]}})",
      R"({"knight": {)" + std::string(parts) + R"(, "renderers": [{"name": "a", "part": "arm", "joint": [1, 2], "z": 0.5}]}})",
  };
  for (const std::string& text : bad) {
    std::string why;
    EXPECT_FALSE(KnightRig::Parse(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

}  // namespace
