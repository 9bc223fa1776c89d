/*
 * Turns breeding table files into rows, search maps and per-kind flags, and tells which child a
 * key made from the parents gives. A Read function fetches a file and hands its bytes to the
 * matching Set function, which empties the table before it decodes; a Release function empties it
 * again. The Find functions search the maps alone and return 0xFFFF for no match, the same value
 * that ends a table. The family pair table is built at compile time and needs no file.
 */
#include "Corvane/Coupling/CplTbl.h"

#include <stdexcept>
#include <string>

namespace {

using namespace CouplingTbl;

const char16_t kKindTypePath[] = u"rom:/data/Param/CombinationKindTypeTbl.bin";
const char16_t kKindPath[] = u"rom:/data/Param/CombinationKindTbl.bin";
const char16_t k4GPath[] = u"rom:/data/Param/Combination4GTbl.bin";
const char16_t kNotRankPath[] = u"rom:/data/Param/CombinationNotRankTbl.bin";
const char16_t kRankTopPath[] = u"rom:/data/Param/CombinationRankTopMonsTbl.bin";

// Joins a low and a high byte, so the result does not depend on the host's byte order or on
// alignment: 2C 01 gives 300.
uint16_t u16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The unordered family pairs and their child family.
struct FamilyPair {
  uint8_t a, b, child;
};
constexpr FamilyPair kFamilyPairs[] = {
    {1, 2, 5}, {1, 3, 2}, {1, 4, 7}, {1, 5, 6}, {1, 6, 7}, {1, 7, 4}, {2, 3, 4}, {2, 4, 5}, {2, 5, 6}, {2, 6, 7}, {2, 7, 1},
    {3, 4, 2}, {3, 5, 4}, {3, 6, 1}, {3, 7, 6}, {4, 5, 3}, {4, 6, 2}, {4, 7, 5}, {5, 6, 3}, {5, 7, 1}, {6, 7, 3},
};

// The order of a and b does not matter: (3, 1) finds {1, 3, 2} and gives 2. The list holds all 21
// pairs of families 1-7, so 0 comes back only for equal families or one outside that range.
constexpr int pairChild(int a, int b) {
  for (const FamilyPair& p : kFamilyPairs) {
    if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return p.child;
  }
  return 0;
}

// The stored order: first families 1, 2, 3, 5, 6, 7, 4, each with its partners in the same order.
struct KeitouRows {
  KeitouTbl row[kKeitouRowNum];
};
// Seven families with six partners each fill the 42 rows exactly, every pair in both orders. Row 0
// is 1, 2, 5; row 6 is 2, 1, 5; row 41 is 4, 7, 5.
constexpr KeitouRows makeKeitouRows() {
  KeitouRows r{};
  const int order[7] = {1, 2, 3, 5, 6, 7, 4};
  int n = 0;
  for (int a : order) {
    for (int b : order) {
      if (b == a) continue;
      r.row[n].familyA = static_cast<uint8_t>(a);
      r.row[n].familyB = static_cast<uint8_t>(b);
      r.row[n].child = static_cast<uint8_t>(pairChild(a, b));
      ++n;
    }
  }
  return r;
}
constexpr KeitouRows kKeitou = makeKeitouRows();

// Null stands for every kind of failed read, so callers need to test the pointer alone and not the
// state or the buffer.
Main::FileRPtr readFile(const char16_t* path) {
  Main::FileRPtr f = Main::FileReadSync(path, nullptr, 128, 0, 0, 3);
  if (f && f->State() == Vop::Mobile::FileR::kFinished && f->Buf() != nullptr) return f;
  return nullptr;
}

const unsigned char* bytesOf(const Main::FileRPtr& f) { return f ? static_cast<const unsigned char*>(f->Buf()) : nullptr; }
std::size_t sizeOf(const Main::FileRPtr& f) { return f ? f->BufSize() : 0; }

[[noreturn]] void outOfRange(const char* what, int row) {
  throw std::out_of_range(std::string(what) + ": row " + std::to_string(row));
}

}  // namespace

CplTbl::CplTbl() {
  ReadKindTypeTbl(0);
  ReadKindTbl(0);
  Read4GTbl(0);
  ReadNotRankTbl(0);
  ReadRankTopMonsTbl(0);
}

CplTbl::~CplTbl() {
  ReleaseRankTopMonsTbl();
  ReleaseNotRankTbl();
  Release4GTbl();
  ReleaseKindTbl();
  ReleaseKindTypeTbl();
}

// Rows are 8 bytes and a shorter rest is dropped, so 20 bytes without an end marker give two rows.
// The size test comes before the bytes are touched.
void CplTbl::SetKindTbl(const unsigned char* bytes, std::size_t size) {
  m_kind.clearRows();
  for (std::size_t at = 0; bytes != nullptr && at + 8 <= size; at += 8) {
    CoupleKindTbl r{static_cast<int16_t>(u16(bytes + at)), u16(bytes + at + 2), u16(bytes + at + 4), u16(bytes + at + 6)};
    if (r.parent1 == kEnd) break;
    m_kind.rows.push_back(r);
    // emplace keeps the first child when a pair occurs twice, though both rows stay in the row
    // list.
    m_kind.map.emplace(pairKey(r.parent1, r.parent2), static_cast<uint16_t>(r.child));
    mark(m_kind.parentFlag, r.parent1);
    mark(m_kind.parentFlag, r.parent2);
    mark(m_kind.childFlag, static_cast<uint16_t>(r.child));
  }
  // The count functions subtract this row, so it has to be added even when no row was read.
  m_kind.rows.push_back(CoupleKindTbl{-1, 0, kEnd, kEnd});
}

void CplTbl::SetKindTypeTbl(const unsigned char* bytes, std::size_t size) {
  m_kindType.clearRows();
  for (std::size_t at = 0; bytes != nullptr && at + 8 <= size; at += 8) {
    CoupleKindTypeTbl r{static_cast<int16_t>(u16(bytes + at)), u16(bytes + at + 2), u16(bytes + at + 4),
                        u16(bytes + at + 6)};
    if (r.kind == kEnd) break;
    m_kindType.rows.push_back(r);
    // The family goes in the upper half of the key: kind 5 with family 2 gives 0x20005. Only the
    // kind is flagged as a parent, as a family number would mark an unrelated kind.
    m_kindType.map.emplace(pairKey(r.kind, r.family), static_cast<uint16_t>(r.child));
    mark(m_kindType.parentFlag, r.kind);
    mark(m_kindType.childFlag, static_cast<uint16_t>(r.child));
  }
  m_kindType.rows.push_back(CoupleKindTypeTbl{-1, 0, kEnd, kEnd});
}

void CplTbl::Set4GTbl(const unsigned char* bytes, std::size_t size) {
  m_four.clearRows();
  for (std::size_t at = 0; bytes != nullptr && at + 16 <= size; at += 16) {
    Couple4GTbl r{};
    r.child = static_cast<int16_t>(u16(bytes + at));
    for (int i = 0; i < 6; ++i) r.unused2[i] = bytes[at + 2 + i];
    for (int i = 0; i < 4; ++i) r.grand[i] = u16(bytes + at + 8 + 2 * i);
    if (r.grand[0] == kEnd) break;
    m_four.rows.push_back(r);
    // The key keeps the order of the four kinds, so a search has to pass them in the order of the
    // row.
    m_four.map.emplace(fourKey(r.grand), static_cast<uint16_t>(r.child));
    for (uint16_t g : r.grand) mark(m_four.parentFlag, g);
    mark(m_four.childFlag, static_cast<uint16_t>(r.child));
  }
  Couple4GTbl end{};
  end.child = -1;
  for (uint16_t& g : end.grand) g = kEnd;
  m_four.rows.push_back(end);
}

void CplTbl::SetNotRankTbl(const unsigned char* bytes, std::size_t size) {
  m_notRank.clear();
  m_notRankFlag.fill(0);
  for (std::size_t at = 0; bytes != nullptr && at + 2 <= size; at += 2) {
    const int16_t k = static_cast<int16_t>(u16(bytes + at));
    if (k == -1) break;
    m_notRank.push_back(k);
    if (k >= 0) mark(m_notRankFlag, static_cast<unsigned>(k));
  }
}

void CplTbl::SetRankTopMonsTbl(const unsigned char* bytes, std::size_t size) {
  m_rankTop.clear();
  for (std::size_t at = 0; bytes != nullptr && at + 2 <= size; at += 2) m_rankTop.push_back(u16(bytes + at));
}

bool CplTbl::ReadKindTypeTbl(signed char) {
  m_kindType.file = readFile(kKindTypePath);
  SetKindTypeTbl(bytesOf(m_kindType.file), sizeOf(m_kindType.file));
  return m_kindType.file != nullptr;
}

bool CplTbl::ReadKindTbl(signed char) {
  m_kind.file = readFile(kKindPath);
  SetKindTbl(bytesOf(m_kind.file), sizeOf(m_kind.file));
  return m_kind.file != nullptr;
}

bool CplTbl::Read4GTbl(signed char) {
  m_four.file = readFile(k4GPath);
  Set4GTbl(bytesOf(m_four.file), sizeOf(m_four.file));
  return m_four.file != nullptr;
}

bool CplTbl::ReadNotRankTbl(signed char) {
  m_notRankFile = readFile(kNotRankPath);
  SetNotRankTbl(bytesOf(m_notRankFile), sizeOf(m_notRankFile));
  return m_notRankFile != nullptr;
}

bool CplTbl::ReadRankTopMonsTbl(signed char) {
  Main::FileRPtr f = readFile(kRankTopPath);
  SetRankTopMonsTbl(bytesOf(f), sizeOf(f));
  Main::FileDestroy(f);
  return f != nullptr;
}

void CplTbl::ReleaseRankTopMonsTbl() { m_rankTop.clear(); }

void CplTbl::ReleaseNotRankTbl() {
  Main::FileDestroy(m_notRankFile);
  m_notRankFile.reset();
  SetNotRankTbl(nullptr, 0);
}

// Setting from null leaves just the end row, so row 0 can still be read after a release and the
// count is 0.
void CplTbl::Release4GTbl() {
  Set4GTbl(nullptr, 0);
  Main::FileDestroy(m_four.file);
  m_four.file.reset();
}

void CplTbl::ReleaseKindTbl() {
  SetKindTbl(nullptr, 0);
  Main::FileDestroy(m_kind.file);
  m_kind.file.reset();
}

void CplTbl::ReleaseKindTypeTbl() {
  SetKindTypeTbl(nullptr, 0);
  Main::FileDestroy(m_kindType.file);
  m_kindType.file.reset();
}

// The key must be built as the rows are, smaller kind low: kinds 5 and 300 give 0x012C0005, while
// the swapped pair makes a different key.
uint16_t CplTbl::FindKind(uint32_t key) const {
  const auto it = m_kind.map.find(key);
  return it == m_kind.map.end() ? kEnd : it->second;
}

uint16_t CplTbl::FindKindType(uint32_t key) const {
  const auto it = m_kindType.map.find(key);
  return it == m_kindType.map.end() ? kEnd : it->second;
}

uint16_t CplTbl::FindFourGrand(uint64_t key) const {
  const auto it = m_four.map.find(key);
  return it == m_four.map.end() ? kEnd : it->second;
}

// The pointer goes into the row vector and is good only until this table is set, read or released
// again.
const CoupleKindTbl* CplTbl::GetKindTbl(int row) const {
  if (row < 0 || row >= static_cast<int>(m_kind.rows.size())) outOfRange("CombinationKindTbl", row);
  return &m_kind.rows[static_cast<std::size_t>(row)];
}

const CoupleKindTypeTbl* CplTbl::GetKindTypeTbl(int row) const {
  if (row < 0 || row >= static_cast<int>(m_kindType.rows.size())) outOfRange("CombinationKindTypeTbl", row);
  return &m_kindType.rows[static_cast<std::size_t>(row)];
}

const Couple4GTbl* CplTbl::Get4GTbl(int row) const {
  if (row < 0 || row >= static_cast<int>(m_four.rows.size())) outOfRange("Combination4GTbl", row);
  return &m_four.rows[static_cast<std::size_t>(row)];
}

// Kinds 0-2047 are answered by the flag; others need the list, which can hold larger or negative
// values. -1 is not among them, since it ends the list.
bool CplTbl::CheckNotRank(int kind) const {
  if (kind >= 0 && kind < kKindNum) return m_notRankFlag[static_cast<std::size_t>(kind)] != 0;
  for (int16_t k : m_notRank) {
    if (k == kind) return true;
  }
  return false;
}

int CplTbl::CheckRankTopMons(int family) const {
  if (family < 0 || family >= static_cast<int>(m_rankTop.size())) return 0;
  return m_rankTop[static_cast<std::size_t>(family)];
}

int CplTbl::GetKeitouTbl(int row, int column) {
  if (row < 0 || row >= kKeitouRowNum || column < 0 || column > 2) outOfRange("family pairs", row);
  const KeitouTbl& r = kKeitou.row[row];
  return column == 0 ? r.familyA : column == 1 ? r.familyB : r.child;
}
