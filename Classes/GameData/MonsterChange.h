#pragma once

#include <cstdint>

struct MONSTER_INFO;

// The party and the standby row as grids of four places, rearranged under the size of each
// monster (data size 0-3: one to four neighbouring places). Works on its own grids only; the
// caller reads the result back with GetParty and SetStandby(int) and stores it itself.
// Requests that find no room, or that would leave a row inconsistent or reach past place 3,
// change nothing.
class MonsterChange {
 public:
  static constexpr int kPlaceNum = 4;

  // A head place (monster set, count d: it and the d places after it), a further place
  // (no monster, count k: its head lies k places before) or an empty place (no monster, 0).
  struct Monster {
    MONSTER_INFO* monster = nullptr;
    int8_t count = 0;
  };

  MonsterChange();
  virtual ~MonsterChange();
  MonsterChange(const MonsterChange&) = delete;
  MonsterChange& operator=(const MonsterChange&) = delete;

  void Init();
  void SetParty(MONSTER_INFO* monster, int place);
  void SetStandby(MONSTER_INFO* monster, int place);
  // At the first empty place.
  void SetParty(MONSTER_INFO* monster);
  void SetStandby(MONSTER_INFO* monster);
  // The monster of a head place; null for empty and further places.
  MONSTER_INFO* GetParty(int place);
  MONSTER_INFO* SetStandby(int place);
  Monster* GetPartyRow() { return m_row[kParty]; }
  Monster* GetStandbyRow() { return m_row[kStandby]; }

  // Queries on a row (its first place).
  int GetTop(Monster* row, int place);
  int GetMaxFreeSize(Monster* row, int* start);
  int GetMaxIconSize(Monster* row, int* place);
  int GetTargetSize(Monster* row, int start, int count);

  // Place operations: source row, destination row, places.
  void ArrayReset(Monster* row);
  void Copy(Monster* src, Monster* dst, int srcPlace, int dstPlace);
  void Move(Monster* src, Monster* dst, int srcPlace, int dstPlace);
  void CopySize(Monster* src, Monster* dst, int srcPlace, int dstPlace, int count);
  void MoveSize(Monster* src, Monster* dst, int srcPlace, int dstPlace, int count);
  void Delete(Monster* row, int place);
  void MoveTop(Monster* src, Monster* dst, int srcPlace);
  void MoveBottom(Monster* src, Monster* dst, int srcPlace);

  void ChangePartyToStandby(int a, int b);
  void ChangeStandbyToParty(int a, int b);
  void MoveParty(int a, int b);
  void MoveStandby(int a, int b);
  // The monster whose head is at place a of row A goes to place b of row B.
  void Change(Monster* a, Monster* b, int from, int to);
  // The monster whose head is at place a of the row goes to place b of the same row.
  void Change(Monster* row, int from, int to);

 private:
  enum { kParty = 0, kStandby = 1, kWork = 2 };

  void set(Monster* row, MONSTER_INFO* monster, int place);
  void setFirstEmpty(Monster* row, MONSTER_INFO* monster);
  void moveToFit(Monster* src, Monster* dst, int srcPlace, bool first);
  // The exchange of Change between rows, before its result is checked.
  void exchange(Monster* rowA, Monster* rowB, int a, int b);

  Monster m_row[3][kPlaceNum];
};
