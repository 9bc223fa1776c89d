/*
 * Rearranges monsters of one to four places in rows of four, keeping the places of a monster
 * together. A monster is a head cell followed by numbered further cells, and the row operations
 * rely on that pattern to find, size, move or clear one. Exchanges pass cells through a shared
 * work row, so that the places they leave can be refilled. A request that can't be met returns
 * before the rows are touched or puts saved copies back.
 */
#include "GameData/MonsterChange.h"

#include <algorithm>
#include <cstring>

#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"

namespace {

using Monster = MonsterChange::Monster;
constexpr int kPlaces = MonsterChange::kPlaceNum;
// The window search settles in a few rounds; this only guards rows that are not consistent.
constexpr int kWindowRounds = 16;

bool inside(int place) { return place >= 0 && place < kPlaces; }
bool isHead(const Monster& m) { return m.monster != nullptr; }
// A further place has no monster either, so its count must be tested too.
bool isEmpty(const Monster& m) { return m.monster == nullptr && m.count == 0; }

int dataSize(const MONSTER_INFO* m) { return SynGame_GetMonsterDataSize(m->kind, &m->optional_feat); }

bool holdsMonster(const Monster* row) {
  return std::any_of(row, row + kPlaces, [](const Monster& m) { return isHead(m); });
}

// Every head's further places lie inside the row with their counts, and every further place
// belongs to a head.
bool consistent(const Monster* row) {
  for (int p = 0; p < kPlaces;) {
    const Monster& m = row[p];
    if (!isHead(m)) {
      // Whole monsters are skipped below, so a further place met here has no head before it.
      if (m.count != 0) return false;
      ++p;
      continue;
    }
    if (m.count < 0 || p + m.count >= kPlaces) return false;
    for (int k = 1; k <= m.count; ++k) {
      if (isHead(row[p + k]) || row[p + k].count != k) return false;
    }
    p += m.count + 1;
  }
  return true;
}

// The size of the largest monster (first of equals) and its head, or 0.
int largest(const Monster* row, int* head) {
  int best = 0;
  for (int p = 0; p < kPlaces; ++p) {
    if (isHead(row[p]) && row[p].count + 1 > best) {
      best = row[p].count + 1;
      *head = p;
    }
  }
  return best;
}

}  // namespace

MonsterChange::MonsterChange() { Init(); }

MonsterChange::~MonsterChange() = default;

void MonsterChange::Init() {
  for (Monster* row : m_row) ArrayReset(row);
}

void MonsterChange::set(Monster* row, MONSTER_INFO* monster, int place) {
  if (monster == nullptr || !inside(place)) return;
  const int d = dataSize(monster);
  // Data size 2 at place 1 puts counts 1 and 2 at places 2 and 3; at place 2 it is refused, as 2 +
  // 2 is past the last place.
  if (d < 0 || d > kPlaces - 1 || place + d > kPlaces - 1) return;
  row[place] = {monster, static_cast<int8_t>(d)};
  for (int k = 1; k <= d; ++k) row[place + k] = {nullptr, static_cast<int8_t>(k)};
}

void MonsterChange::setFirstEmpty(Monster* row, MONSTER_INFO* monster) {
  for (int p = 0; p < kPlaces; ++p) {
    if (isEmpty(row[p])) {
      set(row, monster, p);
      return;
    }
  }
}

void MonsterChange::SetParty(MONSTER_INFO* monster, int place) { set(m_row[kParty], monster, place); }
void MonsterChange::SetStandby(MONSTER_INFO* monster, int place) { set(m_row[kStandby], monster, place); }
void MonsterChange::SetParty(MONSTER_INFO* monster) { setFirstEmpty(m_row[kParty], monster); }
void MonsterChange::SetStandby(MONSTER_INFO* monster) { setFirstEmpty(m_row[kStandby], monster); }

MONSTER_INFO* MonsterChange::GetParty(int place) { return inside(place) ? m_row[kParty][place].monster : nullptr; }
// Reads, though the overloads that take a monster write; a literal 0 picks this one.
MONSTER_INFO* MonsterChange::SetStandby(int place) { return inside(place) ? m_row[kStandby][place].monster : nullptr; }

int MonsterChange::GetTop(Monster* row, int place) {
  if (!inside(place)) return place;
  const Monster& m = row[place];
  // A head's count points forward and a further place's count points back, so only the latter is
  // subtracted: count 2 at place 3 gives head 1.
  if (isHead(m) || m.count <= 0) return place;
  return std::max(0, place - m.count);
}

int MonsterChange::GetMaxFreeSize(Monster* row, int* start) {
  int best = 0;
  int bestStart = 0;
  for (int p = 0; p < kPlaces;) {
    if (!isEmpty(row[p])) {
      ++p;
      continue;
    }
    int q = p;
    while (q < kPlaces && isEmpty(row[q])) ++q;
    if (q - p > best) {
      best = q - p;
      bestStart = p;
    }
    p = q;
  }
  if (best > 0 && start != nullptr) *start = bestStart;
  return best;
}

int MonsterChange::GetMaxIconSize(Monster* row, int* place) {
  int head = 0;
  const int best = largest(row, &head);
  if (best > 0 && place != nullptr) *place = head;
  return best;
}

// Measures the window in whole monsters, so the result can exceed count. With a two-place monster
// at 0 and a one-place monster at 2, the window of two from place 1 gives 2 + 1 = 3.
int MonsterChange::GetTargetSize(Monster* row, int start, int count) {
  if (count < 1 || !inside(start)) return 0;
  int total = 0;
  for (int i = 0; start + i < kPlaces;) {
    const int p = start + i;
    const Monster& m = row[p];
    if (isHead(m)) {
      total += m.count + 1;
      i += m.count;
    } else if (m.count > 0) {
      const int head = p - m.count;
      total += inside(head) ? row[head].count + 1 : 1;
    } else {
      total += 1;
    }
    if (++i >= count) break;
  }
  return total;
}

void MonsterChange::ArrayReset(Monster* row) {
  for (int p = 0; p < kPlaces; ++p) row[p] = Monster();
}

void MonsterChange::Copy(Monster* src, Monster* dst, int srcPlace, int dstPlace) {
  if (!inside(srcPlace)) return;
  const int n = src[srcPlace].count + 1;
  for (int i = 0; i < n; ++i) {
    if (inside(srcPlace + i) && inside(dstPlace + i)) dst[dstPlace + i] = src[srcPlace + i];
  }
}

void MonsterChange::Move(Monster* src, Monster* dst, int srcPlace, int dstPlace) {
  if (!inside(srcPlace)) return;
  // Kept by value, because a copy within one row may overwrite the head before its count is used
  // below. In one row the two ranges must not overlap, or the clearing would wipe part of the
  // copy.
  const Monster head = src[srcPlace];
  Copy(src, dst, srcPlace, dstPlace);
  if (!isHead(head)) return;
  for (int i = 0; i <= head.count && inside(srcPlace + i); ++i) src[srcPlace + i] = Monster();
}

void MonsterChange::CopySize(Monster* src, Monster* dst, int srcPlace, int dstPlace, int count) {
  for (int i = 0; i < count; ++i) {
    if (!inside(srcPlace + i) || !inside(dstPlace + i)) continue;
    if (!isEmpty(src[srcPlace + i])) dst[dstPlace + i] = src[srcPlace + i];
  }
}

void MonsterChange::MoveSize(Monster* src, Monster* dst, int srcPlace, int dstPlace, int count) {
  for (int i = 0; i < count; ++i) {
    if (!inside(srcPlace + i) || !inside(dstPlace + i)) continue;
    // Skipped, so dst keeps its cell there; the exchanges therefore empty the target places first.
    if (isEmpty(src[srcPlace + i])) continue;
    dst[dstPlace + i] = src[srcPlace + i];
    src[srcPlace + i] = Monster();
  }
}

void MonsterChange::Delete(Monster* row, int place) {
  if (!inside(place) || !isHead(row[place])) return;
  const int d = row[place].count;
  for (int i = 0; i <= d && inside(place + i); ++i) row[place + i] = Monster();
}

void MonsterChange::moveToFit(Monster* src, Monster* dst, int srcPlace, bool first) {
  if (!inside(srcPlace) || !isHead(src[srcPlace])) return;
  const int need = src[srcPlace].count + 1;
  for (int n = 0; n + need <= kPlaces; ++n) {
    // For two places the starts tried are 0, 1, 2 from the front or 2, 1, 0 from the back. When
    // none is free the monster stays in src, which is how Change sees the failure.
    const int p = first ? n : kPlaces - need - n;
    if (std::all_of(dst + p, dst + p + need, [](const Monster& m) { return isEmpty(m); })) {
      Move(src, dst, srcPlace, p);
      return;
    }
  }
}

void MonsterChange::MoveTop(Monster* src, Monster* dst, int srcPlace) { moveToFit(src, dst, srcPlace, true); }
void MonsterChange::MoveBottom(Monster* src, Monster* dst, int srcPlace) { moveToFit(src, dst, srcPlace, false); }

void MonsterChange::ChangePartyToStandby(int a, int b) { Change(m_row[kParty], m_row[kStandby], a, b); }
void MonsterChange::ChangeStandbyToParty(int a, int b) { Change(m_row[kStandby], m_row[kParty], a, b); }
void MonsterChange::MoveParty(int a, int b) { Change(m_row[kParty], a, b); }
void MonsterChange::MoveStandby(int a, int b) { Change(m_row[kStandby], a, b); }

void MonsterChange::Change(Monster* rowA, Monster* rowB, int a, int b) {
  if (rowA == rowB || !inside(a) || !inside(b) || !isHead(rowA[a])) return;
  Monster beforeA[kPlaces];
  Monster beforeB[kPlaces];
  std::copy(rowA, rowA + kPlaces, beforeA);
  std::copy(rowB, rowB + kPlaces, beforeB);
  exchange(rowA, rowB, a, b);
  // A window that cuts through a monster would split it between the rows: nothing changes.
  if (!consistent(rowA) || !consistent(rowB)) {
    std::copy(beforeA, beforeA + kPlaces, rowA);
    std::copy(beforeB, beforeB + kPlaces, rowB);
    ArrayReset(m_row[kWork]);
  }
}

void MonsterChange::exchange(Monster* rowA, Monster* rowB, int a, int b) {
  Monster* work = m_row[kWork];
  ArrayReset(work);
  const int d = rowA[a].count;
  // The monster must fit from its target place.
  if (b + d > kPlaces - 1) return;
  // The window's places count at least 1 each, so more than d + 1 means that a monster in rowB
  // reaches out of the window.
  const int s = GetTargetSize(rowB, b, d + 1);
  if (s <= d + 1) {
    if (!isHead(rowB[b]) && rowB[b].count > 0) return;
    if (a + s > kPlaces || b + s > kPlaces) return;
    // The order matters: rowA's places are emptied into work, then filled from rowB, whose places
    // are then free for work.
    MoveSize(rowA, work, a, 0, s);
    MoveSize(rowB, rowA, b, a, s);
    MoveSize(work, rowB, 0, b, s);
    return;
  }
  // The window must have the same start and size in both rows, so it is widened until the two
  // agree. With one-place monsters at 0 and 1 of rowA and a two-place monster at 0 of rowB, a = 1
  // and b = 0 give c = g = 0 and t = u = 2.
  int c = std::min(GetTop(rowB, b), a);
  int t = GetTargetSize(rowA, c, s);
  int g = std::min(GetTop(rowA, c), b);
  int u = GetTargetSize(rowA, g, t);
  for (int round = 0; (c != g || t != u) && round < kWindowRounds; ++round) {
    c = std::min(c, GetTop(rowB, g));
    t = GetTargetSize(rowA, c, u);
    g = std::min(g, GetTop(rowA, c));
    u = GetTargetSize(rowA, g, t);
  }
  if (c != g || t != u || u < 1 || c + u > kPlaces) return;
  // Cells keep their place numbers here, so the moved monster may not land on b.
  MoveSize(rowA, work, c, c, u);
  MoveSize(rowB, rowA, c, c, u);
  MoveSize(work, rowB, c, c, u);
}

void MonsterChange::Change(Monster* row, int a, int b) {
  Monster* work = m_row[kWork];
  if (row == work || !inside(a) || !inside(b) || !isHead(row[a])) return;
  ArrayReset(work);
  const int top = GetTop(row, b);
  // Equal sizes, or one place onto an empty one, trade directly; a == b ends unchanged.
  if (top == b && row[a].count == row[b].count && (isHead(row[b]) || row[a].count == 0)) {
    Move(row, work, a, a);
    Move(row, row, b, a);
    Move(work, row, a, b);
    return;
  }
  const int d = row[a].count;
  if (b + d > kPlaces - 1) return;
  Monster before[kPlaces];
  std::copy(row, row + kPlaces, before);
  auto undo = [&] {
    std::copy(before, before + kPlaces, row);
    ArrayReset(work);
  };

  // The moved monster takes its target place first and the others are fitted around it.
  Move(row, work, a, b);
  int start = 0;
  int head = 0;
  const int free = GetMaxFreeSize(work, &start);
  const int biggest = GetMaxIconSize(row, &head);
  if (free >= biggest) {
    while (holdsMonster(row)) {
      int runStart = 0;
      const int run = GetMaxFreeSize(work, &runStart);
      // Largest first, so that small monsters do not use up the long run. In a row of sizes 1, 2,
      // 1, moving the first to place 1 sends the pair to 2 and the last one to 0.
      const int size = largest(row, &head);
      if (size > run) return undo();
      Move(row, work, head, runStart);
    }
  } else {
    // No run is long enough, so the target place is given up and the monsters are packed against
    // the end the move points to. With sizes 1, 3 and a move from 0 to 2, the single goes to 3 and
    // the other fills 0 to 2.
    Move(work, row, b, a);
    const bool toBottom = a < b;
    auto place = [&](int p) { toBottom ? MoveBottom(row, work, p) : MoveTop(row, work, p); };
    place(a);
    for (int p = 0; p < kPlaces; ++p) {
      if (isHead(row[p])) place(p);
    }
    if (holdsMonster(row)) return undo();
  }
  // The monsters have all left row by now, so this writes onto empty cells and leaves work empty.
  MoveSize(work, row, 0, 0, kPlaces);
}
