#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "App/MainFile.h"

// Rows of the breeding tables, as the files lay them out (little-endian).
namespace CouplingTbl {

struct CoupleKindTbl {
  int16_t child;
  uint16_t unused2;
  uint16_t parent1;  // the smaller kind of the pair
  uint16_t parent2;
};
static_assert(sizeof(CoupleKindTbl) == 8, "kind-pair row");
static_assert(offsetof(CoupleKindTbl, parent1) == 4, "kind-pair row");
static_assert(offsetof(CoupleKindTbl, parent2) == 6, "kind-pair row");

struct CoupleKindTypeTbl {
  int16_t child;
  uint16_t unused2;
  uint16_t kind;
  uint16_t family;  // family of the other parent
};
static_assert(sizeof(CoupleKindTypeTbl) == 8, "kind-and-family row");
static_assert(offsetof(CoupleKindTypeTbl, kind) == 4, "kind-and-family row");
static_assert(offsetof(CoupleKindTypeTbl, family) == 6, "kind-and-family row");

struct Couple4GTbl {
  int16_t child;
  uint8_t unused2[6];
  uint16_t grand[4];  // ascending
};
static_assert(sizeof(Couple4GTbl) == 16, "four-grandparent row");
static_assert(offsetof(Couple4GTbl, grand) == 8, "four-grandparent row");

struct KeitouTbl {
  uint8_t familyA;
  uint8_t familyB;
  uint8_t child;
};

constexpr int kKindNum = 2048;
constexpr uint16_t kEnd = 0xFFFF;
constexpr int kKeitouRowNum = 42;
constexpr int kFamilyNum = 9;  // families 0-8; 1-8 occur in the rules

inline uint32_t pairKey(unsigned low, unsigned high) { return (low & 0xFFFFu) | ((high & 0xFFFFu) << 16); }
inline uint64_t fourKey(const uint16_t g[4]) {
  return uint64_t(g[0]) | (uint64_t(g[1]) << 16) | (uint64_t(g[2]) << 32) | (uint64_t(g[3]) << 48);
}

}  // namespace CouplingTbl

// The five breeding tables in memory: rows in file order, ordered maps from key to child and
// per-kind flags that let the rules reject a pair before any map search. A file that cannot
// be read leaves its table empty. Rows are decoded into own storage, each table always ending
// with an end row, so walkers stop even when a file has no end marker.
class CplTbl {
public:
  CplTbl();
  ~CplTbl();
  CplTbl(const CplTbl&) = delete;
  CplTbl& operator=(const CplTbl&) = delete;

  bool ReadKindTypeTbl(signed char unused = 0);
  bool ReadKindTbl(signed char unused = 0);
  bool Read4GTbl(signed char unused = 0);
  bool ReadNotRankTbl(signed char unused = 0);
  bool ReadRankTopMonsTbl(signed char unused = 0);
  void ReleaseRankTopMonsTbl();
  void ReleaseNotRankTbl();
  void Release4GTbl();
  void ReleaseKindTbl();
  void ReleaseKindTypeTbl();

  // The same tables from bytes in memory (what the readers do with a file's bytes).
  void SetKindTbl(const unsigned char* bytes, std::size_t size);
  void SetKindTypeTbl(const unsigned char* bytes, std::size_t size);
  void Set4GTbl(const unsigned char* bytes, std::size_t size);
  void SetNotRankTbl(const unsigned char* bytes, std::size_t size);
  void SetRankTopMonsTbl(const unsigned char* bytes, std::size_t size);

  // The child of an exact key, or 0xFFFF.
  uint16_t FindKind(uint32_t key) const;
  uint16_t FindKindType(uint32_t key) const;
  uint16_t FindFourGrand(uint64_t key) const;

  // Row n in file order; the row after the last is the end row. Beyond it: std::out_of_range.
  const CouplingTbl::CoupleKindTbl* GetKindTbl(int row) const;
  const CouplingTbl::CoupleKindTypeTbl* GetKindTypeTbl(int row) const;
  const CouplingTbl::Couple4GTbl* Get4GTbl(int row) const;
  int GetKindTblNum() const { return static_cast<int>(m_kind.rows.size()) - 1; }
  int GetKindTypeTblNum() const { return static_cast<int>(m_kindType.rows.size()) - 1; }
  int Get4GTblNum() const { return static_cast<int>(m_four.rows.size()) - 1; }

  bool CheckNotRank(int kind) const;
  const std::vector<int16_t>& GetNotRankList() const { return m_notRank; }
  // The family's top kind, 0 when the table is missing or the family is not in it.
  int CheckRankTopMons(int family) const;
  int GetKeitouMaxMonster(int family) const { return CheckRankTopMons(family); }

  // The built-in family-pair table: column 0 and 1 the families, 2 the child family.
  static int GetKeitouTbl(int row, int column);

  // Flags by kind; false for a kind outside 0-2047.
  bool IsKindParent(int kind) const { return flag(m_kind.parentFlag, kind); }
  bool IsKindChild(int kind) const { return flag(m_kind.childFlag, kind); }
  bool IsKindTypeParent(int kind) const { return flag(m_kindType.parentFlag, kind); }
  bool IsKindTypeChild(int kind) const { return flag(m_kindType.childFlag, kind); }
  bool IsFourGrandParent(int kind) const { return flag(m_four.parentFlag, kind); }
  bool IsFourGrandChild(int kind) const { return flag(m_four.childFlag, kind); }

private:
  using Flags = std::array<uint8_t, CouplingTbl::kKindNum>;
  template <class Row, class Key>
  struct Table {
    Main::FileRPtr file;
    std::vector<Row> rows;  // ends with the end row
    std::map<Key, uint16_t> map;
    Flags parentFlag{};
    Flags childFlag{};
    // All but the file, which outlives a table set from a caller's bytes.
    void clearRows() {
      rows.clear();
      map.clear();
      parentFlag.fill(0);
      childFlag.fill(0);
    }
  };

  static bool flag(const Flags& f, int kind) { return kind >= 0 && kind < CouplingTbl::kKindNum && f[kind] != 0; }
  static void mark(Flags& f, unsigned kind) {
    if (kind < static_cast<unsigned>(CouplingTbl::kKindNum)) f[kind] = 1;
  }

  Table<CouplingTbl::CoupleKindTbl, uint32_t> m_kind;
  Table<CouplingTbl::CoupleKindTypeTbl, uint32_t> m_kindType;
  Table<CouplingTbl::Couple4GTbl, uint64_t> m_four;
  Main::FileRPtr m_notRankFile;
  std::vector<int16_t> m_notRank;
  Flags m_notRankFlag{};
  std::vector<uint16_t> m_rankTop;
};
