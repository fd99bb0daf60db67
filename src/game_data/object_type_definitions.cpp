#include "game_data/object_type_definitions.h"

#include <initializer_list>
#include <string_view>

namespace jelly {

namespace {

using Defs = ObjectTypeDefinitions;

struct FigureDef {
  Defs::ObjectType kind;
  std::array<std::string_view, Defs::kFigureSide> rows;  // row 0 (top) to row 4 (bottom)
  std::initializer_list<int> cycle;                      // starts with `kind`
};

// Each figure and its quarter-turn cycle. Every figure keeps to the middle
// 3x3 cells, so a figure turned in place still fits the same grid.
constexpr FigureDef kFigures[] = {
    // kind       row 0    row 1    row 2    row 3    row 4     rotation cycle
    {Defs::OT_I,    {"00000", "00100", "00100", "00100", "00000"}, {0, 1}},
    {Defs::OT_BI,   {"00000", "00000", "01110", "00000", "00000"}, {1, 0}},
    {Defs::OT_RL,   {"00000", "01000", "01000", "01100", "00000"}, {2, 3, 4, 5}},
    {Defs::OT_LL,   {"00000", "00000", "01110", "01000", "00000"}, {3, 4, 5, 2}},
    {Defs::OT_DLL,  {"00000", "00110", "00010", "00010", "00000"}, {4, 5, 2, 3}},
    {Defs::OT_DLR,  {"00000", "00010", "01110", "00000", "00000"}, {5, 2, 3, 4}},
    {Defs::OT_MRL,  {"00000", "01100", "01000", "01000", "00000"}, {6, 7, 8, 9}},
    {Defs::OT_MLL,  {"00000", "00000", "01110", "00010", "00000"}, {7, 8, 9, 6}},
    {Defs::OT_MDLL, {"00000", "00010", "00010", "00110", "00000"}, {8, 9, 6, 7}},
    {Defs::OT_MDLR, {"00000", "01000", "01110", "00000", "00000"}, {9, 6, 7, 8}},
    {Defs::OT_TZL,  {"00000", "00010", "00110", "00100", "00000"}, {10, 11}},
    {Defs::OT_TZR,  {"00000", "00000", "01100", "00110", "00000"}, {11, 10}},
    {Defs::OT_ZR,   {"00000", "00100", "00110", "00010", "00000"}, {12, 13}},
    {Defs::OT_ZL,   {"00000", "00000", "00110", "01100", "00000"}, {13, 12}},
    {Defs::OT_M,    {"00000", "00000", "00100", "01110", "00000"}, {14, 15, 16, 17}},
    {Defs::OT_TM,   {"00000", "01000", "01100", "01000", "00000"}, {15, 16, 17, 14}},
    {Defs::OT_RM,   {"00000", "00000", "01110", "00100", "00000"}, {16, 17, 14, 15}},
    {Defs::OT_LM,   {"00000", "00100", "01100", "00100", "00000"}, {17, 14, 15, 16}},
    {Defs::OT_C,    {"00000", "01110", "01110", "01110", "00000"}, {18}},
};

struct ItemPicture {
  Defs::ItemType kind;
  std::array<std::string_view, Defs::kItemSide> rows;  // row 9 (top) down to row 0 (bottom)
};

// The item pictures as they look: the top line of each block is the top row.
constexpr ItemPicture kItemPictures[] = {
    {Defs::IT_Coin,            // a coin's letter
     {"0000000000",  // row 9 (top)
      "0000110000",
      "0001111000",
      "0010000100",
      "0000000100",
      "0001111000",
      "0010000000",
      "0010000100",
      "0001111000",
      "0000110000"}},  // row 0 (bottom)
    {Defs::IT_Heart,           // a heart
     {"0000000000",
      "0011001100",
      "0111111110",
      "1111111111",
      "1111111111",
      "0111111110",
      "0011111100",
      "0001111000",
      "0000110000",
      "0000000000"}},
    {Defs::IT_SpeedUp,         // an upward double arrow
     {"0000110000",
      "0001111000",
      "0011001100",
      "0110000110",
      "1100110011",
      "0001111000",
      "0011001100",
      "0110000110",
      "1100000011",
      "0000000000"}},
    {Defs::IT_SpeedDown,       // a downward double arrow
     {"0000000000",
      "1100000011",
      "0110000110",
      "0011001100",
      "0001111000",
      "1100110011",
      "0110000110",
      "0011001100",
      "0001111000",
      "0000110000"}},
    {Defs::IT_FiveCoinPlus,    // a plus beside a five
     {"0000000000",
      "0000011000",
      "0000111100",
      "0001000010",
      "0100000010",
      "1110111100",
      "0101000000",
      "0001000010",
      "0000111100",
      "0000011000"}},
    {Defs::IT_FiveCoinMinus,   // a minus beside a five
     {"0000000000",
      "0000011000",
      "0000111100",
      "0001000010",
      "0000000010",
      "1110111100",
      "0001000000",
      "0001000010",
      "0000111100",
      "0000011000"}},
    {Defs::IT_Random,          // a question mark with its dot
     {"0000111100",
      "0001000100",
      "0001000100",
      "0000000100",
      "0000001000",
      "0000010000",
      "0000010000",
      "0000010000",
      "0000000000",
      "0000010000"}},
    {Defs::IT_Gamble,          // a spade
     {"0000110000",
      "0001111000",
      "0011111100",
      "0111111110",
      "1111111111",
      "1111111111",
      "0111111110",
      "0010110100",
      "0000110000",
      "0001111000"}},
    {Defs::IT_X2,              // a multiplication sign beside a two
     {"0000000000",
      "0000000000",
      "1000100000",
      "0101001100",
      "0010010010",
      "0101000001",
      "1000100010",
      "0000000100",
      "0000001000",
      "0000011111"}},
    {Defs::IT_Reverse,         // two arrows pointing opposite ways
     {"0010000000",
      "0100000000",
      "1111111111",
      "0100000000",
      "0010000000",
      "0000000100",
      "0000000010",
      "1111111111",
      "0000000010",
      "0000000100"}},
};

constexpr bool isCellRow(std::string_view row, int width) {
  if (static_cast<int>(row.size()) != width) return false;
  for (char cell : row) {
    if (cell != '0' && cell != '1') return false;
  }
  return true;
}

// The tables above are checked when the program is compiled: one entry per
// kind in value order, every row of the right width and made of 0s and 1s.
constexpr bool figuresWellFormed() {
  if (std::size(kFigures) != Defs::OT_Count) return false;
  for (int k = 0; k < Defs::OT_Count; ++k) {
    const FigureDef& figure = kFigures[k];
    if (figure.kind != k || figure.cycle.size() == 0 || *figure.cycle.begin() != k) return false;
    for (int kind : figure.cycle) {
      if (kind < 0 || kind >= Defs::OT_Count) return false;
    }
    for (std::string_view row : figure.rows) {
      if (!isCellRow(row, Defs::kFigureSide)) return false;
    }
  }
  return true;
}

constexpr bool itemPicturesWellFormed() {
  if (std::size(kItemPictures) != Defs::IT_Count) return false;
  for (int i = 0; i < Defs::IT_Count; ++i) {
    if (kItemPictures[i].kind != i) return false;
    for (std::string_view row : kItemPictures[i].rows) {
      if (!isCellRow(row, Defs::kItemSide)) return false;
    }
  }
  return true;
}

static_assert(figuresWellFormed(), "figure table: one well-formed row per kind, in value order");
static_assert(itemPicturesWellFormed(), "item pictures: one well-formed block per kind, in value order");

Defs::FigureCells figureCells(const FigureDef& figure) {
  Defs::FigureCells cells{};
  for (int r = 0; r < Defs::kFigureSide; ++r) {
    for (int c = 0; c < Defs::kFigureSide; ++c) {
      cells[Defs::kFigureSide * r + c] = figure.rows[r][c] == '1' ? 1 : 0;
    }
  }
  return cells;
}

// The block is written top line first, but row 0 of a picture is its bottom.
Defs::ItemCells itemCells(const ItemPicture& picture) {
  Defs::ItemCells cells{};
  for (int line = 0; line < Defs::kItemSide; ++line) {
    const int r = Defs::kItemSide - 1 - line;
    for (int c = 0; c < Defs::kItemSide; ++c) {
      cells[Defs::kItemSide * r + c] = picture.rows[line][c] == '1' ? 1 : 0;
    }
  }
  return cells;
}

}  // namespace

ObjectTypeDefinitions::ObjectTypeDefinitions() {
  TypeDefList.reserve(OT_Count);
  for (const FigureDef& figure : kFigures) TypeDefList.push_back(figureCells(figure));

  ConvertableTypes.reserve(OT_Count);
  for (const FigureDef& figure : kFigures) ConvertableTypes.emplace_back(figure.cycle);

  for (const ItemPicture& picture : kItemPictures) ItemDefList[picture.kind] = itemCells(picture);
}

const ObjectTypeDefinitions& ObjectTypeDefinitions::shared() {
  static const ObjectTypeDefinitions definitions;
  return definitions;
}

}  // namespace jelly
