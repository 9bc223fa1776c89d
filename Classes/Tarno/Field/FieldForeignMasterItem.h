#pragma once

#include <cstddef>
#include <cstdint>

// One world's row of the roaming master table: the bonus lists and caps of the masters' win
// bonus and the priest's marriage meeting partners.
struct ForeignMasterTbl {
  struct Param {
    uint16_t id;
    uint16_t percent;
  };
  int32_t marker;  // -1: the world has no row
  uint16_t poetCap;
  uint16_t sailorCap;
  int32_t thiefCap;
  uint16_t mermaid[4];  // percents of items 264-267
  Param sorcerer[8];
  Param bunny[8];
  Param fighterMan[8];
  Param fighterWoman[8];
  Param partner[4];

  // The id of the first pair whose running sum of percents exceeds a draw of 0-99; 0 when
  // the draw reaches the total.
  static int GetPrmRandId(const Param* list, unsigned long n);
  static void PrintInfo() {}
};
static_assert(sizeof(ForeignMasterTbl) == 164, "one row of 164 bytes");
static_assert(offsetof(ForeignMasterTbl, poetCap) == 4 && offsetof(ForeignMasterTbl, sailorCap) == 6 &&
                  offsetof(ForeignMasterTbl, thiefCap) == 8 && offsetof(ForeignMasterTbl, mermaid) == 12,
              "caps and percents");
static_assert(offsetof(ForeignMasterTbl, sorcerer) == 20 && offsetof(ForeignMasterTbl, bunny) == 52 &&
                  offsetof(ForeignMasterTbl, fighterMan) == 84 && offsetof(ForeignMasterTbl, fighterWoman) == 116 &&
                  offsetof(ForeignMasterTbl, partner) == 148,
              "bonus lists");

// The whole roaming master table "ForeignMasterItemTbl.bin" (64 rows, row w + 1 for world w),
// held while a stage with roaming masters runs.
class FieldForeignMasterItem {
public:
  static constexpr int ROW_NUM = 64;
  static constexpr std::size_t FILE_SIZE = ROW_NUM * sizeof(ForeignMasterTbl);

  FieldForeignMasterItem();
  virtual ~FieldForeignMasterItem();

  // A missing or short file leaves every row invalid, so no master is placed.
  void ReadData();
  void ReadBytes(const unsigned char* bytes, std::size_t size);
  // False for a row outside 0-63.
  bool IsValidMasterItemTbl(int row) const;
  // Null for a row outside 0-63.
  const ForeignMasterTbl* GetFieldForeignMasterItemTbl(int row) const;

private:
  ForeignMasterTbl m_rows[ROW_NUM];
};
static_assert(FieldForeignMasterItem::FILE_SIZE == 10496, "the table file is 10496 bytes");
