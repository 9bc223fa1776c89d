/*
 * Holds the arithmetic of a skip's rewards: drawing the party, collecting and limiting drops,
 * scaling experience and gold, and choosing who joins. Drops are first summed per id in a
 * temporary list, then equipment is cut, and only then do they move into the record's fixed array.
 * Random draws and item categories come in as functions, so the steps here keep no state between
 * calls.
 */
#include "Corvane/FastAdventure/Compensation.h"

#include <algorithm>

#include "Corvane/FastAdventure/Rules.h"

namespace Corvane {
namespace FastAdventure {
namespace {

constexpr int kPartyUnits = 4;
constexpr int kEquipmentCategory = 7;
constexpr int kEquipmentMax = 100;

// Join weights by (small members, size class).
constexpr int kJoinWeight[5][4] = {
    {0, 50, 0, 0}, {40, 0, 60, 0}, {30, 40, 0, 0}, {25, 0, 0, 0}, {25, 0, 0, 0},
};

// Limits the value before the cast, because converting a double outside the int32_t range is
// undefined behaviour.
int32_t truncated(double v) {
  if (v >= 2147483647.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int32_t>(v);
}

}  // namespace

void Compensation::DropItem::newItem(int id, int num) {
  if (id < 1) return;
  m_item_id = id;
  m_num = num;
}

void Compensation::addDropItem(int id, int num) {
  for (int k = 0; k < m_drop_item_num; ++k) {
    if (m_drop_item[k].m_item_id == id) {
      m_drop_item[k].addItem(num);
      return;
    }
  }
  // Reached only for an id not yet listed. A full array drops the new id silently, while ids
  // already in it still grow above.
  if (m_drop_item_num < 0 || m_drop_item_num >= kDropItemMax) return;
  m_drop_item[m_drop_item_num].newItem(id, num);
  ++m_drop_item_num;
}

void Compensation::sortDropItem() {
  // The clamp keeps the sorted range inside the array whatever the count holds.
  const int n = std::clamp(m_drop_item_num, 0, kDropItemMax);
  if (n < 2) return;
  std::stable_sort(m_drop_item, m_drop_item + n,
                   [](const DropItem& a, const DropItem& b) { return a.m_item_id < b.m_item_id; });
}

void Compensation::subRewardByWorldRate() {
  const Target* t = getTarget(m_world);
  const double rate = t != nullptr ? t->rewardRate : 1.0;
  m_exp = truncated(static_cast<double>(m_exp) * rate);
  m_gold = truncated(static_cast<double>(m_gold) * rate);
}

std::vector<Candidate> drawParty(std::vector<Candidate> candidates, const RandInt& rand) {
  std::vector<Candidate> party;
  int units = 0;
  // A member uses size class + 1 units, so class 3 fills the party alone and, with three units
  // used, only class 0 still fits. Negative classes never fit.
  const auto fits = [&units](const Candidate& c) { return c.sizeClass >= 0 && units + c.sizeClass + 1 <= kPartyUnits; };
  // Every pick is drawn over all candidates; the check only keeps the draw from running on
  // when nothing can fill the room left.
  while (units < kPartyUnits && std::any_of(candidates.begin(), candidates.end(), fits)) {
    const int pick = std::clamp(rand(static_cast<int>(candidates.size())), 0, static_cast<int>(candidates.size()) - 1);
    const Candidate c = candidates[static_cast<std::size_t>(pick)];
    // A pick that does not fit uses up a draw but changes nothing. Candidates are not removed, so
    // the same one can be drawn twice.
    if (!fits(c)) continue;
    party.push_back(c);
    units += c.sizeClass + 1;
  }
  return party;
}

void addToDropList(std::vector<Compensation::DropItem>& list, int id, int num) {
  for (Compensation::DropItem& item : list) {
    if (item.m_item_id == id) {
      item.addItem(num);
      return;
    }
  }
  Compensation::DropItem item;
  item.m_item_id = id;
  item.m_num = num;
  list.push_back(item);
}

void limitEquipment(std::vector<Compensation::DropItem>& list, int ownedEquipment,
                    const std::function<int(int)>& categoryOf) {
  int owned = ownedEquipment;
  for (Compensation::DropItem& item : list) {
    if (categoryOf(item.m_item_id) != kEquipmentCategory) continue;
    // With 98 owned, entries of 5 and 3 become 2 and 0. The outer max covers an owned count
    // already above 100, which would make the room negative.
    item.m_num = std::max(0, std::min(item.m_num, kEquipmentMax - owned));
    owned += item.m_num;
  }
  list.erase(std::remove_if(list.begin(), list.end(), [](const Compensation::DropItem& i) { return i.m_num == 0; }),
             list.end());
}

void handOverDrops(std::vector<Compensation::DropItem> list, Compensation& out, const RandInt& rand) {
  const auto give = [&out](const Compensation::DropItem& item) {
    if (item.m_item_id == 0) return;
    if (item.m_item_id == Compensation::kGoldItem) {
      out.addGold(item.m_num);
    } else {
      out.addDropItem(item.m_item_id, item.m_num);
    }
  };
  if (list.size() <= static_cast<std::size_t>(Compensation::kDropItemMax)) {
    for (const Compensation::DropItem& item : list) give(item);
    return;
  }
  // Gold does not raise the item count, so the loop can take more than eight picks: nine entries
  // with one of gold may all be handed over.
  while (!list.empty() && out.m_drop_item_num <= Compensation::kDropItemMax - 1) {
    const int pick = std::clamp(rand(static_cast<int>(list.size())), 0, static_cast<int>(list.size()) - 1);
    give(list[static_cast<std::size_t>(pick)]);
    list.erase(list.begin() + pick);
  }
}

// Walks the weights like a roulette, with the last member taking whatever remains. For size
// classes 0, 0, 1 there are two small members, so the weights are 30, 30, 40: r 0-29 gives index
// 0, 30-59 gives 1 and 60-99 gives 2.
int chooseJoiningMember(const std::vector<Candidate>& party, int r) {
  if (party.empty()) return -1;
  if (party.size() == 1) return 0;
  int small = 0;
  for (const Candidate& c : party) small += c.sizeClass == 0 ? 1 : 0;
  const auto weight = [small](const Candidate& c) {
    // Four or more small members share the last row, and a size class outside the table weighs 0.
    return c.sizeClass >= 0 && c.sizeClass < 4 ? kJoinWeight[std::min(small, 4)][c.sizeClass] : 0;
  };
  int v = r + 1;
  const int last = static_cast<int>(party.size()) - 1;
  for (int k = 0; k < last; ++k) {
    const int w = weight(party[static_cast<std::size_t>(k)]);
    if (k == 0) {
      if (w != 0 && w > r) return 0;
    } else if (w != 0 && v - w <= 0) {
      return k;
    }
    v -= w;
  }
  return last;
}

}  // namespace FastAdventure
}  // namespace Corvane
