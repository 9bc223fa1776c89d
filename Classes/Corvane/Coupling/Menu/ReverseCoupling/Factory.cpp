/*
 * Builds the data behind reverse breeding: kind samples, the recipes worth showing and the ways to
 * reach a recipe's child with kept monsters. The constructor makes the samples once, and both
 * builders hand out pointers to them, so the factory must outlive its results. Recipes come from
 * the four-grandparent table, filtered by what the player knows. For child trees the four
 * grandparents are split into a father pair and a mother pair, kept monsters are matched to each
 * split by their own parents, grouped by kind and combined, and last the sides are adjusted so
 * that a pair of two sexes remains possible.
 */
#include "Corvane/Coupling/Menu/ReverseCoupling/Factory.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

#include "Corvane/Coupling/CplTbl.h"
#include "Corvane/Coupling/Menu/Coupling/MonsterInfo.h"
#include "Corvane/Field/Menu/Library/Helper.h"
#include "GameData/EnmyKind.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace ReverseCoupling {

namespace {

constexpr int kKindNum = CouplingTbl::kKindNum;

// Uses the low 13 bits of the field. 0 stands for no number, and also for a kind without a table
// row.
int libraryNo(int kind) {
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  return row != nullptr ? (row->library_no & 0x1FFF) : 0;
}

// Sex 2 passes both this test and canMother(), so one monster can be a candidate on both sides.
bool canFather(const MONSTER_INFO& m) { return m.sex == 0 || m.sex == 2; }
bool canMother(const MONSTER_INFO& m) { return m.sex == 1 || m.sex == 2; }

// Whether the monster's own parents were of the two kinds, in either order.
bool bornOf(const MONSTER_INFO& m, const MONSTER_INFO* a, const MONSTER_INFO* b) {
  // For kinds 5 and 9, parents (5, 9) and (9, 5) both match. When a and b are the same kind, both
  // parents must be of it.
  const int16_t p = m.family.kind_papa;
  const int16_t q = m.family.kind_mama;
  return (p == a->kind && q == b->kind) || (p == b->kind && q == a->kind);
}

using Pair = std::array<const MONSTER_INFO*, 2>;
using Split = std::array<Pair, 2>;  // father pair, mother pair

// Kind order: the samples are one per kind, so this orders and merges splits exactly as the
// samples themselves would, and the same way on every run.
bool splitLess(const Split& x, const Split& y) {
  // Compares position by position, the father pair before the mother pair; the first difference
  // decides.
  for (int s = 0; s < 2; ++s) {
    for (int i = 0; i < 2; ++i) {
      if (x[s][i]->kind != y[s][i]->kind) return x[s][i]->kind < y[s][i]->kind;
    }
  }
  return false;
}

// Ascending kind, the highest level first within one kind.
void orderCandidates(std::vector<const MONSTER_INFO*>& list) {
  // Kind 7 at level 10, kind 3 at level 5 and kind 7 at level 40 become 3/5, 7/40, 7/10. Equal
  // kind and level keep their incoming order. The front of each kind is later the monster shown.
  std::stable_sort(list.begin(), list.end(), [](const MONSTER_INFO* a, const MONSTER_INFO* b) {
    if (a->kind != b->kind) return a->kind < b->kind;
    return a->prm.level > b->prm.level;
  });
}

// Runs of one kind; an empty list is one empty group.
std::vector<std::vector<const MONSTER_INFO*>> groupsOf(const std::vector<const MONSTER_INFO*>& list) {
  std::vector<std::vector<const MONSTER_INFO*>> groups;
  for (const MONSTER_INFO* m : list) {
    // Looks only at the last group, so the list must already be sorted by kind; otherwise one kind
    // would end up in several groups.
    if (groups.empty() || groups.back().front()->kind != m->kind) groups.emplace_back();
    groups.back().push_back(m);
  }
  // The empty group keeps the loops in makeChildTrees() running once for a side without
  // candidates, so the other side still gives trees.
  if (groups.empty()) groups.emplace_back();
  return groups;
}

// all_of is true for an empty list; the null check keeps an empty side from counting as all sex 2.
bool allBoth(const MONSTER_INFO* shown, const std::vector<const MONSTER_INFO*>& list) {
  return shown != nullptr && std::all_of(list.begin(), list.end(), [](const MONSTER_INFO* m) { return m->sex == 2; });
}

// Drops the sex-2 monsters of a side; the shown monster becomes the first left.
void dropBoth(const MONSTER_INFO*& shown, std::vector<const MONSTER_INFO*>& list) {
  // remove_if keeps the order of the rest, so the new front is still the highest level. Both
  // arguments are references: the caller's tree changes.
  list.erase(std::remove_if(list.begin(), list.end(), [](const MONSTER_INFO* m) { return m->sex == 2; }), list.end());
  shown = list.empty() ? nullptr : list.front();
}

class FactoryImpl final : public Factory {
public:
  FactoryImpl() {
    m_samples.max_load_factor(1.0f);
    for (int kind = 0; kind < kKindNum; ++kind) {
      // Kinds without a library number get no sample, which is how sample() comes to return null
      // for them.
      if (libraryNo(kind) == 0) continue;
      m_samples.emplace(static_cast<int16_t>(kind), Coupling::MonsterInfo::makeMonsterInfo(static_cast<short>(kind)));
    }
  }

  std::vector<COUPLING_INFO> makeCouplingInfos() override {
    // Worked out on each call, so the result follows what the library shows at that moment.
    std::array<bool, kKindNum> known{};
    for (const auto& [kind, sample] : m_samples) {
      known[static_cast<size_t>(kind)] = !Corvane::Field::Menu::Library::Helper::isQuestionIcon(kind);
    }
    // Grouped by child kind, rows of one child in table order.
    std::vector<std::pair<int16_t, COUPLING_INFO>> rows;
    const int last = m_tables.Get4GTblNum();
    for (int n = 0; n < last; ++n) {
      const CouplingTbl::Couple4GTbl* row = m_tables.Get4GTbl(n);
      // Ends the whole scan, not just this row: a missing row or a child of -1 closes the table.
      if (row == nullptr || row->child == -1) break;
      COUPLING_INFO info;
      info.child = sample(row->child);
      int count = 0;
      bool complete = info.child != nullptr;
      for (int g = 0; g < 4; ++g) {
        const int kind = row->grand[g];
        info.grand_sires[g] = sample(kind);
        // A non-null sample also proves that the kind is within range, which makes the index into
        // known valid.
        if (info.grand_sires[g] == nullptr) complete = false;
        else if (known[static_cast<size_t>(kind)]) ++count;
      }
      // A row naming a kind without an encyclopedia number has nothing to show for it.
      if (!complete || count == 0) continue;
      // Counts places, not different kinds: three known of four gives a recipe with all_known
      // false, none known drops the row.
      info.all_known = count == 4;
      rows.emplace_back(row->child, info);
    }
    // Must be stable to keep the table order within one child kind.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<COUPLING_INFO> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.push_back(r.second);
    return out;
  }

  std::vector<CHILD_TREE> makeChildTrees(const MONSTER_INFO* child, const MONSTER_INFO* const (&g)[4]) override {
    std::vector<CHILD_TREE> trees;
    // With a null child or grandparent there is nothing to match, and bornOf() reads the
    // grandparents unchecked.
    if (child == nullptr || std::any_of(std::begin(g), std::end(g), [](const MONSTER_INFO* p) { return p == nullptr; })) {
      return trees;
    }
    std::vector<const MONSTER_INFO*> kept;
    for (const Coupling::MonsterInfo& m : Coupling::MonsterInfo::makeMonsterInfos()) kept.push_back(m.info());

    // Choosing two of four for the father side gives six splits; swapping the sides counts as a
    // different split, since the roles differ.
    std::vector<Split> splits = {
        Split{Pair{g[0], g[1]}, Pair{g[2], g[3]}}, Split{Pair{g[0], g[2]}, Pair{g[1], g[3]}},
        Split{Pair{g[0], g[3]}, Pair{g[1], g[2]}}, Split{Pair{g[1], g[2]}, Pair{g[0], g[3]}},
        Split{Pair{g[1], g[3]}, Pair{g[0], g[2]}}, Split{Pair{g[2], g[3]}, Pair{g[0], g[1]}},
    };
    // std::unique drops only neighbours, so equal splits must be sorted together first.
    // Grandparents A, A, B, B give six splits but three distinct ones: AA|BB, AB|AB and BB|AA.
    std::sort(splits.begin(), splits.end(), splitLess);
    splits.erase(std::unique(splits.begin(), splits.end(),
                             [](const Split& a, const Split& b) { return !splitLess(a, b) && !splitLess(b, a); }),
                 splits.end());

    for (const Split& split : splits) {
      if (trees.size() >= kTreeLimit) break;
      std::vector<const MONSTER_INFO*> fathers;
      std::vector<const MONSTER_INFO*> mothers;
      for (const MONSTER_INFO* m : kept) {
        if (canFather(*m) && bornOf(*m, split[0][0], split[0][1])) fathers.push_back(m);
        if (canMother(*m) && bornOf(*m, split[1][0], split[1][1])) mothers.push_back(m);
      }
      // One empty side is allowed and gives trees with a null parent there; two empty sides give
      // no tree.
      if (fathers.empty() && mothers.empty()) continue;
      orderCandidates(fathers);
      orderCandidates(mothers);
      const auto fatherGroups = groupsOf(fathers);
      const auto motherGroups = groupsOf(mothers);
      // One tree per pair of kind groups: fathers of two kinds and mothers of three give six
      // trees.
      for (const auto& fg : fatherGroups) {
        for (const auto& mg : motherGroups) {
          if (trees.size() >= kTreeLimit) break;
          CHILD_TREE t;
          t.child = child;
          // The front of the group is its highest level, and the whole group goes along as the
          // list to choose from.
          t.father = fg.empty() ? nullptr : fg.front();
          t.father_grand_sires[0] = split[0][0];
          t.father_grand_sires[1] = split[0][1];
          t.mother = mg.empty() ? nullptr : mg.front();
          t.mother_grand_sires[0] = split[1][0];
          t.mother_grand_sires[1] = split[1][1];
          t.father_list = fg;
          t.mother_list = mg;
          trees.push_back(std::move(t));
        }
      }
    }
    return adjustSexes(std::move(trees));
  }

  // The range is checked before the narrowing cast: 65541 would otherwise wrap to 5 and find the
  // wrong sample.
  const MONSTER_INFO* sample(int kind) const override {
    if (kind < 0 || kind >= kKindNum) return nullptr;
    const auto it = m_samples.find(static_cast<int16_t>(kind));
    return it != m_samples.end() ? it->second.get() : nullptr;
  }

private:
  // A pair needs two different sexes: a side of sex-2 monsters only cannot meet another such.
  static std::vector<CHILD_TREE> adjustSexes(std::vector<CHILD_TREE> trees) {
    std::vector<CHILD_TREE> out;
    out.reserve(trees.size());
    for (CHILD_TREE& t : trees) {
      const bool fatherBoth = allBoth(t.father, t.father_list);
      const bool motherBoth = allBoth(t.mother, t.mother_list);
      if (fatherBoth && motherBoth) {
        // Both sides are all sex 2, so the tree becomes two: this copy keeps the fathers and
        // empties the mothers, and t then does the reverse. The copy must be made before t is
        // changed.
        CHILD_TREE fatherOnly = t;
        dropBoth(fatherOnly.mother, fatherOnly.mother_list);
        out.push_back(std::move(fatherOnly));
        dropBoth(t.father, t.father_list);
      } else if (motherBoth) {
        // The mothers are all sex 2, so fathers of sex 2 could not pair with them: sexes 0, 2
        // leave just the 0. The side may end up empty, with a null father.
        dropBoth(t.father, t.father_list);
      } else if (fatherBoth) {
        dropBoth(t.mother, t.mother_list);
      }
      out.push_back(std::move(t));
    }
    return out;
  }

  CplTbl m_tables;
  // Filled only in the constructor. The samples sit behind unique_ptr, so pointers to them do not
  // depend on the map's layout.
  std::unordered_map<int16_t, std::unique_ptr<MONSTER_INFO>> m_samples;
};

}  // namespace

std::shared_ptr<Factory> Factory::create() { return std::make_shared<FactoryImpl>(); }

}  // namespace ReverseCoupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
