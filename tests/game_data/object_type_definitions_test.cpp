// The figure and item tables: sizes, cell counts, grid orientation, and that
// each rotation cycle really turns its figure a quarter turn at a time.
#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "game_data/object_type_definitions.h"

namespace {

using jelly::ObjectTypeDefinitions;
using Defs = ObjectTypeDefinitions;

const Defs& defs() { return Defs::shared(); }

int countCells(const auto& cells) { return static_cast<int>(std::count(cells.begin(), cells.end(), 1)); }

// The cells of a figure as (row, column) pairs.
std::set<std::pair<int, int>> figureCells(int kind) {
  std::set<std::pair<int, int>> cells;
  const auto& grid = defs().TypeDefList[kind];
  for (int r = 0; r < Defs::kFigureSide; ++r)
    for (int c = 0; c < Defs::kFigureSide; ++c)
      if (grid[Defs::kFigureSide * r + c] == 1) cells.insert({r, c});
  return cells;
}

// Shifted so that its topmost row and leftmost column are 0: equal results
// mean the same shape anywhere in the grid.
std::set<std::pair<int, int>> normalised(const std::set<std::pair<int, int>>& cells) {
  int top = Defs::kFigureSide, left = Defs::kFigureSide;
  for (auto [r, c] : cells) {
    top = std::min(top, r);
    left = std::min(left, c);
  }
  std::set<std::pair<int, int>> out;
  for (auto [r, c] : cells) out.insert({r - top, c - left});
  return out;
}

// A quarter turn clockwise, with row 0 drawn on top.
std::set<std::pair<int, int>> turnedClockwise(const std::set<std::pair<int, int>>& cells) {
  std::set<std::pair<int, int>> out;
  for (auto [r, c] : cells) out.insert({c, Defs::kFigureSide - 1 - r});
  return out;
}

// Row r of an item picture as "0"/"1" text, columns 0..9 left to right.
std::string itemRow(int kind, int r) {
  std::string text;
  for (int c = 0; c < Defs::kItemSide; ++c) text += defs().ItemDefList[kind][Defs::kItemSide * r + c] ? '1' : '0';
  return text;
}

TEST(ObjectTypeDefinitions, TablesHaveOneEntryPerKindOfTheRightSize) {
  ASSERT_EQ(defs().TypeDefList.size(), 19u);
  ASSERT_EQ(defs().ConvertableTypes.size(), 19u);
  ASSERT_EQ(defs().ItemDefList.size(), 10u);
  for (const auto& figure : defs().TypeDefList) EXPECT_EQ(figure.size(), 25u);
  for (const auto& picture : defs().ItemDefList) EXPECT_EQ(picture.size(), 100u);
  EXPECT_EQ(Defs::OT_Count, 19);
  EXPECT_EQ(Defs::IT_Count, 10);
}

TEST(ObjectTypeDefinitions, CellsAreOnlyZeroOrOne) {
  for (const auto& figure : defs().TypeDefList)
    for (int cell : figure) EXPECT_TRUE(cell == 0 || cell == 1);
  for (const auto& picture : defs().ItemDefList)
    for (int cell : picture) EXPECT_TRUE(cell == 0 || cell == 1);
}

TEST(ObjectTypeDefinitions, FigureCellCounts) {
  const int expected[Defs::OT_Count] = {3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 9};
  for (int k = 0; k < Defs::OT_Count; ++k) EXPECT_EQ(countCells(defs().TypeDefList[k]), expected[k]) << "figure " << k;
}

TEST(ObjectTypeDefinitions, FiguresAreIndexedRowMajorWithRowZeroOnTop) {
  // Asymmetric figures pin the orientation: element 5·r + c, row 0 the top row.
  struct Case {
    int kind;
    std::set<int> elements;
  };
  const Case cases[] = {
      {Defs::OT_I,   {7, 12, 17}},       // a vertical bar in column 2
      {Defs::OT_BI,  {11, 12, 13}},      // a horizontal bar in row 2
      {Defs::OT_RL,  {6, 11, 16, 17}},   // an L with its foot bottom right
      {Defs::OT_DLL, {7, 8, 13, 18}},    // its hook top right
      {Defs::OT_M,   {12, 16, 17, 18}},  // a T standing on its bar
  };
  for (const Case& test : cases) {
    std::set<int> elements;
    for (int i = 0; i < Defs::kFigureCells; ++i)
      if (defs().TypeDefList[test.kind][i]) elements.insert(i);
    EXPECT_EQ(elements, test.elements) << "figure " << test.kind;
  }
}

TEST(ObjectTypeDefinitions, FiguresStayInTheMiddleThreeByThree) {
  for (int k = 0; k < Defs::OT_Count; ++k)
    for (auto [r, c] : figureCells(k)) {
      EXPECT_TRUE(r >= 1 && r <= 3 && c >= 1 && c <= 3) << "figure " << k << " uses (" << r << ", " << c << ")";
    }
}

TEST(ObjectTypeDefinitions, EachCycleStartsWithItsFigureAndHasItsFamilysLength) {
  const size_t expectedLength[Defs::OT_Count] = {2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2, 4, 4, 4, 4, 1};
  for (int k = 0; k < Defs::OT_Count; ++k) {
    const auto& cycle = defs().ConvertableTypes[k];
    ASSERT_EQ(cycle.size(), expectedLength[k]) << "figure " << k;
    EXPECT_EQ(cycle[0], k);
    for (int kind : cycle) EXPECT_TRUE(kind >= 0 && kind < Defs::OT_Count);
  }
}

TEST(ObjectTypeDefinitions, EveryStepOfACycleIsAQuarterTurnClockwise) {
  for (int k = 0; k < Defs::OT_Count; ++k) {
    const auto& cycle = defs().ConvertableTypes[k];
    for (size_t p = 0; p < cycle.size(); ++p) {
      const int from = cycle[p];
      const int to = cycle[(p + 1) % cycle.size()];
      EXPECT_EQ(normalised(turnedClockwise(figureCells(from))), normalised(figureCells(to)))
          << "cycle of " << k << ": " << from << " turned clockwise should be " << to;
    }
  }
}

TEST(ObjectTypeDefinitions, CyclesReturnToTheStartAndAgreeWithinAFamily) {
  for (int k = 0; k < Defs::OT_Count; ++k) {
    const auto& cycle = defs().ConvertableTypes[k];
    // Stepping from k through the entries of each figure reached comes back to k.
    int figure = k;
    for (size_t step = 0; step < cycle.size(); ++step) {
      const auto& own = defs().ConvertableTypes[figure];
      figure = own[1 % own.size()];
    }
    EXPECT_EQ(figure, k) << "cycle of " << k;
    // Every member of the family lists the same members, rotated to start with itself.
    const std::set<int> family(cycle.begin(), cycle.end());
    EXPECT_EQ(family.size(), cycle.size()) << "cycle of " << k << " repeats a figure";
    for (size_t p = 0; p < cycle.size(); ++p) {
      const auto& other = defs().ConvertableTypes[cycle[p]];
      ASSERT_EQ(other.size(), cycle.size());
      for (size_t q = 0; q < cycle.size(); ++q) EXPECT_EQ(other[q], cycle[(p + q) % cycle.size()]);
    }
  }
}

TEST(ObjectTypeDefinitions, ItemPictureCellCounts) {
  const int expected[Defs::IT_Count] = {22, 52, 36, 36, 27, 25, 14, 58, 22, 28};
  for (int i = 0; i < Defs::IT_Count; ++i) EXPECT_EQ(countCells(defs().ItemDefList[i]), expected[i]) << "item " << i;
}

TEST(ObjectTypeDefinitions, ItemPicturesHaveRowZeroAtTheBottom) {
  struct Case {
    int kind;
    const char* bottomRow;  // row 0
    const char* topRow;     // row 9
  };
  const Case cases[] = {
      {Defs::IT_Coin,        "0000110000", "0000000000"},
      {Defs::IT_SpeedUp,     "0000000000", "0000110000"},  // the arrow points up
      {Defs::IT_SpeedDown,   "0000110000", "0000000000"},  // and down
      {Defs::IT_Random,      "0000010000", "0000111100"},  // the dot below the hook
      {Defs::IT_Gamble,      "0001111000", "0000110000"},  // the spade's foot
      {Defs::IT_X2,          "0000011111", "0000000000"},  // the two's base
      {Defs::IT_Reverse,     "0000000100", "0010000000"},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(itemRow(test.kind, 0), test.bottomRow) << "item " << test.kind;
    EXPECT_EQ(itemRow(test.kind, 9), test.topRow) << "item " << test.kind;
  }
  // Row 1 of the question mark is the gap above its dot.
  EXPECT_EQ(itemRow(Defs::IT_Random, 1), "0000000000");
}

TEST(ObjectTypeDefinitions, EveryInstanceHoldsEqualTables) {
  const Defs fresh;
  EXPECT_EQ(fresh.TypeDefList, defs().TypeDefList);
  EXPECT_EQ(fresh.ConvertableTypes, defs().ConvertableTypes);
  EXPECT_EQ(fresh.ItemDefList, defs().ItemDefList);
  EXPECT_EQ(&Defs::shared(), &defs());
}

}  // namespace
