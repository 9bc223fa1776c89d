#pragma once

#include <memory>

struct MONSTER_INFO;

// The kept monsters behind the older formation screens: every record in use that is in neither
// exclusion group, narrowed to one monster type or one uid, and sorted by one of five orders.
// Entries are pointers into the game state's 1000 records; holes are null.
class MonsterList {
public:
  enum SORT_MODE { SORT_UID = 0, SORT_LEVEL = 1, SORT_SIZE = 2, SORT_TYPE = 3, SORT_RANK = 4 };
  static constexpr int kFilterNum = 9;
  static constexpr int kSourceNum = 1000;
  static constexpr int kExclusionNum = 4;

  MonsterList();
  virtual ~MonsterList();
  MonsterList(const MonsterList&) = delete;
  MonsterList& operator=(const MonsterList&) = delete;

  // The exclusion groups are arrays of 4 pointers, optional, and must outlive the list.
  virtual bool Init(int pageWidth, MONSTER_INFO** first, MONSTER_INFO** second);
  // 0 every type, 1 to 8 one type; false for any other value.
  virtual bool SetFilter(int filter);
  // Only the kept monster of that uid, or nothing for 0 or an unknown uid.
  virtual bool SetUIDFilter(unsigned uid);
  virtual bool Sort(int mode);
  virtual MONSTER_INFO* GetMonsterInfo();
  virtual int GetMonsterInfoNum() const { return kSourceNum; }

  static bool Sort(int mode, MONSTER_INFO** array, int count);

  bool Check(MONSTER_INFO* monster) const;
  MONSTER_INFO* GetInfo(int index) const;
  bool SetInfo(int index, MONSTER_INFO* monster);
  bool AddInfo(MONSTER_INFO* monster);
  void RemoveInfo(MONSTER_INFO* monster);
  int GetFilter() const { return m_filter; }
  int GetSortMode() const { return m_sortMode; }
  int GetSize() const { return m_size; }
  int GetCapacity() const { return m_capacity; }

  // The kind's monster type (1 to 8 in use) and its library number.
  static int TypeOf(const MONSTER_INFO* monster);
  static int LibraryNoOf(const MONSTER_INFO* monster);

private:
  void clear();
  bool excluded(const MONSTER_INFO* monster, MONSTER_INFO* const* group) const;

  std::unique_ptr<MONSTER_INFO*[]> m_entries;
  int m_size = 0;
  int m_capacity = 0;
  int m_filter = 0;
  int m_sortMode = SORT_UID;
  int m_pageWidth = 0;
  MONSTER_INFO** m_first = nullptr;
  MONSTER_INFO** m_second = nullptr;
};
