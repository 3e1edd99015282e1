#pragma once
// A headless engine with a fresh set of sandbox services for each test, keeping their files
// in a temporary data folder of its own. Time advances by frames of 1/60 s.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "platform/services/SandboxOptions.h"
#include "platform/services/Services.h"
#include "TempFolder.h"

class ServicesTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir = OwnTempPath("skyclimb-services-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Configure({});
  }
  void TearDown() override {
    sky::Services::Configure({}, "", true);  // nothing keeps a path into the folder
    std::filesystem::remove_all(dir);
    EngineTest::TearDown();
  }
  // A new set of services, as a new launch of the app has.
  void Configure(const sky::SandboxOptions& options) { sky::Services::Configure(options, dir.string(), true); }
  void Seconds(float s) { Frames(int(s * 60) + 2); }
  // The JSON objects of a .jsonl file in the data folder, in order.
  std::vector<nlohmann::json> Lines(const std::string& file) const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir / file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  std::filesystem::path dir;
};
