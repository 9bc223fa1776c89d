/*
 * Checks the shared helper functions against small kind tables, save data and hand-filled records.
 * The tests on SharedFunctionsTest first put game state in place, through loadKinds, game() or the
 * SynGame calls, and then compare the returned lists, percentages and booleans with worked values.
 * The suites declared with plain TEST pass a record, message bytes or a texture straight to the
 * function under test. The texture and version tests also create the shared objects they depend
 * on, so the order of set-up, call and clean-up inside them matters.
 */
#include "Corvane/System/SharedFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AccessFixture.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Battle/BtlMns.h"
#include "Lib/Resource/Manager.h"
#include "Script/MsgAnalysis.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/platform/Application.h"
#include "tovix2d/renderer/Texture2D.h"
#include "tovix2d/renderer/TextureCache.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"

namespace {

class SharedFunctionsTest : public AccessTest {
protected:
  // Starts from the default row and changes only the library number, so a test decides with that
  // one value whether a kind counts as listed. A number of 0 takes the kind out of the valid list.
  static romgen::EnmyKindRow listed(unsigned libraryNo) {
    romgen::EnmyKindRow r = kind();
    r.libraryNo = libraryNo;
    return r;
  }
};

TEST_F(SharedFunctionsTest, CompletionOfOneListedKindInThreeIsCutToOneDecimal) {
  // Four rows, but kind 4 has library number 0, so the percentages below are divided by 3 and not
  // by 4.
  loadKinds({{1, listed(1)}, {2, listed(2)}, {3, listed(3)}, {4, listed(0)}});
  EXPECT_EQ(Corvane::MonsterKindParamHelper::getValidKindNum(), 3);
  EXPECT_EQ(Corvane::MonsterKindParamHelper::makeValidKindList(), (std::vector<int>{1, 2, 3}));
  // The predicate also accepts kind 4, which is not listed. Only kind 1 counts: 1 of 3 is 33.33
  // percent, where counting kind 4 would give 66.67.
  const auto [per, text] = Corvane::calcMonsterCompletePer([](int k) { return k == 1 || k == 4; });
  EXPECT_FLOAT_EQ(per, 33.333336f);
  EXPECT_EQ(text, "33.3%") << "a kind without a library number never counts";
  EXPECT_EQ(Corvane::makeMonsterJoinedList([](int) { return true; }), (std::vector<int>{1, 2, 3}));
  // 2 of 3 is 66.667 percent. Rounding would print 66.7, so this value tells cutting from
  // rounding; 33.3 comes out the same either way.
  const auto [twoThirds, twoThirdsText] = Corvane::calcMonsterCompletePer([](int k) { return k <= 2; });
  EXPECT_FLOAT_EQ(twoThirds, 66.66667f);
  EXPECT_EQ(twoThirdsText, "66.6%") << "cut, not rounded";
}

TEST_F(SharedFunctionsTest, LibraryNumberIsTheLowThirteenBitsOfTheField) {
  // The mask for thirteen bits is 0x1FFF. 0x1000 lies inside it and stays non-zero, while 0x2000
  // and 0xE000 have only higher bits and become 0, so kinds 2 and 3 drop out although their fields
  // are not zero.
  loadKinds({{1, listed(0x1000)}, {2, listed(0x2000)}, {3, listed(0xE000)}, {4, listed(1)}});
  EXPECT_EQ(Corvane::MonsterKindParamHelper::makeValidKindList(), (std::vector<int>{1, 4}));
}

TEST_F(SharedFunctionsTest, UnknownIconForTheSpecialStepOrACrestUntilTheirFlags) {
  struct Case {
    int step;
    uint16_t crest;
    bool specialBreeding;  // event flag 1250
    bool crestsKnown;      // event flag 1270
    bool unknown;
  };
  // Columns are step, crest, the two flags and the expected answer. A step of 1 stays unknown
  // until flag 1250 is set, a crest until flag 1270. The last row has both a step and a crest, and
  // is known with both flags set.
  const Case cases[] = {
      {0, 0, false, false, false}, {1, 0, false, false, true}, {1, 0, true, false, false},
      {0, 5, false, false, true},  {0, 5, false, true, false}, {1, 5, true, true, false},
  };
  romgen::EnmyKindRow rankEight = kind();
  rankEight.rank = 8;
  loadKinds({{1, kind()}, {2, rankEight}});
  for (const Case& c : cases) {
    // Both flags are written on each pass, to 0 as well as to 1, because they stay in the game
    // state and would otherwise leak into the next case.
    SynGame_SetEvtBitFlg(1250, c.specialBreeding ? 1 : 0);
    SynGame_SetEvtBitFlg(1270, c.crestsKnown ? 1 : 0);
    MONSTER_INFO m{};
    m.kind = 1;
    m.step = static_cast<uint8_t>(c.step);
    m.optional_feat.crest_id = c.crest;
    EXPECT_EQ(Corvane::isUnknownIcon(&m), c.unknown)
        << "step " << c.step << ", crest " << c.crest << ", flags " << c.specialBreeding << c.crestsKnown;
  }
  SynGame_SetEvtBitFlg(1250, 0);
  MONSTER_INFO eight{};
  eight.kind = 2;
  EXPECT_FALSE(Corvane::isUnknownIcon(&eight)) << "only rank 9 hides its icon";
  EXPECT_FALSE(Corvane::isUnknownIcon(nullptr));
}

TEST_F(SharedFunctionsTest, CompletionWithoutKindTableIsZeroNotADivisionByZero) {
  // No kinds are loaded here, so the count to divide by is 0. A plain float division of 0 by 0
  // would give NaN, which never equals 0.0f.
  const auto [per, text] = Corvane::calcMonsterCompletePer([](int) { return true; });
  EXPECT_EQ(per, 0.0f);
  EXPECT_EQ(text, "0.0%");
}

TEST_F(SharedFunctionsTest, ProfileCompletionCountsTheUnionOfBothJoinedSets) {
  namespace Data = Corvane::OnlineForeignMaster::Data;
  // Kind 40 is there to reach the second word of the bit sets: 40 = 1 * 32 + 8, so its bit is
  // number 8 of word 1. Its library number 4 makes it the fourth listed kind.
  loadKinds({{1, listed(1)}, {2, listed(2)}, {3, listed(3)}, {40, listed(4)}});
  // The two joined sets live in different parts of the save. Each gets one kind the other lacks,
  // so a result that reads only one of them comes out at 25 percent instead of 50.
  game().monster_record.nakama[0] = 1u << 1;          // kind 1 at step 0
  SynGame_GetExtraData()->neo_nakama_recored[1] = 1u << 8;  // kind 40 at step 1
  Data::Profile mine{};
  mine.monster_nakama[5] = 0xFFFFFFFFu;  // overwritten, not merged
  Data::SaveAccessor::Profile::setProfileDataMonsterNakama(mine);
  EXPECT_EQ(mine.monster_nakama[0], 1u << 1);
  EXPECT_EQ(mine.monster_nakama[1], 1u << 8);
  EXPECT_EQ(mine.monster_nakama[5], 0u);
  // Kinds 1 and 40 are joined out of four listed kinds: 2 / 4 = 50 percent.
  const auto [per, text] = Data::SaveAccessor::Profile(mine).monsterKindCompletionPercentage();
  EXPECT_FLOAT_EQ(per, 50.0f);
  EXPECT_EQ(text, "50.0%");
  EXPECT_EQ(Corvane::Menu::Utils::getMonsterKindCompletionPercentage().second, "50.0%");

  // Another player's profile counts its own bits against our kind table; bits of kinds we do
  // not list never count.
  Data::Profile other{};
  // Kind 9 is not in the table, so only kinds 2 and 3 count and the result is 2 of 4. Counting the
  // bit for 9 as well would give 75 percent.
  other.monster_nakama[0] = (1u << 2) | (1u << 3) | (1u << 9);
  const auto [otherPer, otherText] = Data::SaveAccessor::Profile(other).monsterKindCompletionPercentage();
  EXPECT_FLOAT_EQ(otherPer, 50.0f);
  EXPECT_EQ(otherText, "50.0%");
}

TEST_F(SharedFunctionsTest, JoinedAndEncounteredKindsOutsideOneTo2047AreFalse) {
  SynGame_SetMonsterNakamaRecord(5, 0);
  EXPECT_TRUE(Corvane::isMonsterJoined(5));
  EXPECT_FALSE(Corvane::isMonsterJoined(6));
  // 0 and 2048 are the nearest values outside each end of the range. -1 and 5000 check that a kind
  // far outside is turned down before it is used to look up a bit.
  for (int kind : {-1, 0, 2048, 5000}) {
    EXPECT_FALSE(Corvane::isMonsterJoined(kind)) << kind;
    EXPECT_FALSE(Corvane::isMonsterEncounted(kind)) << kind;
  }
}

TEST_F(SharedFunctionsTest, PartyUidListHoldsFilledSlotsInOrderAndSleepIsReadByUid) {
  EXPECT_TRUE(Corvane::makePartyUidList().empty());
  // The uid returned here is the key for the calls that follow. Adding a monster does not put it
  // in the party; the list order comes from the two SynGame_AddParty calls.
  const unsigned a = SynGame_AddMonster(1, 0);
  const unsigned b = SynGame_AddMonster(2, 0);
  SynGame_AddParty(a);
  SynGame_AddParty(b);
  EXPECT_EQ(Corvane::makePartyUidList(), (std::vector<unsigned>{a, b}));
  EXPECT_TRUE(Corvane::makeStandbyUidList().empty());
  EXPECT_FALSE(Corvane::isHibernateMonster(b));
  // The flag is set straight in the stored record, so the helper has to look the monster up by uid
  // again to see the change.
  SynGame_GetMonsterInfo(b)->sleep_flg = 1;
  EXPECT_TRUE(Corvane::isHibernateMonster(b));
  // Uid 0 names no monster. Both helpers answer false for it.
  EXPECT_FALSE(Corvane::isHibernateMonster(0));
  EXPECT_FALSE(Corvane::isValidMonsterUid(0));
}

TEST(SharedTextColorTest, ColoursCarryRedInTheHighestByte) {
  struct Case {
    int index;
    uint32_t rgba;
  };
  // From the highest byte down the order is red, green, blue, alpha. Entry 2, 0xFF0000FF, is pure
  // red at full alpha, and entry 3 has three different colour bytes, so a swapped order shows
  // there; white and the greys could not reveal it.
  const Case cases[] = {{0, 0xFFFFFFFFu}, {1, 0x909090FFu}, {2, 0xFF0000FFu}, {3, 0x29CAFFFFu}, {4, 0x00C857FFu},
                        {5, 0xED4A84FFu}, {6, 0xFFFA14FFu}, {7, 0x00A0E9FFu}, {8, 0x3C3C3CFFu}};
  for (const Case& c : cases) {
    EXPECT_EQ(Corvane::ChangeCode::GetTextColor8(c.index), c.rgba) << c.index;
  }
}

TEST(SharedBattleMonsterTest, MissingMonsterOrSlotLeavesTheRecordUntouched) {
  MONSTER_INFO target;
  // The fill is a non-zero pattern so that even a stray write of zeros shows up in the comparison
  // at the end.
  std::memset(static_cast<void*>(&target), 0x5A, sizeof(target));
  const MONSTER_INFO before = target;
  // This monster exists but has no slot behind its info pointer, which is the second way for the
  // conversion to fail.
  BTLMNS noSlot;
  EXPECT_FALSE(Corvane::convertBtlmnsToMonster_Info(nullptr, &target));
  EXPECT_FALSE(Corvane::convertBtlmnsToMonster_Info(&noSlot, &target));
  EXPECT_EQ(std::memcmp(&target, &before, sizeof(target)), 0);
}

TEST(SharedBattleMonsterTest, RecordTakesTheSlotsDataAndTheLiveParametersAndClearsTheRest) {
  BTLMNSINFO slot;
  std::memset(static_cast<void*>(&slot), 0, sizeof(slot));
  // The name is raw message bytes ending in E3 1B, the end code also used in the text box test, so
  // it is copied and compared by length and not as a C string.
  std::memcpy(slot.name, "\x10\x11\xE3\x1B", 4);
  slot.uid = 77;
  slot.kind = 12;
  slot.step = 1;
  slot.sex = 2;
  slot.optional_feat.crest_id = 5;
  slot.individual_param.param[0] = 9;  // not carried over
  slot.couple_plus = 40;
  slot.couple_count = 3;
  slot.guest_flg = 1;  // not carried over
  slot.family.kind_papa = 30;
  slot.skill[5] = {8, 120};
  slot.prm.hp = 11;  // the slot's parameters are those at the battle's start
  BTLMNS monster;
  monster.info = &slot;
  // Differs from the slot's 11 on purpose: the converted record must show 3, the value of the
  // running battle.
  monster.prm.hp = 3;
  monster.prm.hpmax = 40;
  monster.prm.level = 17;

  MONSTER_INFO target;
  // With this fill, each 0 expected below must have been written by the conversion. A field that
  // it skipped would still hold 0x5A bytes.
  std::memset(static_cast<void*>(&target), 0x5A, sizeof(target));
  ASSERT_TRUE(Corvane::convertBtlmnsToMonster_Info(&monster, &target));
  EXPECT_EQ(std::memcmp(target.name, slot.name, sizeof(target.name)), 0);
  EXPECT_EQ(target.uid, 77u);
  EXPECT_EQ(target.kind, 12);
  EXPECT_EQ(target.step, 1);
  EXPECT_EQ(target.sex, 2);
  EXPECT_EQ(target.optional_feat.crest_id, 5);
  EXPECT_EQ(target.couple_plus, 40);
  EXPECT_EQ(target.couple_count, 3);
  EXPECT_EQ(target.family.kind_papa, 30);
  EXPECT_EQ(target.skill[5].id, 8);
  EXPECT_EQ(target.skill[5].value, 120);
  EXPECT_EQ(target.prm.hp, 3);
  EXPECT_EQ(target.prm.hpmax, 40);
  EXPECT_EQ(target.prm.level, 17);
  EXPECT_EQ(target.individual_param.param[0], 0);
  EXPECT_EQ(target.guest_flg, 0);
  EXPECT_EQ(target.sleep_flg, 0);
  EXPECT_EQ(target.icon, 0);
  for (int16_t act : target.favorite_act) EXPECT_EQ(act, 0);
}

TEST(SharedTextBoxTest, MessagesBecomeDisplayTextInBothEncodings) {
  // Raw characters "Hi", a line break, "!" and the end code.
  const unsigned char message[] = {0xE4, 0x00, 'H', 0xE4, 0x00, 'i', 0xE3, 0x15, 0xE4, 0x00, '!', 0xE3, 0x1B};
  // Starts with old text so that a conversion that appends instead of replacing would fail.
  std::string utf8 = "old";
  // Comparing addresses shows that the call returns the caller's own string and not a copy.
  EXPECT_EQ(&Corvane::ChangeCode::GetTextBoxMsg(message, utf8), &utf8);
  EXPECT_EQ(utf8, "Hi\n!");
  char16_t utf16[kAnalysisBufferUnits];
  EXPECT_EQ(Corvane::ChangeCode::GetTextBoxMsg(message, utf16), utf16);
  EXPECT_EQ(std::u16string(utf16), u"Hi\n!");
  // A message of a group that is not loaded is empty text, in both forms.
  utf16[0] = u'x';
  // The first unit held 'x', so it reads 0 only if the call writes the terminator even when there
  // is no message.
  EXPECT_EQ(Corvane::ChangeCode::GetTextBoxMsg(9, 0, 0, utf16), utf16);
  EXPECT_EQ(utf16[0], 0);
  EXPECT_TRUE(Corvane::ChangeCode::GetTextBoxMsg(9, 0, 0, utf8).empty());
}

TEST(SharedCacheTest, UnusedTexturesGoAndHeldOnesStay) {
  tovix2d::TextureCache* cache = tovix2d::TextureCache::getInstance();
  // The cache is one shared object, so entries left by earlier tests are thrown out first.
  cache->removeAllTextures();
  // adoptRef takes over the reference that comes with new, so this pointer stays an owner besides
  // the cache until the test ends.
  tovix2d::RefPtr<tovix2d::Texture2D> held = tovix2d::adoptRef(new tovix2d::Texture2D());
  cache->addTexture("held", held.get());
  // The temporary pointer gives up its reference at the end of this statement, which leaves the
  // cache as the only owner. That is what makes the texture unused.
  cache->addTexture("unused", tovix2d::adoptRef(new tovix2d::Texture2D()).get());
  StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
  tovix2d::Director::getInstance();
  Corvane::deleteUnusedCache();
  Corvane::deleteParticleCache();
  EXPECT_EQ(cache->getTextureForKey("held"), held.get());
  EXPECT_EQ(cache->getTextureForKey("unused"), nullptr);
  StaticInstance::mResourceMgr.reset();
  cache->removeAllTextures();
  tovix2d::Director::destroyInstance();
}

TEST(SharedAppVersionTest, VersionIsWhatThePlatformStated) {
  // This check has to come before app is constructed below, since from then on an application
  // object exists.
  EXPECT_EQ(Corvane::Common::AppVersion::getString(), "") << "no application object";
  struct App : tovix2d::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
  } app;
  app.setVersion("2.4.1");
  EXPECT_EQ(Corvane::Common::AppVersion::getString(), "2.4.1");
}

}  // namespace
