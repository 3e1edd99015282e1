/*
 * Checks how a comma-separated list of key=value pairs becomes SandboxOptions, first through
 * SandboxOptions::Parse itself, then through the --sandbox argument of LaunchOptions::Parse. The
 * direct parser fills the object passed to it and returns an error text, or nothing when it
 * accepts. The command line wraps that text in a usage error of its own and hands accepted values
 * over in options->sandbox.
 */
#include "platform/services/SandboxOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/launch/LaunchOptions.h"

using namespace sky;

namespace {

TEST(SandboxOptionsTest, EveryKeyTakesItsValuesAndUnnamedKeysKeepTheirDefaults) {
  SandboxOptions o;
  EXPECT_EQ(o.platform, RuntimePlatform::Android);
  EXPECT_EQ(o.store, SandboxOptions::Store::Success);
  EXPECT_TRUE(o.storeInitSucceeds && o.adsReady && o.signinSucceeds);
  EXPECT_EQ(o.ad, SandboxOptions::Advert::Finished);

  // The returned optional holds the error, so an empty one means the text was accepted. Each value
  // here differs from the default checked above, so a key that was read but not stored would show.
  ASSERT_FALSE(SandboxOptions::Parse("platform=iphone,store=deferred,storeInit=failed,ads=none,ad=skipped,signin=failure", o));
  EXPECT_EQ(o.platform, RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(o.store, SandboxOptions::Store::Deferred);
  EXPECT_FALSE(o.storeInitSucceeds || o.adsReady || o.signinSucceeds);
  EXPECT_EQ(o.ad, SandboxOptions::Advert::Skipped);

  SandboxOptions amazon;
  ASSERT_FALSE(SandboxOptions::Parse("platform=amazon", amazon));
  // Comparing whole objects shows that naming one key leaves the other five at their defaults.
  EXPECT_EQ(amazon, (SandboxOptions{RuntimePlatform::Amazon}));
}

TEST(SandboxOptionsTest, AMistakeNamesWhatWasWrongAndChangesNothing) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"store=maybe", "store must be success|failed|deferred|cancel, got 'maybe'"},
      {"ads=ready,colour=red", "unknown key 'colour' (platform, store, storeInit, ads, ad, signin)"},
      {"ad=finished,ad=failed", "key 'ad' given twice"},
      {"signin", "expected key=value, got 'signin'"},
      {"ads=ready,", "expected key=value, got ''"},
      {"signin=failed", "signin must be success|failure, got 'failed'"},
      // What was given is escaped and cut short: the error stays one short line.
      {"storeInit=fa\r\niled", "storeInit must be success|failed, got 'fa\\r\\niled'"},
      {"\x01\xff=1", "unknown key '\\x01\\xff' (platform, store, storeInit, ads, ad, signin)"},
      {"ads=yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy",
       "ads must be ready|none, got 'yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy'..."},
  };
  for (const auto& c : cases) {
    SandboxOptions o;
    // A text accepted by mistake becomes "(accepted)", which equals none of the expected errors,
    // so the test fails with a readable message.
    EXPECT_EQ(SandboxOptions::Parse(c.text, o).value_or("(accepted)"), c.error) << c.text;
    EXPECT_EQ(o, SandboxOptions{}) << c.text;
  }
}

TEST(SandboxOptionsTest, TheCommandLineTakesItOnceAndReportsItsMistakesAsUsageErrors) {
  auto parse = [](std::vector<const char*> args) {
    // argv[0] is the program's name, so the arguments under test start at index 1.
    args.insert(args.begin(), "skyclimb");
    return LaunchOptions::Parse(int(args.size()), args.data());
  };
  LaunchParseResult ok = parse({"--headless", "--sandbox", "platform=other,ad=failed"});
  ASSERT_TRUE(ok.options);
  EXPECT_EQ(ok.options->sandbox.platform, RuntimePlatform::Other);
  EXPECT_EQ(ok.options->sandbox.ad, SandboxOptions::Advert::Failed);

  LaunchParseResult bad = parse({"--sandbox", "ads=some"});
  EXPECT_EQ(bad.exitCode, LaunchOptions::kUsageExitCode);
  EXPECT_EQ(bad.error, "skyclimb: --sandbox: ads must be ready|none, got 'some' (see --help)");
  // The two lists name different keys, ads and ad, yet they are not merged: the second --sandbox
  // is itself the mistake.
  EXPECT_EQ(parse({"--sandbox", "ads=none", "--sandbox", "ad=failed"}).error,
            "skyclimb: --sandbox given twice (see --help)");
  EXPECT_NE(LaunchOptions::HelpText().find("--sandbox"), std::string::npos);
}

}  // namespace
