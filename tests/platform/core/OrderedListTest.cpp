#include "platform/core/OrderedList.h"

#include <gtest/gtest.h>

#include <vector>

using sky::OrderedList;

namespace {
struct Item {
  int key;
};

std::vector<Item*> ByKey(const OrderedList<Item>& list) {
  return list.Sorted([](const Item& a, const Item& b) { return a.key < b.key; });
}
}  // namespace

// Ties keep the order the items were added in, through removals and the closing of their holes.
TEST(OrderedListTest, TiesKeepTheOrderAddedThroughRemovals) {
  std::vector<Item> items(200, Item{0});
  for (size_t i = 0; i < items.size(); ++i) items[i].key = int(i % 3);
  OrderedList<Item> list;
  for (Item& it : items) list.Add(&it);
  list.Add(&items[5]);  // a second add is ignored
  for (size_t i = 0; i < items.size(); i += 2) list.Remove(&items[i]);
  list.Remove(&items[0]);  // a second remove is ignored
  list.Remove(&items[1]);  // the 101st hole: more than half the list, so they are closed up
  list.Remove(&items[3]);  // found where it stands after the closing
  list.Add(&items[0]);     // added again: last among its equals

  std::vector<Item*> want;
  for (int key = 0; key < 3; ++key) {
    for (size_t i = 5; i < items.size(); i += 2)
      if (items[i].key == key) want.push_back(&items[i]);
    if (key == 0) want.push_back(&items[0]);
  }
  EXPECT_EQ(list.count(), 99);
  EXPECT_EQ(ByKey(list), want);
}

TEST(OrderedListTest, AFewRemovalsLeaveTheRestInOrder) {
  Item a{1}, b{0}, c{1}, d{0};
  OrderedList<Item> list;
  for (Item* it : {&a, &b, &c, &d}) list.Add(it);
  list.Remove(&b);
  EXPECT_EQ(ByKey(list), (std::vector<Item*>{&d, &a, &c}));
  list.Remove(&a);
  list.Remove(&c);
  list.Remove(&d);
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(ByKey(list).empty());
}
