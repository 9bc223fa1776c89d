#pragma once

#include <cstdint>
#include <vector>

#include "OldMenu/ItemMenuAdapter.h"

struct KEY_INFO;

// The list of the player's keys: stored key records that pass a filter, by uid, in rank or
// acquisition order.
class KeyMenuAdapter : public MenuListAdapter {
public:
  enum SORT_MODE { SORT_RANK = 0, SORT_TIME = 1 };
  static constexpr int kNameUnits = 32;
  using Filter = bool (*)(const KEY_INFO*, void*);

  KeyMenuAdapter() = default;

  int GetItemNum() override { return m_count; }
  void OpenHelp(MenuLower* menu, int row) override;
  virtual void InitWithUserFilter(Filter filter, void* user, int sortMode);
  virtual void Init(int sortMode);

  // Every key but the scenario keys of world 0.
  void InitDoor(int sortMode);
  void SortKind(SORT_MODE mode);
  // Switches between the two orders; answers the button guide of the new one.
  int ChangeSort();
  int GetSortGuide() const;
  unsigned GetKeyId(int row) const;
  // The key's name with its icon, cut to kNameUnits units; answers 1.
  int GetData(int uid, char16_t* out);
  int GetScenarioKeyNum() const;
  int GetQuestKeyNum() const;
  bool IsEnableKey(int) const { return false; }

  // Whether the key with that uid is the one the field's key world was entered with.
  static bool IsUseKey(int uid);
  static int SortRankFunc(unsigned uid);
  static int SortTimeFunc(unsigned uid);
  static int SortSubFunc(unsigned uid);

private:
  void sort();

protected:
  int m_count = 0;
  std::vector<uint32_t> m_uids;
  int m_sortMode = SORT_RANK;
  char16_t m_name[kNameUnits] = {};
  bool m_flag = false;
};
