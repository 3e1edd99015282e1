/*
 * Turns the log's echo off before it builds an engine without rendering, and on again only after
 * that engine is destroyed, so what start-up and shutdown log is not echoed either.
 */
#pragma once
// A headless engine per test: simulated clocks, in-memory settings, no drawing.
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sky::Log::SetEcho(false);
    sky::EngineConfig config;
    config.render = false;
    engine = std::make_unique<sky::Engine>(config);
  }
  void TearDown() override {
    engine.reset();
    sky::Log::SetEcho(true);
  }
  sky::Scene& scene() { return engine->scene(); }
  void Frames(int n) { engine->RunFrames(n); }
  std::unique_ptr<sky::Engine> engine;
};
