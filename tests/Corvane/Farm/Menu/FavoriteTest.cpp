/*
 * Checks how favourite party records are classified, named, shown in a list row and edited. The
 * tests write PARTYSET_RECORD entries straight into the global save data, then read them back
 * through the Favorite functions, with keep() supplying the monsters that a record's uids may
 * name. The last test takes FavoritePartySet through create, set, edits and apply, and compares
 * record bytes to see when the save data changes.
 */
#include "Corvane/Farm/Menu/Favorite.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Farm/Menu/FavoritePartySet.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SaveData.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "MenuWidgetFixture.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

namespace Favorite = Corvane::Farm::Menu::Favorite;
using Corvane::Farm::Menu::FavoritePartySet;
using Row = Corvane::Menu::TwoColumnList::Item::Basic;

class FavoriteRecordTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-favourite-", {"scenes", "fonts", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
  }
  // Undoes SetUp in reverse, so the messages are released while the base fixture is still up.
  void TearDown() override {
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }

  // Writes only uid and kind into slot i of the global monster array; i is not range checked.
  static MONSTER_INFO& keep(int i, uint32_t uid) {
    MONSTER_INFO& m = SynGame_GetAllMonsterInfo()[i];
    m.uid = uid;
    m.kind = 1;
    return m;
  }
  // Overwrites the whole record and returns a reference into the live save data, so later writes
  // through it change the record. Uids past the fourth are dropped and missing ones stay 0. The
  // index must name an existing record, because the pointer is used unchecked.
  static PARTYSET_RECORD& record(int index, const std::string& name, std::vector<uint32_t> uids) {
    PARTYSET_RECORD& r = *SynGame_GetPartySetRecord(static_cast<unsigned char>(index));
    std::memset(&r, 0, sizeof(r));
    if (name.empty()) {
      for (size_t i = 0; i < uids.size() && i < 4; ++i) r.party[i] = uids[i];
      return r;
    }
    // Each char is widened to one UTF-16 unit, which is right for ASCII names only.
    const std::vector<unsigned char> mes = Corvane::Ui::Utils::utf16toMes(std::u16string(name.begin(), name.end()));
    // A name that encodes to more than the field is cut and leaves no terminator.
    std::memcpy(r.name, mes.data(), std::min(mes.size(), sizeof(r.name)));
    for (size_t i = 0; i < uids.size() && i < 4; ++i) r.party[i] = uids[i];
    return r;
  }
};

// Empty by the name's first byte only, lacking by a uid that names no kept monster; indices
// outside 0-9 are neither.
TEST_F(FavoriteRecordTest, RecordsAreEmptyLackingOrComplete) {
  keep(0, 1);
  keep(1, 2);
  record(0, "", {1, 2});
  // The 0 between the two uids is a vacant place, not a missing monster, so this record is
  // complete.
  record(1, "Aces", {1, 0, 2});
  record(2, "Gone", {1, 77});
  struct Case {
    int index;
    bool empty;
    bool lacking;
  };
  // 255 is what -1 becomes as an unsigned char, so both forms must be turned down.
  for (const Case& c : {Case{0, true, false}, Case{1, false, false}, Case{2, false, true}, Case{-1, false, false},
                        Case{10, false, false}, Case{255, false, false}}) {
    EXPECT_EQ(Favorite::IsInvPartySet(c.index), c.empty) << c.index;
    EXPECT_EQ(Favorite::IsLackPartySet(c.index), c.lacking) << c.index;
  }
  EXPECT_EQ(Favorite::getTeamName(*SynGame_GetPartySetRecord(1)), "Aces");
  EXPECT_EQ(Favorite::getTeamName(*SynGame_GetPartySetRecord(0)), Corvane::Ui::Utils::message(4, 22, 1));
}

// A name that fills all 36 bytes has no terminator in the record; the name stops at the field.
TEST_F(FavoriteRecordTest, AFullNameIsReadWithinItsField) {
  PARTYSET_RECORD& r = record(3, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJ", {});
  // With these bits set, a read that ran from the name into the uids would find no zero there to
  // stop at.
  r.party[0] = 0xFFFFFFFFu;
  const std::string name = Favorite::getTeamName(r);
  EXPECT_LE(name.size(), 36u);
  EXPECT_EQ(name.substr(0, 4), "ABCD");
}

TEST_F(FavoriteRecordTest, ListRowShowsTheNameAndGreysALackingRecord) {
  keep(0, 1);
  record(0, "", {});
  record(1, "Aces", {1});
  record(2, "Gone", {77});
  struct Case {
    int index;
    std::string shown;
    bool grey;
  };
  for (const Case& c : {Case{0, Corvane::Ui::Utils::message(4, 22, 1), false}, Case{1, "Aces", false},
                        Case{2, "Gone", true}}) {
    std::shared_ptr<Row> row = Row::create();
    ASSERT_NE(row, nullptr);
    tovix2d::RefPtr<tovix2d::Node> holder(tovix2d::Node::create());
    holder->addChild(row->getTopNode());
    row->setup();
    ASSERT_TRUE(Favorite::SetFormationName(*row, c.index));
    EXPECT_TRUE(row->getLayout(Row::Center)->isVisible()) << c.index;
    tovix2d::Node& label = Tovix2dEx::child(*row->getLayout(Row::Center), "lab_index");
    EXPECT_EQ(static_cast<tovix2d::Label&>(label).getString(), c.shown) << c.index;
    // Any colour but white counts as grey, so the exact shade can change freely.
    EXPECT_EQ(label.getColor() != tovix2d::Color3B::WHITE, c.grey) << c.index;
  }
  std::shared_ptr<Row> row = Row::create();
  EXPECT_FALSE(Favorite::SetFormationName(*row, 10));
}

TEST_F(FavoriteRecordTest, TheWorkingCopyReachesTheRecordOnlyThroughApply) {
  keep(0, 1);
  // The old name is longer than its replacement, so bytes left over from it would show up after
  // apply.
  record(4, "Old long team name", {1});
  // A copy, not a reference, so it still holds the old bytes once apply has written.
  const PARTYSET_RECORD before = *SynGame_GetPartySetRecord(4);

  std::unique_ptr<FavoritePartySet> unset = FavoritePartySet::create();
  EXPECT_FALSE(unset->isValid());
  unset->setPartyUid(0, 9);
  unset->apply();
  // Record 0 is the one an index defaulting to zero would hit.
  const PARTYSET_RECORD zero{};
  EXPECT_EQ(std::memcmp(SynGame_GetPartySetRecord(0), &zero, sizeof(zero)), 0)
      << "never set: nothing written";

  std::unique_ptr<FavoritePartySet> set = FavoritePartySet::create();
  set->set(4);
  ASSERT_TRUE(set->isValid());
  EXPECT_EQ(std::memcmp(&set->data(), &before, sizeof(before)), 0);
  set->clearPartyUid();
  set->setPartyUid(0, 1);
  // Uid 3 belongs to no monster kept here, yet it is stored as given. After the clear, places 0
  // and 2 are filled, giving {1, 0, 3, 0}.
  set->setPartyUid(2, 3);
  set->setPartyUid(4, 5);  // outside the four places
  set->setPartyUid(-1, 5);
  set->setPartyName(Corvane::Ui::Utils::utf16toMes(u"Tea"));
  EXPECT_EQ(std::memcmp(SynGame_GetPartySetRecord(4), &before, sizeof(before)), 0) << "not applied yet";
  set->apply();
  const PARTYSET_RECORD& after = *SynGame_GetPartySetRecord(4);
  EXPECT_EQ(Favorite::getTeamName(after), "Tea") << "nothing of the longer old name stays";
  EXPECT_EQ(std::vector<uint32_t>(after.party, after.party + 4), (std::vector<uint32_t>{1, 0, 3, 0}));
  // Starts just past the encoded new name, so each remaining byte of the field must have been
  // zeroed.
  for (size_t i = Corvane::Ui::Utils::utf16toMes(u"Tea").size(); i < sizeof(after.name); ++i) {
    EXPECT_EQ(after.name[i], 0) << i;
  }

  // 80 bytes overfill the 36-byte field. Only the working copy is touched, as apply is not called
  // again.
  std::vector<unsigned char> huge(80, 0x41);
  set->setPartyName(huge);
  EXPECT_EQ(set->data().party[0], 1u) << "the name never runs into the uids";

  std::unique_ptr<FavoritePartySet> outside = FavoritePartySet::create();
  outside->set(10);
  EXPECT_FALSE(outside->isValid());
  // The flag starts false and can be set even on a copy whose index was refused.
  EXPECT_FALSE(outside->isDontSave());
  outside->onDontSave();
  EXPECT_TRUE(outside->isDontSave());
}

}  // namespace
