/*
 * Exercises a whole breeding session against a real save: parents go in, candidate children come
 * out, skills are chosen, and the birth replaces the parents by the child. The session object
 * expects an order of calls, with both parents first, then CreateChildParam, CreateSkillList, the
 * skill selections and finally GetChildUID. The tests read the outcome from the global save and
 * not just from the session, since parents, party, standby and records have to agree afterwards.
 * Further tests cover the book that is made from the skills left behind, its kind, its values and
 * the skills it offers. Sample kinds such as A1 and E1 come from the shared kind tables.
 */
#include "Corvane/Coupling/MenuCouplingBornChildList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "../../GameData/SaveFolder.h"
#include "CouplingFixture.h"
#include "GameData/BackupOperator.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/Feat.h"
#include "GameData/MnsPrm.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynRnd.h"
#include "Math/Random.h"

using namespace kinds;

namespace {

class BreedingSessionTest : public CouplingTest {
protected:
  // Adds a monster to the save and overwrites the values that the tests calculate with. The given
  // skills fill the slots from 0 on, so the list must not be longer than the record's skill array;
  // later slots keep what the game gave them.
  unsigned keep(int kind, int level, int skillPoint, std::initializer_list<MONSTER_SKILL> skills = {}) {
    const unsigned uid = SynGame_AddMonster(kind, 0);
    MONSTER_INFO* m = SynGame_GetMonsterInfo(uid);
    m->prm.level = static_cast<uint8_t>(level);
    m->prm.skill_point = static_cast<int16_t>(skillPoint);
    m->prm.hpmax = m->prm.hp = 100;
    int slot = 0;
    for (const MONSTER_SKILL& s : skills) m->skill[slot++] = s;
    return uid;
  }

  // Reads every candidate slot, the unused ones included, so the expected lists also pin the zeros
  // behind the last child.
  static std::vector<int> candidateKinds(const MenuCouplingBornChildList& list) {
    std::vector<int> out;
    for (int i = 0; i < MenuCouplingBornChildList::kCandNum; ++i) out.push_back(list.GetChildKind(i).kind);
    return out;
  }

  // Checks what the save must keep after any birth or load: used records packed at the front, uids
  // rising without repeats, a monster count that matches, and party and standby slots that name
  // existing monsters.
  static void expectSaveConsistent() {
    unsigned last = 0;
    int used = 0;
    bool freeSeen = false;
    for (int i = 0; i < SAVEDATA::kMonsterCount; ++i) {
      const unsigned uid = SynGame_GetAllMonsterInfo()[i].uid;
      if (uid == 0) {
        freeSeen = true;
        continue;
      }
      // Once a free record has been seen, each later one must be free too; a gap would mean that a
      // removal did not close up the records.
      ASSERT_FALSE(freeSeen) << "used record " << i << " after a free one";
      ASSERT_GT(uid, last);
      last = uid;
      ++used;
    }
    EXPECT_EQ(used, SynGame_GetMonsterNum());
    for (int slot = 0; slot < 4; ++slot) {
      const unsigned p = SynGame_GetPartyMonsterUid(slot);
      const unsigned s = SynGame_GetStandbyMonsterUid(slot);
      // Uid 0 marks an empty slot and has no record to look up.
      if (p != 0) {
        EXPECT_NE(SynGame_GetMonsterInfo(p), nullptr) << "party " << slot;
      }
      if (s != 0) {
        EXPECT_NE(SynGame_GetMonsterInfo(s), nullptr) << "standby " << slot;
      }
    }
  }
};

TEST_F(BreedingSessionTest, CandidatesAreDistinctPackedAndHonourTheExcludeFlag) {
  MenuCouplingBornChildList list;
  list.SetFatherUID(keep(A1, 10, 0));
  list.SetMotherUID(keep(E1, 10, 0));
  // The parents' own kinds come first, father before mother, followed by the kinds that the pair
  // makes together. Free slots read 0.
  EXPECT_EQ(candidateKinds(list), (std::vector<int>{A1, E1, A2, E2, 0, 0, 0, 0, 0, 0}));

  MenuCouplingBornChildList search;
  // Set ahead of the parents, so the candidates read after the second setter already honour it. A1
  // and E1 drop out and the rest moves up to index 0.
  search.SetExcludeParentKinds(true);
  search.SetFatherUID(list.GetFatherUID());
  search.SetMotherUID(list.GetMotherUID());
  EXPECT_EQ(candidateKinds(search), (std::vector<int>{A2, E2, 0, 0, 0, 0, 0, 0, 0, 0}));

  // A pair with a kind-and-family child in five variants shows it once.
  MenuCouplingBornChildList many;
  many.SetFatherUID(keep(A2, 10, 0));
  many.SetMotherUID(keep(E1, 10, 0));
  EXPECT_EQ(candidateKinds(many), (std::vector<int>{A2, E1, A3, E2, 0, 0, 0, 0, 0, 0}));

  // Taking one parent away empties all ten candidates but leaves the other parent in place.
  many.SetFatherUID(0);
  EXPECT_EQ(candidateKinds(many), std::vector<int>(10, 0));
  EXPECT_EQ(many.GetMotherMonsInfo()->kind, E1);
  // Ten candidates have indices 0 to 9, so 10 is the first one refused.
  EXPECT_THROW(many.GetChildKind(10), std::out_of_range);

  // The same kind at two steps is two children.
  SynGame_SetEvtBitFlg(1250, 1);
  MenuCouplingBornChildList steps;
  // The two parents share kind A1 and differ in step alone, 1 against 0. The candidates then list
  // A1 twice, the father's step first, which a comparison by kind alone would merge into one.
  const unsigned neo = keep(A1, 10, 0);
  SynGame_GetMonsterInfo(neo)->step = 1;
  steps.SetFatherUID(neo);
  steps.SetMotherUID(keep(A1, 10, 0));
  EXPECT_EQ(candidateKinds(steps), (std::vector<int>{A1, A1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(steps.GetChildKind(0).step, 1);
  EXPECT_EQ(steps.GetChildKind(1).step, 0);
}

// The child's kind carries traits of its own: trait 87 in its first slot.
class BreedingSessionTraitsTest : public BreedingSessionTest {
protected:
  // Starts from the common rows and changes A2 alone, so the candidates stay those of the other
  // tests.
  void writeKinds() override {
    std::map<int, romgen::EnmyKindRow> rows = kindRows();
    rows[A2].feat = {87, 0, 0, 0, 0, 0, 0, 0};
    writeKindRows(rows);
  }
};

TEST_F(BreedingSessionTraitsTest, BreedingReplacesTheParentsByTheChildWithItsChosenSkills) {
  // These two stay behind in the party, which lets the test see that breeding takes out the
  // parents and nobody else.
  keep(B1, 5, 0);
  keep(B1, 5, 0);
  const unsigned other = SynGame_GetAllMonsterInfo()[0].uid;
  SynGame_AddParty(other);
  SynGame_AddParty(SynGame_GetAllMonsterInfo()[1].uid);
  // Skill 5 is held by both parents and 6 and 7 by one each, which covers the joint value as well
  // as the halved leftovers.
  const unsigned father = keep(A1, 12, 7, {{5, 30}, {6, 10}});
  const unsigned mother = keep(E1, 14, 8, {{5, 25}, {7, 4}});
  SynGame_AddParty(father);
  SynGame_AddStandby(mother);
  // One parent stands in the party and the other in standby, so the birth has to clear both
  // places.
  ASSERT_EQ(SynGame_GetPartyMonsterUid(2), father);
  ASSERT_EQ(SynGame_GetStandbyMonsterUid(0), mother);

  MenuCouplingBornChildList list;
  list.SetFatherUID(father);
  list.SetMotherUID(mother);
  ASSERT_EQ(list.GetChildKind(2).kind, A2);
  // The child's record comes first, then the skill list for the same candidate; the selection
  // below refers to entries of that list.
  list.CreateChildParam(2);
  // Four entries for five skills: the child's own skill 1, then 5, 6 and 7, with skill 5 of both
  // parents merged into one.
  ASSERT_EQ(list.CreateSkillList(2), 4);
  MONSTER_SKILL** skills = list.GetSkillList();
  ASSERT_EQ(skills[1]->id, 5);
  // Selection slot 0 takes list entry 1, which is skill 5.
  list.SetSelectSkillIndex(0, 1);

  // The argument is not the sex value itself: 1 gives a child of sex 0, and 2 gives sex 1 in the
  // skill point test.
  const unsigned child = list.GetChildUID(1);
  ASSERT_NE(child, 0u);
  EXPECT_EQ(SynGame_GetMonsterInfo(father), nullptr);
  EXPECT_EQ(SynGame_GetMonsterInfo(mother), nullptr);
  // Four monsters were placed and the two parents are gone. The child is not put into the party in
  // their stead.
  EXPECT_EQ(SynGame_GetPartyMonsterNum(), 2);
  EXPECT_EQ(SynGame_GetStandbyMonsterNum(), 0);
  const MONSTER_INFO* born = SynGame_GetMonsterInfo(child);
  ASSERT_NE(born, nullptr);
  EXPECT_EQ(born->kind, A2);
  EXPECT_EQ(born->sex, 0);
  EXPECT_EQ(born->skill[0].id, 5);
  // Both parents' points are added and halved, rounding down: (30 + 25) / 2 = 27.
  EXPECT_EQ(born->skill[0].value, 27);
  EXPECT_EQ(born->skill[1].id, 0);
  EXPECT_EQ(born->family.kind_papa, A1);
  EXPECT_EQ(born->family.kind_mama, E1);
  EXPECT_EQ(born->family.level_papa, 12);
  // (7 + 8) / 2, then the points of the skills left behind: 0 + 5 + 2.
  EXPECT_EQ(born->prm.skill_point, 7 + 7);
  // The pointer fetched before the birth now shows the shortened list: skill 5 went to the child,
  // so 6 and 7 moved up and a zero entry closes the list.
  EXPECT_EQ(skills[0]->id, 1);
  EXPECT_EQ(skills[1]->id, 6);
  EXPECT_EQ(skills[2]->id, 7);
  EXPECT_EQ(skills[3]->id, 0);
  // The selection is cleared with the birth, as its indices referred to the longer list.
  EXPECT_EQ(list.GetSelectSkillIndex(0), MenuCouplingBornChildList::kNoSelect);
  EXPECT_EQ(SynGame_GetGuideBitFlg(35), 1);
  EXPECT_EQ(SynGame_GetGuideBitFlg(36), 1);
  expectSaveConsistent();

  // Its traits: those of its kind, recorded as found; the parents' plain kinds add none.
  EXPECT_EQ(born->optional_feat.oldFeat, 0);
  EXPECT_EQ(born->optional_feat.newFeat, 0);
  EXPECT_EQ(born->optional_feat.demeritFeat[0], 0);
  FEAT traits = {};
  // The trait count is taken from the low 16 bits of the result, and only that many ids are
  // searched.
  const int n = Feat_SetMasterFeature(born->kind, born->step, born->couple_plus, &born->optional_feat,
                                      &born->prm.equip_info, born, &traits) & 0xFFFF;
  ASSERT_GE(n, 1);
  EXPECT_NE(std::find(traits.id, traits.id + n, 87), traits.id + n);
  EXPECT_EQ(SynGame_GetFeatFoundRecord(87), 1);

  // The save written afterwards passes the file check and loads back to the same child.
  SaveFolder folder;
  RoomyDevice disk;
  // A copy, because born points into the save that is wiped next.
  const MONSTER_INFO child_record = *born;
  ASSERT_EQ(BackupOperator(disk).BackupSaveData(), 0);
  // Wiped so that the checks below can pass only on data that really came back from the file.
  std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  BackupOperator loader(disk);
  ASSERT_EQ(loader.LoadSaveData(), 0);
  EXPECT_TRUE(loader.IsInnerDataValid());
  const MONSTER_INFO* loaded = SynGame_GetMonsterInfo(child);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(std::memcmp(loaded, &child_record, sizeof(MONSTER_INFO)), 0);
  EXPECT_EQ(SynGame_GetMonsterInfo(father), nullptr);
  expectSaveConsistent();
}

// The parents' average is 990 and the skills left behind add 200 / 2 each, so at least 1190 points
// would be due; the record stops at 999. Nothing was selected, so the child has no skill in its
// first slot.
TEST_F(BreedingSessionTest, LeftoverSkillPointsStopAtNineHundredNinetyNine) {
  MenuCouplingBornChildList list;
  list.SetFatherUID(keep(A1, 10, 990, {{5, 200}}));
  list.SetMotherUID(keep(E1, 10, 990, {{6, 200}}));
  list.CreateChildParam(0);
  list.CreateSkillList(0);
  const unsigned child = list.GetChildUID(2);
  ASSERT_NE(child, 0u);
  EXPECT_EQ(SynGame_GetMonsterInfo(child)->prm.skill_point, 999);
  EXPECT_EQ(SynGame_GetMonsterInfo(child)->sex, 1);
  EXPECT_EQ(SynGame_GetMonsterInfo(child)->skill[0].id, 0);
}

// A custom child keeps the name of its custom parent, whichever side it stood on; others are unnamed.
TEST_F(BreedingSessionTest, CustomChildKeepsItsCustomParentsName) {
  const struct {
    int father, mother;
    const char* name;
  } cases[] = {{Custom, A1, "Mako"}, {A1, Custom, "Mako"}, {A1, E1, ""}};
  for (const auto& c : cases) {
    const unsigned father = keep(c.father, 10, 0);
    const unsigned mother = keep(c.mother, 10, 0);
    // Both parents get a name, so the unnamed child of A1 and E1 shows that a plain parent's name
    // is not passed on.
    for (unsigned uid : {father, mother}) {
      const bool custom = SynGame_GetMonsterInfo(uid)->kind == Custom;
      // The setter copies a whole name field.
      unsigned char name[sizeof(MONSTER_INFO::name)] = {};
      std::strcpy(reinterpret_cast<char*>(name), custom ? "Mako" : "Pip");
      SynGame_SetMonsterName(uid, name);
    }
    MenuCouplingBornChildList list;
    list.SetFatherUID(father);
    list.SetMotherUID(mother);
    // No skill list is built in this test; the birth goes through without one.
    list.CreateChildParam(0);
    const unsigned child = list.GetChildUID(1);
    ASSERT_NE(child, 0u) << c.father << "+" << c.mother;
    EXPECT_STREQ(reinterpret_cast<const char*>(SynGame_GetMonsterInfo(child)->name), c.name)
        << c.father << "+" << c.mother;
  }
}

// A birth that fails must fail as a whole: result 0, each byte of the save as before and the
// random seed untouched.
TEST_F(BreedingSessionTest, BreedingThatCannotAddTheChildLeavesTheSaveUnchanged) {
  // Fills every record. The parents used below are not in the save, so taking them away frees no
  // place for the child.
  for (int i = 0; i < SAVEDATA::kMonsterCount; ++i) keep(B1, 10, 0);
  MONSTER_INFO outsiderA = monster(A1);
  MONSTER_INFO outsiderB = monster(E1);
  outsiderA.uid = 5000;
  outsiderB.uid = 5001;
  MenuCouplingBornChildList list;
  EXPECT_EQ(list.GetChildUID(0), 0u);  // no child chosen yet
  list.SetFatherInfo(&outsiderA, outsiderA.uid);
  list.SetMotherInfo(&outsiderB, outsiderB.uid);
  // Parents given as records need this call before a candidate can be picked, unlike those set by
  // uid in the other tests.
  list.UpdateShopCplChildCand();
  list.CreateChildParam(0);
  list.CreateSkillList(0);
  std::vector<unsigned char> before(sizeof(SAVEDATA));
  std::memcpy(before.data(), SynGame_GetSaveData(), before.size());
  // Compared after the failed birth, so that a refused attempt does not shift later random draws.
  const unsigned seed = SynRnd_GetRandSeed();
  EXPECT_EQ(list.GetChildUID(0), 0u);
  EXPECT_EQ(std::memcmp(before.data(), SynGame_GetSaveData(), before.size()), 0);
  EXPECT_EQ(SynRnd_GetRandSeed(), seed);
}

TEST_F(BreedingSessionTest, DemonBookKindFollowsTheLeftoverSkills) {
  MenuCouplingBornChildList list;
  list.SetFatherUID(keep(A1, 10, 0, {{5, 20}, {6, 20}}));
  list.SetMotherUID(keep(E1, 10, 0, {{7, 20}, {8, 100}}));
  list.CreateChildParam(0);
  list.CreateSkillList(0);
  // 10, 10, 10, 50 after halving: four skills above 9 points, 80 in all.
  EXPECT_EQ(list.GetBornDemonBookKind(), 642);
  EXPECT_EQ(list.RemainingSkillNum(), 4);

  // A skill left with 9 points is not counted.
  MenuCouplingBornChildList nine;
  // 18 / 2 = 9 is not above 9, so three of the four skills are counted.
  nine.SetFatherUID(keep(A1, 10, 0, {{5, 18}, {6, 20}}));
  nine.SetMotherUID(keep(E1, 10, 0, {{7, 20}, {8, 100}}));
  nine.CreateChildParam(0);
  nine.CreateSkillList(0);
  EXPECT_EQ(nine.RemainingSkillNum(), 3);
}

// The halved points decide the book: the count of skills above 9 points and the sum of all.
TEST_F(BreedingSessionTest, DemonBookKindAtItsCountAndSumThresholds) {
  struct Case {
    std::initializer_list<MONSTER_SKILL> father;
    std::initializer_list<MONSTER_SKILL> mother;
    int kind;
    const char* why;
  };
  // The cases come in pairs around each sum limit. Three counted skills give 641 below 150 points
  // and 855 from 150 on; four give 642 and 856 around 200; five give 643 and 857 around 250. Two
  // counted skills give no book, however many points they bring.
  const Case cases[] = {
      {{{5, 200}, {6, 200}}, {}, 0, "two skills above 9"},
      {{{5, 100}, {6, 100}}, {{7, 98}}, 641, "three, 149"},
      {{{5, 100}, {6, 100}}, {{7, 100}}, 855, "three, 150"},
      {{{5, 100}, {6, 100}, {9, 18}}, {{7, 80}}, 641, "a skill of 9 points does not count, its points do: 149"},
      {{{5, 100}, {6, 100}, {9, 20}}, {{7, 80}}, 642, "a skill of 10 points counts: four, 150"},
      {{{5, 100}, {6, 100}}, {{7, 100}, {8, 98}}, 642, "four, 199"},
      {{{5, 100}, {6, 100}}, {{7, 100}, {8, 100}}, 856, "four, 200"},
      {{{5, 100}, {6, 100}, {9, 100}}, {{7, 100}, {8, 98}}, 643, "five, 249"},
      {{{5, 100}, {6, 100}, {9, 100}}, {{7, 100}, {8, 100}}, 857, "five, 250"},
  };
  // Each case gets new parents and a new session. The book kind is asked before any birth, so the
  // whole skill list counts as left over.
  for (const Case& c : cases) {
    MenuCouplingBornChildList list;
    list.SetFatherUID(keep(A1, 10, 0, c.father));
    list.SetMotherUID(keep(E1, 10, 0, c.mother));
    list.CreateChildParam(0);
    list.CreateSkillList(0);
    EXPECT_EQ(list.GetBornDemonBookKind(), c.kind) << c.why;
  }
}

// The draw has to stop when there is nothing to pick from instead of trying again for ever; it
// leaves the list without a drawn skill.
TEST_F(BreedingSessionTest, RandomSkillDrawEndsWhenNoSkillIsLeftToDraw) {
  MenuCouplingBornChildList list;
  list.SetFatherUID(keep(A1, 10, 0));
  list.SetMotherUID(keep(E1, 10, 0));
  MONSTER_INFO child = monster(A2);
  list.SetDemonBookSkill(855, &child);  // no skill table: nothing is eligible
  EXPECT_FALSE(list.IsDemonBookSkill(0));
  EXPECT_EQ(list.GetSkillList()[1]->id, 0);
}

// The chosen skills fill the child's slots in the order of the selection slots, an empty
// selection slot leaving no gap.
TEST_F(BreedingSessionTest, ChosenSkillsFillTheChildsSlotsInSelectionOrder) {
  MenuCouplingBornChildList list;
  list.SetFatherUID(keep(A1, 10, 0, {{5, 40}, {6, 40}}));
  list.SetMotherUID(keep(E1, 10, 0, {{7, 40}}));
  list.CreateChildParam(0);
  ASSERT_GE(list.CreateSkillList(0), 3);
  MONSTER_SKILL** skills = list.GetSkillList();
  // The ids are read before the birth, because the birth rewrites the list these pointers lead to.
  const int second = skills[2]->id;
  const int first = skills[1]->id;
  ASSERT_NE(first, second);
  // Selection slot 0 points to entry 2 and slot 2 to entry 1, while slot 1 stays empty. The child
  // therefore gets the skill of entry 2, then that of entry 1, with no hole between them.
  list.SetSelectSkillIndex(0, 2);
  list.SetSelectSkillIndex(2, 1);
  const unsigned uid = list.GetChildUID(1);
  ASSERT_NE(uid, 0u);
  const MONSTER_INFO* born = SynGame_GetMonsterInfo(uid);
  EXPECT_EQ(born->skill[0].id, second);
  EXPECT_EQ(born->skill[1].id, first);
  EXPECT_EQ(born->skill[2].id, 0);
}

// Values the child record held from before a change of its traits are lowered to what the born
// monster may have; one below its maximum stays, and it starts with full HP and MP.
TEST_F(BreedingSessionTest, BornMonsterIsHeldToItsMaximaAndStartsFull) {
  // The kept parents' drawn values move the maxima; this seed leaves them above 0.
  SynRnd_SetRandSeed(7);
  MenuCouplingBornChildList list;
  list.SetFatherUID(keep(A1, 10, 0));
  list.SetMotherUID(keep(E1, 10, 0));
  // The returned record is the session's own, so what is written here is what the birth starts
  // from.
  MONSTER_INFO* c = list.CreateChildParam(0);
  ASSERT_NE(c, nullptr);
  // 30000 lies above each of the five maxima, as checked below, so these values have to be
  // lowered.
  c->prm.hpmax = c->prm.attack = c->prm.defense = c->prm.quick = c->prm.wise = 30000;
  // Below its maximum, so it must survive unchanged; a birth that simply set every value to its
  // maximum would fail here.
  c->prm.mpmax = 3;
  c->prm.hp = 7;
  c->prm.mp = 7;
  const unsigned uid = list.GetChildUID(1);
  ASSERT_NE(uid, 0u);
  const MONSTER_INFO* born = SynGame_GetMonsterInfo(uid);
  const struct {
    int value;
    uint32_t max;
    const char* what;
  } held[] = {{born->prm.hpmax, EnmyKind_GetHpMaxByMonsterInfo(born), "hpmax"},
              {born->prm.attack, EnmyKind_GetKougekiMaxByMonsterInfo(born), "attack"},
              {born->prm.defense, EnmyKind_GetSyubiMaxByMonsterInfo(born), "defense"},
              {born->prm.quick, EnmyKind_GetSubayasaMaxByMonsterInfo(born), "quick"},
              {born->prm.wise, EnmyKind_GetKashikosaMaxByMonsterInfo(born), "wise"}};
  // With a maximum of 0 the comparison below would say little about the lowering.
  EXPECT_GT(born->prm.hpmax, 0);
  for (const auto& h : held) {
    // Proves that the value was really cut and did not merely happen to equal its maximum.
    EXPECT_LT(static_cast<int>(h.max), 30000) << h.what;
    EXPECT_EQ(h.value, static_cast<int>(h.max)) << h.what;
  }
  EXPECT_GT(EnmyKind_GetMpMaxByMonsterInfo(born), 3u);
  EXPECT_EQ(born->prm.mpmax, 3);
  FEAT traits = {};
  // Full HP and MP depend on the traits as well as on the stored maxima, so the traits are
  // collected first and passed to both calculations.
  Feat_SetMasterFeature(born->kind, born->step, born->couple_plus, &born->optional_feat, &born->prm.equip_info, born,
                        &traits);
  EXPECT_GT(born->prm.hp, 7);
  EXPECT_EQ(born->prm.hp, MnsPrm_GetHpMax(&born->prm, &traits));
  EXPECT_EQ(born->prm.mp, MnsPrm_GetMpMax(&born->prm, &traits));
}

// A golden book child: its six values are three of 100 and three of -100 in a drawn order, its
// first skill is its species skill, and the born child's skills are not offered again except that one.
TEST_F(BreedingSessionTest, GoldenDemonBookChildShufflesItsValuesAndKeepsItsSpeciesSkill) {
  // The row for 855 has to be written before the book is made, as it supplies the species skill 9
  // that the book must carry.
  std::map<int, romgen::EnmyKindRow> rows = kindRows();
  rows[855] = row(3, 8, 0);
  rows[855].skill = 9;
  writeKindRows(rows);
  MenuCouplingBornChildList list;
  list.SetFatherUID(keep(A1, 10, 0, {{5, 100}, {6, 100}}));
  list.SetMotherUID(keep(E1, 10, 0, {{7, 100}}));
  list.CreateChildParam(0);
  list.CreateSkillList(0);
  // Three skills of 100 / 2 = 50 points make 150, just enough for this kind.
  ASSERT_EQ(list.GetBornDemonBookKind(), 855);
  // This child is passed in directly and never born into the save. It holds skill 9, which the
  // book brings itself, and skill 5, which came from the father.
  MONSTER_INFO child = monster(A2);
  child.skill[0] = {9, 0};
  child.skill[1] = {5, 50};
  list.CreateDemonBook(&child);
  const MONSTER_INFO* book = list.GetDemonBookInfo();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->kind, 855);
  EXPECT_EQ(book->skill[0].id, 9);
  // Sorted, because the order is random and just the three and three split is certain.
  std::vector<int> values(book->individual_param.param, book->individual_param.param + 6);
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<int>{-100, -100, -100, 100, 100, 100}));
  std::vector<int> offered;
  // Ends at a null pointer or at an entry with id 0, whichever comes first. Skill 5 must be
  // missing, as the child already has it, while 9 stays on offer in spite of that.
  for (MONSTER_SKILL** s = list.GetSkillList(); *s != nullptr && (*s)->id != 0; ++s) offered.push_back((*s)->id);
  EXPECT_NE(std::find(offered.begin(), offered.end(), 9), offered.end());
  EXPECT_EQ(std::find(offered.begin(), offered.end(), 5), offered.end());
  EXPECT_NE(std::find(offered.begin(), offered.end(), 6), offered.end());
  EXPECT_NE(std::find(offered.begin(), offered.end(), 7), offered.end());

  // The order is drawn: over a few seeds of the game-wide engine some book leaves the plain order.
  const std::vector<int> plain = {100, 100, 100, -100, -100, -100};
  int shuffled = 0;
  for (unsigned seed = 1; seed <= 4; ++seed) {
    // Seeding the engine before each round makes the four draws repeatable.
    Vop::Random::Corvane::engine().seed(seed);
    MenuCouplingBornChildList again;
    again.SetFatherUID(keep(A1, 10, 0, {{5, 100}, {6, 100}}));
    again.SetMotherUID(keep(E1, 10, 0, {{7, 100}}));
    again.CreateChildParam(0);
    again.CreateSkillList(0);
    again.CreateDemonBook(&child);
    ASSERT_NE(again.GetDemonBookInfo(), nullptr);
    const int8_t* p = again.GetDemonBookInfo()->individual_param.param;
    if (std::vector<int>(p, p + 6) != plain) ++shuffled;
  }
  // One deviation is enough. Three of 100 and three of -100 can stand in 20 different orders, so a
  // single fair draw may well land on the plain one.
  EXPECT_GT(shuffled, 0);
}

}  // namespace
