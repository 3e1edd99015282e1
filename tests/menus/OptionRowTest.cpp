/*
 * Lays out a row of choices with some of them hidden, lets one frame run, then compares the x of
 * the shown ones, in creation order, with the list the case expects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CaseName.h"
#include "EngineFixture.h"
#include "menus/OptionRow.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

using namespace sky;

// A row of three choices, shown as the case says; where each shown one stands after a frame.
struct RowCase {
  const char* name;
  std::vector<bool> shown;
  std::vector<float> xs;  // of the shown ones, in order
};
// GoogleTest finds this by argument-dependent lookup and prints the name where it would otherwise
// dump the struct's bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class OptionRowTest : public EngineTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(OptionRowTest, ShownChoicesStandCentredSpacingApart) {
  GameObject& row = scene().CreateObject("row");
  row.AddComponent<RectTransform>();
  row.AddComponent<OptionRow>().spacing = 280;
  std::vector<RectTransform*> rects;
  for (size_t i = 0; i < GetParam().shown.size(); ++i) {
    GameObject& choice = scene().CreateObject("choice", &row.transform());
    rects.push_back(&choice.AddComponent<RectTransform>());
    // Starts far from every expected x, so a shown choice that was never placed fails the
    // comparison.
    rects.back()->anchoredPosition = {-999, 7};
    choice.SetActive(GetParam().shown[i]);
  }
  Frames(1);
  std::vector<float> xs;
  for (size_t i = 0; i < rects.size(); ++i)
    if (GetParam().shown[i]) {
      xs.push_back(rects[i]->anchoredPosition.x);
      EXPECT_FLOAT_EQ(rects[i]->anchoredPosition.y, 7);  // only across
    }
  EXPECT_EQ(xs, GetParam().xs);
}

// With n shown, the first stands at -(n - 1) * 280 / 2: -140 for two, -280 for three, 0 for one in
// either slot, as hidden choices take no room.
INSTANTIATE_TEST_SUITE_P(Rows, OptionRowTest,
                         ::testing::Values(RowCase{"both of two", {true, true}, {-140, 140}},
                                           RowCase{"first of two", {true, false}, {0}},
                                           RowCase{"second of two", {false, true}, {0}},
                                           RowCase{"all three", {true, true, true}, {-280, 0, 280}},
                                           RowCase{"none of two", {false, false}, {}}),
                         CaseName());
