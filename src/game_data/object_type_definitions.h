// The figure vocabulary shared by walls, the jelly, borders and track items:
// nineteen 5x5 cube figures with their quarter-turn cycles, and ten 10x10
// item pictures. The tables are constant; build one or use shared().
#pragma once

#include <array>
#include <vector>

namespace jelly {

class ObjectTypeDefinitions {
 public:
  // A figure kind; its value indexes TypeDefList and ConvertableTypes.
  enum ObjectType : int {
    OT_I = 0,
    OT_BI = 1,
    OT_RL = 2,
    OT_LL = 3,
    OT_DLL = 4,
    OT_DLR = 5,
    OT_MRL = 6,
    OT_MLL = 7,
    OT_MDLL = 8,
    OT_MDLR = 9,
    OT_TZL = 10,
    OT_TZR = 11,
    OT_ZR = 12,
    OT_ZL = 13,
    OT_M = 14,
    OT_TM = 15,
    OT_RM = 16,
    OT_LM = 17,
    OT_C = 18,
    OT_Count = 19,  // the number of figures, not a figure
  };

  // A track item kind; its value indexes ItemDefList and is the item check's
  // result code for every kind but IT_Gamble.
  enum ItemType : int {
    IT_Coin = 0,
    IT_Heart = 1,
    IT_SpeedUp = 2,
    IT_SpeedDown = 3,
    IT_FiveCoinPlus = 4,
    IT_FiveCoinMinus = 5,
    IT_Random = 6,
    IT_Gamble = 7,
    IT_X2 = 8,
    IT_Reverse = 9,
    IT_Count = 10,  // the number of item kinds, not a kind
  };

  // Figures: cell (row r, column c) is element 5·r + c; row 0 is the top row.
  static constexpr int kFigureSide = 5;
  static constexpr int kFigureCells = kFigureSide * kFigureSide;
  // Item pictures: cell (row r, column c) is element 10·r + c; row 0 is the
  // bottom row.
  static constexpr int kItemSide = 10;
  static constexpr int kItemCells = kItemSide * kItemSide;

  using FigureCells = std::array<int, kFigureCells>;  // 1 = cube, 0 = empty
  using ItemCells = std::array<int, kItemCells>;      // 1 = cube, 0 = empty

  // Indexed by ObjectType: the cells of each figure.
  std::vector<FigureCells> TypeDefList;
  // Indexed by ObjectType: the figure's quarter-turn cycle, starting with the
  // figure itself; each next entry is the previous one turned clockwise.
  std::vector<std::vector<int>> ConvertableTypes;
  // Indexed by ItemType: the cells of each item picture.
  std::array<ItemCells, IT_Count> ItemDefList{};

  // Fills the three tables; they never change afterwards.
  ObjectTypeDefinitions();

  // One read-only instance for the whole process; holders may keep the reference.
  static const ObjectTypeDefinitions& shared();
};

}  // namespace jelly
