/*
 * Checks that a row places its shown choices around x = 0, 280 apart, and that hidden ones take up
 * no room. Each case pairs visibility flags with the expected positions, both in child order, and
 * the layout is read after a single frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.h"
#include "menus/OptionRow.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

using namespace sky;

// A row of three choices, shown as the case says; where each shown one stands after a frame.
struct RowCase {
  std::vector<bool> shown;
  std::vector<float> xs;  // of the shown ones, in order
};

class OptionRowTest : public EngineTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(OptionRowTest, ShownChoicesStandCentredSpacingApart) {
  GameObject& row = scene().CreateObject("row");
  row.AddComponent<RectTransform>();
  row.AddComponent<OptionRow>().spacing = 280;
  std::vector<RectTransform*> rects;
  for (size_t i = 0; i < GetParam().shown.size(); ++i) {
    GameObject& choice = scene().CreateObject("choice", &row.transform());
    rects.push_back(&choice.AddComponent<RectTransform>());
    // No case expects -999, so a shown choice the row failed to move makes the comparison fail.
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

// Two shown choices span 280, so the first stands at -140; three span 560 and start at -280. A
// lone choice stands at 0 whichever one it is.
INSTANTIATE_TEST_SUITE_P(Rows, OptionRowTest,
                         ::testing::Values(RowCase{{true, true}, {-140, 140}}, RowCase{{true, false}, {0}},
                                           RowCase{{false, true}, {0}}, RowCase{{true, true, true}, {-280, 0, 280}},
                                           RowCase{{false, false}, {}}));
