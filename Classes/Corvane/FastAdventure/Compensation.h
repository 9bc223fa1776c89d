#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace Corvane {
namespace FastAdventure {

// What one scenario skip grants: made by the reward calculation, shown and written to the save
// by the result list.
struct Compensation {
  struct DropItem {
    int32_t m_item_id = 0;
    int32_t m_num = 0;

    // Ids below 1 are not stored.
    void newItem(int id, int num);
    void addItem(int num) { m_num += num; }
    void changeItem(int num) { m_num = num; }
  };
  static constexpr int kDropItemMax = 8;
  // This id in a drop is gold, not an item.
  static constexpr int kGoldItem = 511;

  // Rows come straight from the enemy table's unsigned fields, so the sums saturate.
  void addExp(int64_t n) { m_exp = saturated(m_exp + n); }
  void addGold(int64_t n) { m_gold = saturated(m_gold + n); }
  // An id already listed adds to its count; else the next free entry. No entry past the eighth.
  void addDropItem(int id, int num);
  // The used entries by ascending id.
  void sortDropItem();
  // Experience and gold times the target's rate (1.0 outside 0-5), truncated.
  void subRewardByWorldRate();

  int32_t m_world = -1;
  int32_t m_exp = 0;
  int32_t m_gold = 0;
  DropItem m_drop_item[kDropItemMax];
  int32_t m_drop_item_num = 0;
  int32_t m_join_param = 0;
  int32_t m_join_kind = 0;
  int32_t m_join_sex = 0;
  int32_t m_join_uid = 0;

private:
  static int32_t saturated(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  }
};

// Steps of the reward calculation, each with its draws handed in.
using RandInt = std::function<int(int)>;

// A gathered monster of the target's maps.
struct Candidate {
  int param;      // battle enemy parameter number, 1-based
  int kind;
  int sizeClass;  // 0 small
};

// Draws members until they fill four size units (size class + 1 each), each pick over every
// candidate; a pick too big for the room left is passed over. With nothing left that fits, or
// with no candidate at all, the party stays as far as it got (possibly empty).
std::vector<Candidate> drawParty(std::vector<Candidate> candidates, const RandInt& rand);

// The temporary drop list: one entry per id, counts summed.
void addToDropList(std::vector<Compensation::DropItem>& list, int id, int num);
// Keeps the owned equipment at 100 or below: equipment entries (category 7) are cut in list
// order and emptied entries removed.
void limitEquipment(std::vector<Compensation::DropItem>& list, int ownedEquipment,
                    const std::function<int(int)>& categoryOf);
// Moves the list into the record: eight random entries of nine or more, else all in order;
// gold items go to the gold, id 0 is ignored.
void handOverDrops(std::vector<Compensation::DropItem> list, Compensation& out, const RandInt& rand);

// Which member of the drawn party joins for r in 0-99 (-1 for an empty party).
int chooseJoiningMember(const std::vector<Candidate>& party, int r);

}  // namespace FastAdventure
}  // namespace Corvane
