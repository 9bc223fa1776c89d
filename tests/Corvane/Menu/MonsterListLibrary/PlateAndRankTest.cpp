/*
 * Tests a single cell of the library grid: what its name and rank labels show, when a tap gets
 * through, and what fails before it has a monster. Each test keeps a record, puts it in a cell and
 * then changes the encounter or join record, the pause or the question mark. Most of these count
 * only after updateMonster or resetMonsterPlateInfo, so the order of calls is what many tests
 * check. Taps are judged by the uids that the touch callback collects.
 */
#include "Corvane/Menu/MonsterListLibrary/PlateAndRank.h"

#include <string>
#include <vector>

#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameLibrary.h"
#include "../MonsterListFixture.h"
#include "Script/MsgData.h"

namespace {

using Corvane::Menu::MonsterPlateInfo;
using Corvane::Menu::MonsterListLibrary::PlateAndRank;

// Kinds 1, 2 and 3 carry library numbers 7, 123 and 1234; kind 3 is of rank 9. Kind 1 has a
// giant camera type in the top bits of its number's field.
class PlateAndRankTest : public MonsterListTest {
protected:
  void SetUp() override {
    MonsterListTest::SetUp();
    romgen::EnmyKindTblWriter kinds;
    // Indexed by kind; entry 0 is a filler, as the loop starts at 1.
    const unsigned numbers[] = {0, 7, 123, 1234};
    for (int kind = 1; kind <= 3; ++kind) {
      romgen::EnmyKindRow row;
      row.rank = kind == 3 ? 9 : 3;
      row.family = 1;
      row.libraryNo = numbers[kind];
      row.giantCamera = kind == 1 ? 5 : 0;
      row.weaponTypes = 0x01;
      row.modelName = "m001";
      kinds.set(kind, row);
    }
    writeParam("EnmyKindTbl.bin", kinds.bytes());
    // The base SetUp loaded another table, which has to go before this one is read.
    EnmyKind_ReleaseEnmyKindTbl();
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  }

  // Uses setMonsterInfo for the first monster, so the cell starts without the join lock that a
  // later reset applies.
  tovix2d::RefPtr<PlateAndRank> cell(const MONSTER_INFO& m) {
    tovix2d::RefPtr<PlateAndRank> c = PlateAndRank::create(PlateAndRank::Library);
    addToScene(*c);
    c->setTouchCallback([this](Corvane::Menu::MonsterPlate& p) { m_taps.push_back(p.uid()); });
    c->setMonsterInfo(m);
    frame();
    return c;
  }

  // Whether a tap on the cell's plate area reaches the touch callback.
  bool reacts(PlateAndRank& c) {
    // Starts from an empty list, so afterwards m_taps holds the uids of this tap alone.
    m_taps.clear();
    tapNode(at(c.nodeTree(), "spr_win_plate"));
    return !m_taps.empty();
  }

  // Counts from 0, so rank r is message r - 1. A missing message gives an empty string.
  static std::string rankMessage(unsigned short n) {
    const unsigned char* text = GetMessageStartPoint(4, 5, n);
    return text != nullptr ? Corvane::Ui::Utils::mesToUtf8(text) : std::string();
  }

  std::vector<uint32_t> m_taps;
};

TEST_F(PlateAndRankTest, NumberLabelPadsToThreeDigits) {
  struct Case {
    int kind;
    const char* expected;
  };
  // Kind 1 also shows that the camera bits stay out of the number.
  const Case cases[] = {{1, "No.007"}, {2, "No.123"}, {3, "No.1234"}};
  for (const Case& c : cases) {
    auto p = cell(keep(0, 10, c.kind));
    EXPECT_EQ(text(p->nodeTree(), "lab_name"), c.expected) << "kind " << c.kind;
    // Takes the cell out of the scene before slot 0 is filled with the next kind.
    p->removeFromParent();
  }
}

TEST_F(PlateAndRankTest, OtherTypesShowTheNameAndNoRank) {
  MONSTER_INFO& m = keep(0, 10, 1);
  m.name[0] = 0x21;
  m.name[1] = 0x22;
  // With the kind encountered, an unchanged rank label can only come from the cell's type, not
  // from a missing record.
  SynGame_SetMonsterEncountRecord(1);
  auto p = PlateAndRank::create(static_cast<PlateAndRank::eType>(1));
  addToScene(*p);
  const std::string rankBefore = text(p->nodeTree(), "lab_value_level");
  p->setMonsterInfo(m);
  const std::string name = Corvane::Ui::Utils::mesToUtf8(m.name);
  // An empty name would match an empty label and prove nothing.
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(text(p->nodeTree(), "lab_name"), name);
  EXPECT_EQ(text(p->nodeTree(), "lab_value_level"), rankBefore);
}

TEST_F(PlateAndRankTest, RankShowsOnlyOnceEncountered) {
  MONSTER_INFO& m = keep(0, 10, 3);
  auto p = cell(m);
  EXPECT_EQ(text(p->nodeTree(), "lab_value_level"), Corvane::Ui::Utils::message(4, 13, 52));
  SynGame_SetMonsterEncountRecord(3);
  // The same monster is read again, which is enough to pick up the new encounter record.
  p->updateMonster();
  EXPECT_EQ(text(p->nodeTree(), "lab_value_level"), rankMessage(8)) << "rank 9 reads message 8";
  EXPECT_NE(text(p->nodeTree(), "lab_value_level"), Corvane::Ui::Utils::message(4, 13, 52));
}

TEST_F(PlateAndRankTest, UnjoinedKindIsBlockedFromTheFirstReset) {
  MONSTER_INFO& m = keep(0, 10, 1);
  auto p = cell(m);
  EXPECT_TRUE(reacts(*p)) << "a first monster shows as a plain plate";
  // The first reset looks at the join record and blocks the cell, though the same monster took
  // taps until now.
  p->resetMonsterPlateInfo(MonsterPlateInfo(m, nullptr));
  EXPECT_FALSE(reacts(*p));
  // Pause and lock are kept apart: switching the pause on and off must not open a locked cell.
  p->enablePauseTouch(true);
  p->enablePauseTouch(false);
  EXPECT_FALSE(reacts(*p)) << "clearing the pause leaves the lock";
  SynGame_SetMonsterNakamaRecord(1, 0);
  p->resetMonsterPlateInfo(MonsterPlateInfo(m, nullptr));
  EXPECT_TRUE(reacts(*p));
  // Holds the one uid from the last tap, since reacts() clears the list each time.
  EXPECT_EQ(m_taps, (std::vector<uint32_t>{10}));
}

TEST_F(PlateAndRankTest, PauseDoesNotSurviveAReset) {
  SynGame_SetMonsterNakamaRecord(1, 0);
  MONSTER_INFO& m = keep(0, 10, 1);
  auto p = cell(m);
  p->enablePauseTouch(true);
  EXPECT_FALSE(reacts(*p));
  // The pause is never switched off here; the reset alone lifts it.
  p->resetMonsterPlateInfo(MonsterPlateInfo(m, nullptr));
  EXPECT_TRUE(reacts(*p));
}

TEST_F(PlateAndRankTest, QuestionTakesEffectAtTheNextResetEvenForAJoinedKind) {
  SynGame_SetMonsterNakamaRecord(1, 0);
  MONSTER_INFO& m = keep(0, 10, 1);
  auto p = cell(m);
  int calls = 0;
  // The cell already has its monster, so the callback first runs at the reset below, hence one
  // call. It runs early enough for setQuestion to count in that same reset.
  p->setMonsterSetCallback([&](PlateAndRank& c, const MONSTER_INFO& r) {
    ++calls;
    EXPECT_EQ(r.uid, 10u);
    c.setQuestion(true);
  });
  EXPECT_TRUE(reacts(*p));
  p->resetMonsterPlateInfo(MonsterPlateInfo(m, nullptr));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(reacts(*p));
}

// A new plate shows its condition icon and no fallen grey; resetGrayscale clears the grey of a
// living monster only.
TEST_F(PlateAndRankTest, PlateShowsConditionAndClearsGreyOfTheLivingOnly) {
  MONSTER_INFO& fallen = keep(0, 10, 1);
  fallen.prm.death = 1;
  fallen.prm.field_status = 1;
  keep(1, 11, 2);
  auto p = cell(fallen);
  // The reference cast throws if the node is of another type, so the test fails here and not at a
  // later use.
  auto& plate = dynamic_cast<Corvane::Menu::MonsterPlate&>(at(p->nodeTree(), "monster_plate"));
  EXPECT_TRUE(at(plate.sizeNode(), "spr_icon_poison").isVisible());
  EXPECT_FALSE(at(plate.sizeNode(), "spr_bg_death").isVisible()) << "set without its fallen grey";
  struct Case {
    uint32_t uid;
    bool grey;
  };
  for (const Case& c : {Case{10, true}, Case{11, false}}) {
    // Grey is forced on before both cases, so the result shows what resetGrayscale did.
    plate.setVisibleDeath(true, true);
    // The uid passed in decides, not the monster in the cell: 11 is alive and clears the grey,
    // though the cell holds 10.
    p->resetGrayscale(c.uid);
    EXPECT_EQ(at(plate.sizeNode(), "spr_bg_death").isVisible(), c.grey) << "uid " << c.uid;
  }
}

TEST_F(PlateAndRankTest, TapWithoutCallbackPlaysDecideOnly) {
  auto p = PlateAndRank::create(PlateAndRank::Library);
  addToScene(*p);
  p->setMonsterInfo(keep(0, 10, 1));
  frame();
  // Forgets earlier sounds, so the list must equal exactly one decide sound.
  crikit::clearCalls();
  tapNode(at(p->nodeTree(), "spr_win_plate"));
  EXPECT_EQ(soundkit::startedIds(), (std::vector<uint32_t>{se(Corvane::Menu::Se::Decide)}));
}

TEST_F(PlateAndRankTest, UnknownUidOrNoMonsterYetIsAnError) {
  auto p = PlateAndRank::create(PlateAndRank::Library);
  // No record has uid 999. The failed call leaves the cell without a plate, which the next two
  // checks rely on.
  EXPECT_ANY_THROW(p->setMonsterInfo(999u));
  EXPECT_ANY_THROW(p->setGrayOut(true)) << "no plate before the first monster";
  EXPECT_ANY_THROW(p->enablePauseTouch(true));
}

}  // namespace
