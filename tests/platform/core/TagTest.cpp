/*
 * Checks that the fixed tag constants and the interning of names agree. kTable pairs constants
 * with the exact spelling they must carry, and the first test walks it in both directions, from
 * tag to name and from name to tag. The second test covers names made up at run time, which get
 * one tag per distinct spelling.
 */
#include "platform/core/Tag.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "platform/core/Tags.h"

using namespace sky;

namespace {

// Every constant of the tag table against the design's string it must carry.
struct Entry {
  Tag tag;
  std::string_view name;
};
const Entry kTable[] = {
    {Tags::Untagged, "Untagged"},       {Tags::MainCamera, "MainCamera"},
    {Tags::Player, "Player"},           {Tags::Pc, "pc"},
    {Tags::Ground, "ground"},           {Tags::BreakableGround, "breakableGround"},
    {Tags::Enemy, "enemy"},             {Tags::Hazard, "hazard"},
    {Tags::Breakable, "breakable"},     {Tags::BossHitPoint, "bossHitPoint"},
    {Tags::RepeatBrick, "repeatBrick"}, {Tags::Coin, "coin"},
    {Tags::BounceCoin, "bounceCoin"},   {Tags::DeathTrigger, "deathTrigger"},
    {Tags::DonkeyCannon, "donkeyCannon"}, {Tags::FloorPoints5, "floorPoints5"},
    {Tags::FloorPoints20, "floorPoints20"}, {Tags::OneWayTrigger, "oneWayTrigger"},
    {Tags::Weightless, "weightless"},   {Tags::Eraser, "eraser"},
    {Tags::TrashTrigger, "trashTrigger"}, {Tags::Floor, "Floor"},
    {Tags::GapCheck, "gapCheck"},
};

TEST(TagTest, EveryTableConstantCarriesItsDesignNameAndInterningTheNameGivesItBack) {
  std::set<int> ids;
  for (const Entry& e : kTable) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.tag.name(), e.name);
    EXPECT_EQ(Tag::Named(e.name), e.tag);
    // A set drops repeats, so two constants with the same id would leave it smaller than the
    // table.
    ids.insert(e.tag.id());
  }
  EXPECT_EQ(ids.size(), std::size(kTable));  // no two constants share an id
  // Ties this table to Tags::kNames: a name added there without a row here makes the sizes differ.
  EXPECT_EQ(std::size(kTable), Tags::kNames.size());
}

TEST(TagTest, NamesOutsideTheTableAreInternedOnceAndCaseCounts) {
  const Tag a = Tag::Named("testOnlyTag");
  EXPECT_EQ(Tag::Named("testOnlyTag"), a);
  EXPECT_EQ(a.name(), "testOnlyTag");
  EXPECT_NE(Tag::Named("TestOnlyTag"), a);
  EXPECT_NE(Tag::Named("Ground"), Tags::Ground);  // tags are case-sensitive
  EXPECT_EQ(Tag::Named(""), Tags::Untagged);
  EXPECT_EQ(Tag(), Tags::Untagged);
}

}  // namespace
