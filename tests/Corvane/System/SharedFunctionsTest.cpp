#include "Corvane/System/SharedFunctions.h"

#include <gtest/gtest.h>

#include "AccessFixture.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"

namespace {

class SharedFunctionsTest : public AccessTest {
protected:
  static romgen::EnmyKindRow listed(unsigned libraryNo) {
    romgen::EnmyKindRow r = kind();
    r.libraryNo = libraryNo;
    return r;
  }
};

TEST_F(SharedFunctionsTest, CompletionOfOneListedKindInThreeIsCutToOneDecimal) {
  loadKinds({{1, listed(1)}, {2, listed(2)}, {3, listed(3)}, {4, listed(0)}});
  EXPECT_EQ(Corvane::MonsterKindParamHelper::getValidKindNum(), 3);
  EXPECT_EQ(Corvane::MonsterKindParamHelper::makeValidKindList(), (std::vector<int>{1, 2, 3}));
  const auto [per, text] = Corvane::calcMonsterCompletePer([](int k) { return k == 1 || k == 4; });
  EXPECT_FLOAT_EQ(per, 33.333336f);
  EXPECT_EQ(text, "33.3%") << "a kind without a library number never counts";
  EXPECT_EQ(Corvane::makeMonsterJoinedList([](int) { return true; }), (std::vector<int>{1, 2, 3}));
}

TEST_F(SharedFunctionsTest, CompletionWithoutKindTableIsZeroNotADivisionByZero) {
  const auto [per, text] = Corvane::calcMonsterCompletePer([](int) { return true; });
  EXPECT_EQ(per, 0.0f);
  EXPECT_EQ(text, "0.0%");
}

TEST_F(SharedFunctionsTest, JoinedAndEncounteredKindsOutsideOneTo2047AreFalse) {
  SynGame_SetMonsterNakamaRecord(5, 0);
  EXPECT_TRUE(Corvane::isMonsterJoined(5));
  EXPECT_FALSE(Corvane::isMonsterJoined(6));
  for (int kind : {-1, 0, 2048, 5000}) {
    EXPECT_FALSE(Corvane::isMonsterJoined(kind)) << kind;
    EXPECT_FALSE(Corvane::isMonsterEncounted(kind)) << kind;
  }
}

TEST_F(SharedFunctionsTest, PartyUidListHoldsFilledSlotsInOrderAndSleepIsReadByUid) {
  EXPECT_TRUE(Corvane::makePartyUidList().empty());
  const unsigned a = SynGame_AddMonster(1, 0);
  const unsigned b = SynGame_AddMonster(2, 0);
  SynGame_AddParty(a);
  SynGame_AddParty(b);
  EXPECT_EQ(Corvane::makePartyUidList(), (std::vector<unsigned>{a, b}));
  EXPECT_TRUE(Corvane::makeStandbyUidList().empty());
  EXPECT_FALSE(Corvane::isHibernateMonster(b));
  SynGame_GetMonsterInfo(b)->sleep_flg = 1;
  EXPECT_TRUE(Corvane::isHibernateMonster(b));
  EXPECT_FALSE(Corvane::isHibernateMonster(0));
  EXPECT_FALSE(Corvane::isValidMonsterUid(0));
}

TEST(SharedTextColorTest, ColoursCarryRedInTheHighestByte) {
  struct Case {
    int index;
    uint32_t rgba;
  };
  for (const Case& c : {Case{0, 0xFFFFFFFFu}, Case{2, 0xFF0000FFu}, Case{3, 0x29CAFFFFu}, Case{8, 0x3C3C3CFFu}}) {
    EXPECT_EQ(Corvane::ChangeCode::GetTextColor8(c.index), c.rgba) << c.index;
  }
}

}  // namespace
