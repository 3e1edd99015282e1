// The agent mode: its line parser, the view it writes, and the real binary driven through
// standard input.
#include <gtest/gtest.h>

#include "FileText.h"

#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../ui/UIFixture.h"
#include "platform/agent/Agent.h"
#include "platform/core/StateDump.h"
#include "platform/core/StateWriter.h"
#include "platform/core/Tags.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

using namespace sky;
using Kind = ScriptedTouch::Kind;
namespace fs = std::filesystem;

TEST(AgentLineTest, ParsesTheEventsOfOneFrame) {
  struct Case {
    std::string line;
    std::vector<Kind> kinds;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"  \t\r", {}},
      {"tap 360 700", {Kind::Tap}},
      {"began 10 20; moved 200 20 ;ended 200 20\r", {Kind::Began, Kind::Moved, Kind::Ended}},
      {"click pause Button", {Kind::Click}},
      {"cancelled 0 1280", {Kind::Cancelled}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    const auto events = Agent::ParseLine(c.line, 42, 42, error);
    ASSERT_TRUE(events) << error;
    ASSERT_EQ(events->size(), c.kinds.size());
    for (size_t i = 0; i < c.kinds.size(); ++i) {
      EXPECT_EQ((*events)[i].kind, c.kinds[i]);
      EXPECT_EQ((*events)[i].frame, 42);
      EXPECT_EQ((*events)[i].line, 42);
    }
  }
  std::string error;
  const auto moved = Agent::ParseLine("began 10 20; moved 200.5 30", 1, 1, error);
  ASSERT_TRUE(moved);
  EXPECT_EQ((*moved)[1].x, 200.5f);
  EXPECT_EQ((*moved)[1].y, 30.f);
  EXPECT_EQ((*Agent::ParseLine("click pause Button", 1, 1, error))[0].control, "pause Button");
}

TEST(AgentLineTest, ABadLineGivesOneLineNamingItAndTheReason) {
  struct Case {
    std::string line;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"jump 5 5", "agent input line 7: \"jump 5 5\": unknown event \"jump\" (expected began, moved, ended, "
                   "cancelled, tap, click, kill or back)"},
      {"tap 5", "agent input line 7: \"tap 5\": missing Y after X (expected \"F tap X Y\")"},
      {"tap 900 5", "agent input line 7: \"tap 900 5\": X 900 is off the screen (0 to 720)"},
      {"tap 5 5;", "agent input line 7: \"tap 5 5;\": an empty event between ';' separators"},
      {"7 tap 5 5", "agent input line 7: \"7 tap 5 5\": unknown event \"7\" (expected began, moved, ended, "
                    "cancelled, tap, click, kill or back)"},
      {"click", "agent input line 7: \"click\": \"click\" needs the name of a control"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::string error;
    EXPECT_FALSE(Agent::ParseLine(c.line, 7, 7, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(AgentLineTest, LinesAreReadWhateverTheirEndAndLengthWithinBounds) {
  std::istringstream in("tap 1 2\r\n\nlast" + std::string("\n") + std::string(Agent::kMaxLine + 500, 'x') + "\nend");
  std::string line;
  std::vector<std::string> lines;
  while (Agent::ReadLine(in, line)) lines.push_back(line);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "tap 1 2\r");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "last");
  EXPECT_EQ(lines[3].size(), Agent::kMaxLine + 1) << "a huge line is not kept whole";
  EXPECT_EQ(lines[4], "end");
  std::string error;
  EXPECT_FALSE(Agent::ParseLine(lines[3], 4, 4, error));
  EXPECT_NE(error.find("longer than 65536 bytes"), std::string::npos) << error;
  EXPECT_TRUE(Agent::ParseLine(lines[0], 1, 1, error));
}

namespace {
// Something with state of its own, as the game's classes have.
class walker : public Component {
 public:
  void WriteState(StateWriter& out) const override { out.Field("speed", 3); }
};
// A piece of the look only: no state, so a thing carrying it is named by its object.
class Look : public Component {};

// A camera over (-25..25, -10..78.9), a floor at y 0 with a gap in the middle, a walker, a
// trap that is down, a lid, a coin, and a pause button on a panel.
class AgentViewTest : public UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    GameObject& cam = scene().CreateObject("Main Camera");
    cam.SetTag(Tags::MainCamera);
    cam.AddComponent<Camera>();
    cam.transform().SetPosition({0, 34.44f, -10});
    GameObject& floor = scene().CreateObject("plainFloor");
    floor.SetTag(Tags::Floor);
    for (float x : {-20.f, 20.f}) {
      GameObject& piece = scene().CreateObject("ground", &floor.transform());
      piece.SetTag(Tags::Ground);
      piece.transform().SetPosition({x, -0.5f, 0});
      piece.AddComponent<BoxCollider2D>(Vec2{20, 1});
      GameObject& oneWay = scene().CreateObject("oneWay", &piece.transform());
      oneWay.SetTag(Tags::OneWayTrigger);
      oneWay.AddComponent<BoxCollider2D>(Vec2{20, 1}).SetTrigger(true);
    }
    GameObject& enemy = scene().CreateObject("walker");
    enemy.SetTag(Tags::Enemy);
    enemy.transform().SetPosition({5, 1, 0});
    enemy.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    enemy.AddComponent<Look>();
    enemy.AddComponent<walker>();
    GameObject& part = scene().CreateObject("tail", &enemy.transform());
    part.SetTag(Tags::Enemy);
    part.AddComponent<BoxCollider2D>(Vec2{2, 2});
    GameObject& trap = scene().CreateObject("spikes");
    trap.SetTag(Tags::Hazard);
    trap.transform().SetPosition({-10, 1, 0});
    trap.AddComponent<BoxCollider2D>(Vec2{4, 2}).SetEnabled(false);
    GameObject& coin = scene().CreateObject("coin");
    coin.SetTag(Tags::Coin);
    coin.transform().SetPosition({0, 40, 0});
    coin.AddComponent<Look>();
    coin.AddComponent<BoxCollider2D>(Vec2{1, 1}).SetTrigger(true);
    // Solid and untagged: a wall; a trigger or the player's own collider is none.
    GameObject& lid = scene().CreateObject("lid");
    lid.transform().SetPosition({0, 30, 0});
    lid.AddComponent<BoxCollider2D>(Vec2{50, 2});
    scene().CreateObject("zone").AddComponent<BoxCollider2D>(Vec2{5, 5}).SetTrigger(true);
    GameObject& player = scene().CreateObject("pc");
    player.SetTag(Tags::Player);
    scene().CreateObject("fist", &player.transform()).AddComponent<BoxCollider2D>();
    GameObject& far = scene().CreateObject("far");
    far.SetTag(Tags::Hazard);
    far.transform().SetPosition({0, 200, 0});
    far.AddComponent<BoxCollider2D>();

    GameObject& canvas = MakeCanvas("hud");
    GameObject& panel = MakeRect("pausePanel", canvas, {720, 1280});
    group = &panel.AddComponent<CanvasGroup>();
    GameObject& button = MakeRect("pauseButton", panel, {100, 100}, {0, 0}, {0, 1}, {0, 1});
    button.AddComponent<Image>();
    button.AddComponent<Button>();
    Frames(2);
  }
  nlohmann::json View() {
    return nlohmann::json::parse(Agent().ViewJson(*engine, 9, [](StateWriter& out) { out.Field("score", 4); }));
  }
  CanvasGroup* group = nullptr;
};
}  // namespace

TEST_F(AgentViewTest, ShowsWhatIsInViewByWhatItIs) {
  const nlohmann::json v = View();
  EXPECT_EQ(v["frame"], 9);
  EXPECT_EQ(v["score"], 4);
  EXPECT_NEAR(v["view"][0].get<double>(), -25, 0.01);
  EXPECT_NEAR(v["view"][2].get<double>(), 25, 0.01);

  ASSERT_EQ(v["floors"].size(), 1u);
  const auto& floor = v["floors"][0];
  EXPECT_EQ(floor["kind"], "plainFloor");
  EXPECT_EQ(floor["y"], 0);
  ASSERT_EQ(floor["pieces"].size(), 2u);
  EXPECT_EQ(floor["pieces"][0]["tag"], "ground");
  EXPECT_EQ(floor["pieces"][0]["oneWay"], true);
  EXPECT_EQ(floor["pieces"][0]["box"], nlohmann::json::parse("[-30.0, -1.0, -10.0, 0.0]"));
  EXPECT_EQ(floor["gaps"], nlohmann::json::parse("[[-10.0, 10.0]]"));

  // The walker's part is named by its owner's class with state, not by the look before it.
  ASSERT_EQ(v["enemies"].size(), 1u);
  EXPECT_EQ(v["enemies"][0]["kind"], "walker");
  EXPECT_EQ(v["enemies"][0]["box"], nlohmann::json::parse("[4.0, 0.0, 6.0, 2.0]"));
  // The trap that is down still shows, unarmed; the hazard far above the view does not.
  ASSERT_EQ(v["hazards"].size(), 1u);
  EXPECT_EQ(v["hazards"][0]["kind"], "spikes");
  EXPECT_EQ(v["hazards"][0]["armed"], false);
  EXPECT_EQ(v["hazards"][0]["box"], nlohmann::json::parse("[-12.0, 0.0, -8.0, 2.0]"));
  ASSERT_EQ(v["walls"].size(), 1u);
  EXPECT_EQ(v["walls"][0]["kind"], "lid");
  EXPECT_EQ(v["walls"][0]["box"], nlohmann::json::parse("[-25.0, 29.0, 25.0, 31.0]"));
  ASSERT_EQ(v["coinItems"].size(), 1u);
  EXPECT_EQ(v["coinItems"][0]["kind"], "coin");
  EXPECT_FALSE(v["coinItems"][0].contains("armed"));
}

// The line is written as text; it must read as the JSON library would have written it: the
// same bytes once parsed and written again (key order kept), names with quotes, backslashes
// and control characters escaped, whole numbers as "2.0", thirds to three decimals.
TEST_F(AgentViewTest, TheLineIsTheJsonLibrarysOwnTextEscapesAndNumbersIncluded) {
  const std::string odd = "a\"b\\c\nd\x01" "e/\t";
  GameObject& wall = scene().CreateObject(odd);
  wall.transform().SetPosition({1.0f / 3.0f, 20, 0});
  wall.AddComponent<BoxCollider2D>(Vec2{2, 2});
  Frames(1);
  const std::string line = Agent().ViewJson(*engine, 9, [](StateWriter& out) { out.Field("score", 4); });
  EXPECT_EQ(nlohmann::ordered_json::parse(line).dump(), line);
  EXPECT_NE(line.find(R"("kind":"a\"b\\c\nd\u0001e/\t")"), std::string::npos) << line;
  EXPECT_NE(line.find(R"("box":[-0.667,19.0,1.333,21.0])"), std::string::npos) << line;
  const nlohmann::json v = nlohmann::json::parse(line);
  bool found = false;
  for (const auto& w : v["walls"]) found = found || w["kind"] == odd;
  EXPECT_TRUE(found);
}

// The game's facts are written straight into the line; the text must be the JSON tree's that
// StateDump::FieldsJson makes of them, whatever their shape: a key written twice keeps its
// first place and takes its last value, an object left open is closed, floats go to four
// decimals and what is not a number to 0, strings are escaped.
TEST_F(AgentViewTest, TheFactsReadAsTheStateDumpsTreeWritesThem) {
  const struct {
    const char* name;
    std::function<void(StateWriter&)> facts;
  } cases[] = {
      {"none", [](StateWriter&) {}},
      {"flat", [](StateWriter& o) {
         o.Field("score", 4);
         o.Field("big", 123456789012L);
         o.Field("on", true);
         o.Field("third", 1.0f / 3.0f);
         o.Field("whole", 2.0);
         o.Field("notANumber", std::nan(""));
         o.Field("name", std::string_view("a\"b\\c\nd\x01"));
         o.Field("at", Vec2{1.23456f, -7});
         o.Field("point", Vec3{0.5f, 1e9f, -1e-9f});
         o.Field("tint", Color{1, 0.5f, 0.25f, 0.125f});
         o.Field("names", std::vector<std::string>{"x", "y\"z"});
       }},
      {"nested", [](StateWriter& o) {
         o.Field("score", 1);
         o.BeginObject("stage");
         o.Field("floors", 3);
         o.BeginObject("empty");
         o.EndObject();
         o.EndObject();
         o.BeginObject("player");
         o.Field("x", 2.5f);
         o.EndObject();
         o.EndObject();  // one too many: ignored
         o.Field("after", 5);
       }},
      {"aKeyTwice", [](StateWriter& o) {
         o.Field("muzzleGlow", Vec2{1, 2});
         o.Field("score", 3);
         o.Field("muzzleGlow", Vec2{3, 4});
       }},
      {"aKeyTwiceInsideAnObject", [](StateWriter& o) {
         o.BeginObject("warnings");
         o.Field("dragonVolley", Vec2{1, 2});
         o.Field("dragonVolley", Vec2{5, 6});
         o.EndObject();
         o.Field("score", 3);
       }},
      {"anObjectTwice", [](StateWriter& o) {
         o.BeginObject("stage");
         o.Field("floors", 3);
         o.EndObject();
         o.BeginObject("stage");
         o.Field("top", 9);
         o.EndObject();
       }},
      {"leftOpen", [](StateWriter& o) {
         o.BeginObject("player");
         o.BeginObject("box");
         o.Field("x", 1);
       }},
      {"sameKeysAtTwoLevels", [](StateWriter& o) {
         o.Field("x", 1);
         o.BeginObject("player");
         o.Field("x", 2);
         o.EndObject();
       }},
  };
  Agent agent;  // one agent for every case: what it keeps from line to line must not leak
  for (const auto& c : cases) {
    const std::string line = agent.ViewJson(*engine, 9, c.facts);
    const std::string tree = StateDump::FieldsJson(c.facts);
    std::string inner;  // the tree's members, each after a comma, as the line carries them
    if (tree != "{}") inner.append(",").append(tree, 1, tree.size() - 2);
    const std::string head = R"({"frame":9,"scene":")" + scene().name() + "\"";
    ASSERT_EQ(line.rfind(head, 0), 0u) << c.name;
    EXPECT_EQ(line.substr(head.size(), inner.size()), inner) << c.name;
    EXPECT_EQ(line.substr(head.size() + inner.size(), 8), R"(,"view":)") << c.name;
  }
}

TEST_F(AgentViewTest, ListsOnlyTheControlsThatCanBeClickedNow) {
  nlohmann::json v = View();
  EXPECT_EQ(v["panel"], "pausePanel");
  ASSERT_EQ(v["controls"].size(), 1u);
  EXPECT_EQ(v["controls"][0]["name"], "pauseButton");
  EXPECT_EQ(v["controls"][0]["panel"], "pausePanel");
  EXPECT_EQ(v["controls"][0]["x"], 50);
  EXPECT_EQ(v["controls"][0]["y"], 50);
  group->interactable = false;
  v = View();
  EXPECT_EQ(v["panel"], "");
  EXPECT_TRUE(v["controls"].empty());
  // A panel drawn over it takes the touch: the button under it cannot be clicked either.
  group->interactable = true;
  GameObject& over = MakeCanvas("gate", RenderMode::ScreenSpace, 5);
  MakeRect("ageGate", over, {720, 1280}).AddComponent<Image>();
  Frames(1);
  EXPECT_TRUE(View()["controls"].empty());
}

// --- The binary, driven line by line through standard input ---
namespace {
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class AgentRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of this process's own: two test runs on one machine never share it.
    dir = fs::temp_directory_path() /
          ("skyclimb-agent-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Runs the game with `input` on standard input; returns the exit code, stdout in `out` and
  // stderr in `err`.
  int Run(const std::string& args, const std::string& input, std::string& out, std::string& err) {
    std::ofstream(dir / "in.txt") << input;
    const std::string cmd = std::string(SKY_BINARY) + " " + args + " < " + (dir / "in.txt").string() + " > " +
                            (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string();
    const int status = std::system(cmd.c_str());
    out = ReadFile(dir / "out.txt");
    err = ReadFile(dir / "err.txt");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Data(const char* name) const { return (dir / name).string(); }
  fs::path dir;
};

// Forty frames of a played run: a tap at frame 20 and a swipe at 30.
std::string Session() {
  std::string lines;
  for (int f = 1; f <= 40; ++f)
    lines += f == 20 ? "tap 360 640\n" : f == 30 ? "began 500 640\n" : f == 31 ? "moved 300 640\n"
             : f == 32 ? "ended 300 640\n" : "\n";
  return lines;
}
}  // namespace

TEST_F(AgentRunTest, OneLineOfViewPerFrameUntilTheInputEnds) {
  std::string out, err;
  ASSERT_EQ(Run("--headless --agent --play --seed 4 --data-dir " + Data("a"), Session(), out, err), 0) << err;
  const std::vector<std::string> lines = Lines(out);
  ASSERT_EQ(lines.size(), 40u) << "stdout holds the views and nothing else";
  for (size_t i = 0; i < lines.size(); ++i) {
    const nlohmann::json v = nlohmann::json::parse(lines[i]);
    EXPECT_EQ(v["frame"], i + 1);
    EXPECT_EQ(v["scene"], "levelScene");
  }
  const nlohmann::json before = nlohmann::json::parse(lines[18]), after = nlohmann::json::parse(lines[25]);
  EXPECT_TRUE(before["player"]["grounded"].get<bool>());
  EXPECT_GT(after["player"]["y"].get<double>(), before["player"]["y"].get<double>() + 1) << "the tap jumped";
  EXPECT_NE(lines[29].find("\"facingRight\":true"), std::string::npos);
  EXPECT_NE(lines[39].find("\"facingRight\":false"), std::string::npos) << "the swipe turned the knight";
  EXPECT_NE(err.find("scene \"levelScene\" loaded"), std::string::npos) << "logs go to stderr";
}

TEST_F(AgentRunTest, TheSameSeedAndLinesGiveTheSameViewsAndTheScriptsRun) {
  std::string a, b, err;
  ASSERT_EQ(Run("--headless --agent --play --seed 9 --data-dir " + Data("a") + " --dump 40:" + Data("a.json"),
                Session(), a, err), 0) << err;
  ASSERT_EQ(Run("--headless --agent --play --seed 9 --data-dir " + Data("b"), Session(), b, err), 0) << err;
  EXPECT_EQ(a, b);
  // The same touches as an input script give the same state at the same frame.
  std::ofstream(dir / "script.txt") << "20 tap 360 640\n30 began 500 640\n31 moved 300 640\n32 ended 300 640\n";
  const std::string cmd = std::string(SKY_BINARY) + " --headless --play --seed 9 --frames 40 --data-dir " +
                          Data("c") + " --input " + Data("script.txt") + " --dump 40:" + Data("c.json") +
                          " 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(ReadFile(dir / "a.json"), ReadFile(dir / "c.json"));
}

TEST_F(AgentRunTest, ABadLineStopsTheRunWithOneLineAndCodeTwo) {
  std::string out, err;
  const int code = Run("--headless --agent --data-dir " + Data("a") + " --log " + Data("log.txt"),
                       "\ntap 1 1\nswipe left\n\n", out, err);
  EXPECT_EQ(code, 2);
  EXPECT_EQ(Lines(out).size(), 2u);
  // Logs go to stderr too: the reason is the last line there.
  ASSERT_FALSE(Lines(err).empty());
  EXPECT_EQ(Lines(err).back(), "skyclimb: agent input line 3: \"swipe left\": unknown event \"swipe\" (expected "
                               "began, moved, ended, cancelled, tap, click, kill or back)");
  for (const char* args : {"--agent --frames 5", "--headless --agent --input " }) {
    SCOPED_TRACE(args);
    std::string a = args;
    if (a.ends_with("--input ")) a += Data("in.txt");
    EXPECT_EQ(Run(a + " --data-dir " + Data("b"), "\n", out, err), 2);
    EXPECT_TRUE(out.empty());
    EXPECT_NE(err.find("--agent"), std::string::npos) << err;
  }
}
