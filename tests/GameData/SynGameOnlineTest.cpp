/*
 * Tests the online part of the save data: communities, opponent history, friend codes, ranking
 * records, the profile pool with its figure data, the send log and the upload copy. It all works
 * on the one global save block, which the fixture zeroes around each test, so a test starts with
 * empty lists and fills what it needs. The lists differ in what they do when full: introduced
 * communities and opponents drop the oldest, own and joined communities refuse the new one, and
 * the send log keeps its first stamp.
 */
#include "GameData/SynGameOnline.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

#include "Battle/BtlDlvrUtil.h"
#include "GameData/GameDataHooks.h"
#include "GameData/MessageHooks.h"
#include "GameData/ProfileSendLog.h"
#include "GameData/ProfileUtility.h"
#include "GameData/SynGameProfile.h"
#include "Math/Random.h"
#include "tovix2d/base/Clock.h"

namespace {

// Type 0 has room for a single entry and type 1 for thirty; any entry of type 0 is therefore
// addressed with index 0.
constexpr PROFILE_TYPE kPlayer = static_cast<PROFILE_TYPE>(0);
constexpr PROFILE_TYPE kPool = static_cast<PROFILE_TYPE>(1);

COMMUNITY_INFO community(uint64_t code) {
  COMMUNITY_INFO c{};
  c.mCode = code;
  return c;
}

int introduce(uint64_t code) {
  const COMMUNITY_INFO c = community(code);
  return SynGame_SetIntroduceCommunityInfo(&c);
}

int copyIntroduced(uint64_t code) {
  const COMMUNITY_INFO c = community(code);
  return SynGame_CopyIntroduceCommunityInfo(&c);
}

NetworkHistory opponent(const char* id) {
  NetworkHistory h{};
  // The copy stops one byte short of the field, and the struct starts zeroed, so user_id stays
  // terminated however long the id is.
  std::strncpy(h.user_id, id, sizeof(h.user_id) - 1);
  return h;
}

// Joins the ids in list order, so one string comparison checks order, count and repeats together.
std::string historyIds() {
  std::string ids;
  for (int i = 0; i < SynGame_GetEnableNetworkHistoryNum(); ++i) ids += SynGame_GetNetworkHistory(i)->user_id;
  return ids;
}

class SynGameOnlineTest : public ::testing::Test {
protected:
  void SetUp() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
  void TearDown() override {
    // Done here and not in the test that fixes the clock, so the fixed time does not leak into
    // later tests even if that test stops early.
    tovix2d::Clock::setNowForTesting(std::nullopt);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }
};

TEST_F(SynGameOnlineTest, ShownCommunityIsAnOwnCodeWhenThereIsOne) {
  COMMUNITY_MYPACK& mine = SynGame_GetGameData()->my_community_info;
  // Slots 1 and 3 are filled and 0 and 2 left empty, so a draw that did not skip empty slots would
  // put a zero code into the set.
  mine.mCode[1] = 111;
  mine.mCode[3] = 333;
  introduce(999);
  std::set<uint64_t> seen;
  // A fixed seed makes the forty draws the same on every run, so whether both codes turn up does
  // not depend on luck.
  Vop::Random::SetSeed(12345);
  for (int draw = 0; draw < 40; ++draw) {
    COMMUNITY_INFO out{};
    // Set beforehand to show that the call overwrites the flag and does not merely leave it at
    // zero.
    out.mIsPassWord = 1;
    ASSERT_EQ(SynGame_GetMyCommunityInfo(&out), 1);
    EXPECT_EQ(out.mIsPassWord, 0);
    seen.insert(out.mCode);
  }
  EXPECT_EQ(seen, (std::set<uint64_t>{111, 333}));

  // With no own code left the introduced one is shown. Once that is gone too, the call returns 0
  // and still clears the code and the flag in the output.
  SynGame_DeleteMyCommunityInfoAll();
  COMMUNITY_INFO out{};
  ASSERT_EQ(SynGame_GetMyCommunityInfo(&out), 1);
  EXPECT_EQ(out.mCode, 999u);
  SynGame_ResetIntroduceCommunityInfo();
  out.mIsPassWord = 1;
  EXPECT_EQ(SynGame_GetMyCommunityInfo(&out), 0);
  EXPECT_EQ(out.mCode, 0u);
  EXPECT_EQ(out.mIsPassWord, 0);
}

TEST_F(SynGameOnlineTest, OwnCommunitiesFillFourSlots) {
  // With the last argument true nothing is stored: all four slots are still free for the codes
  // that follow.
  EXPECT_EQ(SynGame_SetMyCommunityInfo(5, 50, true), 0);
  for (unsigned long code = 1; code <= 4; ++code) EXPECT_EQ(SynGame_SetMyCommunityInfo(code, 10 + code, false), 1);
  EXPECT_EQ(SynGame_SetMyCommunityInfo(5, 50, false), 0);
  // Deleting by code clears only the code. The gathering id of slot 1 stays at 10 + 2 = 12, and
  // the zero code alone marks the slot as free for code 5.
  SynGame_DeleteMyCommunityInfo(2);
  EXPECT_EQ(SynGame_GetMyCommunityCode(1), 0u);
  EXPECT_EQ(SynGame_GetMyCommunityGatheringID(1), 12u);
  EXPECT_EQ(SynGame_SetMyCommunityInfo(5, 50, false), 1);
  EXPECT_EQ(SynGame_GetMyCommunityCode(1), 5u);
  // The reset empties the codes but is no wipe of the whole struct: this padding byte must survive
  // it.
  SynGame_GetGameData()->my_community_info.padding2[0] = 7;
  SynGame_ResetMyCommunityInfo();
  EXPECT_EQ(SynGame_GetMyCommunityCode(0), 0u);
  EXPECT_EQ(SynGame_GetGameData()->my_community_info.padding2[0], 7);
}

TEST_F(SynGameOnlineTest, IntroducedCommunitiesStayPackedAndDropTheOldest) {
  // The list holds 32, so adding the 33rd pushes out code 1; index 0 then holds 2 and index 31
  // holds 33.
  for (uint64_t code = 1; code <= 33; ++code) introduce(code);
  EXPECT_EQ(SynGame_GetIntroduceCommunityNum(), 32);
  EXPECT_EQ(SynGame_GetIntroduceCommunityInfo(0)->mCode, 2u);
  EXPECT_EQ(SynGame_GetIntroduceCommunityInfo(31)->mCode, 33u);

  // The list is full and already has code 10. The copy is turned down, and unlike a plain
  // introduction it does not push out the oldest.
  EXPECT_EQ(copyIntroduced(10), 0);
  EXPECT_EQ(SynGame_GetIntroduceCommunityInfo(0)->mCode, 2u);
  EXPECT_EQ(copyIntroduced(0), 0);

  // Code 10 sat at index 8. The entries behind it move up by one, so 11 takes its place, 33 ends
  // at index 30, and index 31 now answers null although it lies within the capacity.
  SynGame_DeleteIntroduceCommunityCode(10);
  EXPECT_EQ(SynGame_GetIntroduceCommunityNum(), 31);
  EXPECT_EQ(SynGame_GetIntroduceCommunityInfo(8)->mCode, 11u);
  EXPECT_EQ(SynGame_GetIntroduceCommunityInfo(30)->mCode, 33u);
  EXPECT_EQ(SynGame_GetIntroduceCommunityInfo(31), nullptr);
  // Makes room for one entry and returns the count that remains. With 31 entries there is room
  // already, so nothing goes; after code 10 is copied in the list is full, so the oldest, code 2,
  // is dropped and 3 comes first.
  EXPECT_EQ(SynGame_DeleteIntroduceCommunityInfo(), 31);
  EXPECT_EQ(copyIntroduced(10), 1);
  EXPECT_EQ(SynGame_DeleteIntroduceCommunityInfo(), 31);
  EXPECT_EQ(SynGame_GetIntroduceCommunityInfo(0)->mCode, 3u);
  EXPECT_EQ(SynGame_GetIntroduceCommunityInfo(32), nullptr);
  EXPECT_EQ(SynGame_GetIntroduceCommunityInfo(-1), nullptr);
}

TEST_F(SynGameOnlineTest, JoinedCommunitiesByGatheringId) {
  JOIN_COMMUNITY_INFO* slot = SynGame_AddJoinCommunityInfo(77);
  ASSERT_NE(slot, nullptr);
  // Adding a known gathering id hands back its existing slot and uses up no new one.
  EXPECT_EQ(SynGame_AddJoinCommunityInfo(77), slot);
  EXPECT_EQ(SynGame_GetJoinCommunityInfoNum(), 1);
  JOIN_COMMUNITY_INFO update{77, 5, 6};
  EXPECT_EQ(SynGame_SetJoinCommunityInfo(&update), 1);
  EXPECT_EQ(SynGame_GetJoinCommunityInfo(77u)->last_matchmake_num, 6u);
  // Setting only updates an id that was added before; it does not add one.
  JOIN_COMMUNITY_INFO unknown{78, 1, 1};
  EXPECT_EQ(SynGame_SetJoinCommunityInfo(&unknown), 0);
  EXPECT_EQ(SynGame_DelJoinCommunityInfo(77), 1);
  EXPECT_EQ(SynGame_DelJoinCommunityInfo(77), 0);
  // 77 was deleted above, so all sixteen slots are free here. The seventeenth id gets null and no
  // older entry is displaced.
  for (unsigned gid = 1; gid <= 16; ++gid) ASSERT_NE(SynGame_AddJoinCommunityInfo(gid), nullptr);
  EXPECT_EQ(SynGame_AddJoinCommunityInfo(17), nullptr);
}

TEST_F(SynGameOnlineTest, OpponentHistoryIsMostRecentFirstWithoutRepeats) {
  NetworkHistory a = opponent("A"), b = opponent("B");
  SynGame_PushNetworkHistory(a);
  SynGame_PushNetworkHistory(b);
  // Pushing an opponent who is already listed moves him to the front, so the list becomes A, B and
  // not A, B, A.
  SynGame_PushNetworkHistory(a);
  EXPECT_EQ(historyIds(), "AB");
  NetworkHistory c = opponent("C");
  // Unlike a push, this leaves a listed opponent where he is. Had B moved to the front here, the
  // result after C would be "CBA".
  SynGame_NewAddNetworkHistory(b);
  SynGame_NewAddNetworkHistory(c);
  EXPECT_EQ(historyIds(), "CAB");
  // Nine more opponents make twelve in a list of ten, so B and A, the two at the end, fall off.
  for (char id = 'D'; id <= 'L'; ++id) {
    NetworkHistory h = opponent(std::string(1, id).c_str());
    SynGame_PushNetworkHistory(h);
  }
  EXPECT_EQ(historyIds(), "LKJIHGFEDC") << "the oldest fell off";
  EXPECT_THROW(SynGame_GetNetworkHistory(10), std::out_of_range);
}

TEST_F(SynGameOnlineTest, FriendCodesOfTwoTypes) {
  using Corvane::ChangeCode::QEN_FRIEND_CODE_TYPE;
  QenFriendCode code{};
  // Copies the fourteen characters without a terminator; the other six bytes stay zero and are
  // part of the comparison below.
  std::memcpy(code.code, "1234-5678-9012", 14);
  SynGame_SetQenFriendCode(&code, QEN_FRIEND_CODE_TYPE(1));
  ASSERT_NE(SynGame_GetQenFriendCode(QEN_FRIEND_CODE_TYPE(1)), nullptr);
  EXPECT_EQ(std::memcmp(SynGame_GetQenFriendCode(QEN_FRIEND_CODE_TYPE(1))->code, code.code, 20), 0);
  // Null means two things: type 0 has no code stored, and type 2 is not a valid type.
  EXPECT_EQ(SynGame_GetQenFriendCode(QEN_FRIEND_CODE_TYPE(0)), nullptr);
  EXPECT_EQ(SynGame_GetQenFriendCode(QEN_FRIEND_CODE_TYPE(2)), nullptr);
  // A code of zero bytes counts as none, so storing one erases the old code.
  const QenFriendCode zero{};
  SynGame_SetQenFriendCode(&zero, QEN_FRIEND_CODE_TYPE(1));
  EXPECT_EQ(SynGame_GetQenFriendCode(QEN_FRIEND_CODE_TYPE(1)), nullptr);

  // All twenty bytes belong to the code: one set in its last byte alone is a code.
  QenFriendCode last{};
  last.code[19] = '7';
  SynGame_SetQenFriendCode(&last, QEN_FRIEND_CODE_TYPE(0));
  ASSERT_NE(SynGame_GetQenFriendCode(QEN_FRIEND_CODE_TYPE(0)), nullptr);
  EXPECT_EQ(SynGame_GetQenFriendCode(QEN_FRIEND_CODE_TYPE(0))->code[19], '7');
}

TEST_F(SynGameOnlineTest, RankingRecordsByKind) {
  WIFIDATA& w = *SynGame_GetWiFiData();
  // Kind 0 maps to the second element of the grade records, kind 1 to the single limit record.
  // Comparing addresses shows that the caller gets the record inside the save block and not a
  // copy.
  EXPECT_EQ(SynGame_GetWiFiGpRankingRecord(GpMenuDefs::RankingKind(0)), &w.gp_grade_ranking_record[1]);
  EXPECT_EQ(SynGame_GetWiFiGpRankingRecord(GpMenuDefs::RankingKind(1)), &w.gp_limit_ranking_record);
  SynGame_SetIsGet1DayPrize(GpMenuDefs::RankingKind(1), true);
  EXPECT_TRUE(SynGame_GetIsGet1DayPrize(GpMenuDefs::RankingKind(1)));
  EXPECT_FALSE(SynGame_GetIsGet1DayPrize(GpMenuDefs::RankingKind(0)));
  EXPECT_EQ(SynGame_GetWiFiGpRankingEntryStatus(GpMenuDefs::RankingKind(2)), nullptr);
  EXPECT_EQ(SynGame_GetWiFiMasterPatry(5), nullptr);
}

TEST_F(SynGameOnlineTest, PoolPacksItsValidEntriesInOrder) {
  for (int i = 0; i < 30; ++i) {
    PROFILE_ENTRY* e = SynGame_GetProfileEntry(kPool, i);
    // Each entry is first made invalid; the first six then get an avatar kind, which leaves 24 of
    // the 30 uncounted.
    Profile::Utility::Cleanup(e);
    if (i < 6) {
      e->personalData.avatarKind = 1;
      // Gold and the first figure byte both carry the index (entry 4 has 104 and 4), so the checks
      // after packing can tell whether a figure moved along with its entry.
      e->gold = 100 + i;
      SynGame_GetFigStoreData(kPool, i)->data[0] = static_cast<uint8_t>(i);
    }
  }
  EXPECT_EQ(SynGame_GetProfileEntryNum(kPool), 6);
  EXPECT_TRUE(SynGame_DeleteProfileData(kPool, 3));
  EXPECT_FALSE(SynGame_DeleteProfileData(kPlayer, 0));
  EXPECT_TRUE(Profile::Utility::IsInvalid(*SynGame_GetProfileEntry(kPool, 3)));
  // A deleted entry goes back to its cleaned-up state, which is not all zeros.
  EXPECT_EQ(SynGame_GetProfileEntry(kPool, 3)->personalData.hometown, 241);
  // Closes the gap at index 3: entries 4 and 5 move to 3 and 4, their order is kept, and index 5
  // becomes invalid.
  SynGame_DefragProfileData(kPool);
  const int gold[] = {100, 101, 102, 104, 105};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(SynGame_GetProfileEntry(kPool, i)->gold, gold[i]);
    EXPECT_EQ(SynGame_GetFigStoreData(kPool, i)->data[0], gold[i] - 100);
  }
  EXPECT_TRUE(Profile::Utility::IsInvalid(*SynGame_GetProfileEntry(kPool, 5)));
  EXPECT_EQ(SynGame_GetProfileEntryNum(kPool), 5);

  PROFILE_ENTRY incoming{};
  incoming.gold = 999;
  // Mode 1 ignores the index 0 passed in, stores in the first free slot and returns it. Mode 0
  // uses the given index, so -1 fails.
  EXPECT_EQ(SynGame_SetProfileData(&incoming, nullptr, kPool, 0, PROFILE_SET_MODE(1)), 5);
  EXPECT_EQ(SynGame_GetProfileEntry(kPool, 5)->gold, 999);
  EXPECT_EQ(SynGame_SetProfileData(&incoming, nullptr, kPool, -1, PROFILE_SET_MODE(0)), -1);
  Corvane::ChangeCode::DummyFigStoreData figure{};
  figure.data[0] = 42;
  // The figure is stored although the result is -1, so with a null entry that result does not mean
  // that nothing was written.
  EXPECT_EQ(SynGame_SetProfileData(nullptr, &figure, kPlayer, 0, PROFILE_SET_MODE(0)), -1);
  EXPECT_EQ(SynGame_GetFigStoreData(kPlayer, 0)->data[0], 42);
  EXPECT_EQ(SynGame_GetProfileEntryMaxNum(kPlayer), 1);
  EXPECT_EQ(SynGame_GetProfileEntryMaxNum(kPool), 30);
  EXPECT_EQ(SynGame_GetProfileEntryMaxNum(PROFILE_TYPE(2)), 0);
}

TEST_F(SynGameOnlineTest, FullSendLogKeepsItsFirstStamp) {
  tovix2d::Clock::setNowForTesting(std::chrono::system_clock::from_time_t(1700000000));
  PROFILE_ENTRY to{};
  PROFILE_ENTRY from{};
  std::strcpy(reinterpret_cast<char*>(from.pname_c8), "Traveller of the far north");
  const Corvane::ChangeCode::DummyFigStoreData figure{};
  for (int i = 0; i < 11; ++i) {
    from.personalData.hometown = static_cast<uint16_t>(i + 1);
    Profile::SendLog::AddStamp(&to, from, figure, DateTimeParameters{});
  }
  // The count goes on past the ten log slots. Slot 0 keeps the first stamp, and the eleventh makes
  // the rest move up, so hometown 2 is lost and slots 1 to 9 hold 3 to 11.
  EXPECT_EQ(to.sendCount, 11);
  EXPECT_EQ(to.log[0].hometown, 1u);
  EXPECT_EQ(to.log[1].hometown, 3u);
  EXPECT_EQ(to.log[9].hometown, 11u);
  EXPECT_GT(to.log[9].dateTime, 0);
  EXPECT_EQ(to.log[9].dateTime % 1000, 0);
  // The length is given explicitly, so the comparison does not rely on a terminator in the log's
  // name field.
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(to.log[9].name), 12), u"Traveller of");
  EXPECT_TRUE(Profile::SendLog::IsEmpty(Profile::SendLog::GetEmpty()));
}

TEST_F(SynGameOnlineTest, AvatarsOfTheTwoHeroes) {
  EXPECT_EQ(Profile::Utility::AvatarIdOf(0), 0);
  EXPECT_EQ(Profile::Utility::AvatarIdOf(1), 1);
  EXPECT_EQ(Profile::Utility::AvatarIdOf(2), 255);
}

TEST_F(SynGameOnlineTest, UploadCopiesTheGamePartAndTheOnlineBlock) {
  GAMEDATA& g = *SynGame_GetGameData();
  // Each part gets its own nonzero value, so a part left out of the copy would show up as a wrong
  // number.
  g.system.play_time = 1234;
  g.player.gold = 55;
  g.shop_info = SHOP_INFO{};
  reinterpret_cast<unsigned char*>(&g.shop_info)[0] = 9;
  g.action_record.found[0] = 0xFFFFFFFF;
  SynGame_GetWiFiData()->anybody_result.win = 3;
  const auto upload = SynGame_CreateWiFiUploadSaveData();
  EXPECT_EQ(upload->game_data.system.play_time, 1234u);
  EXPECT_EQ(upload->game_data.player.gold, 55);
  EXPECT_EQ(reinterpret_cast<const unsigned char*>(&upload->game_data.shop_info)[0], 9);
  EXPECT_EQ(upload->wifi_data.anybody_result.win, 3);
}

TEST_F(SynGameOnlineTest, DefaultProfileEntry) {
  SynGame_GetGameData()->player.playerType = 1;
  PROFILE_ENTRY e;
  // Filled with a nonzero pattern so that bytes the call leaves untouched are noticed, such as the
  // last byte of the name.
  std::memset(static_cast<void*>(&e), 0x5A, sizeof(e));
  const GameDataHooks kept = g_gameDataHooks;
  g_gameDataHooks.defaultMonster = [](int kind, MONSTER_INFO* monster) {
    BtlDlvrUtil::SetupDefaultMonsterInfo(kind, monster, true);
  };
  // The default name is the menu message asked for by its own number, before the monsters'.
  static unsigned asked[3];
  // The first element also serves as the "already asked" flag, so it must be zero before the call.
  // This works because the group expected first is 4 and not 0.
  asked[0] = 0;
  const MessageHooks keptMessages = g_messageHooks;
  g_messageHooks.message = [](unsigned char group, unsigned char section, unsigned short number) {
    static const unsigned char empty[] = {0xE3, 0x1B};
    if (asked[0] != 0) return static_cast<const unsigned char*>(empty);  // the monsters' names
    asked[0] = group;
    asked[1] = section;
    asked[2] = number;
    return static_cast<const unsigned char*>(empty);
  };
  SynGame_CreateDefaultProfileEntry(&e);
  // Both hook tables are global and are restored before the checks.
  g_messageHooks = keptMessages;
  g_gameDataHooks = kept;
  EXPECT_EQ(asked[0], 4u);
  EXPECT_EQ(asked[1], 11u);
  EXPECT_EQ(asked[2], 10u);
  EXPECT_EQ(e.personalData.hometown, 25);
  EXPECT_EQ(e.personalData.avatarKind, 1);
  EXPECT_EQ(e.pname_c8[0], 0) << "no message group is loaded";
  EXPECT_EQ(e.pname_c8[51], 0);
  EXPECT_EQ(e.gold, 0);
  for (const MONSTER_INFO& m : e.partyMonster) EXPECT_EQ(m.kind, 1);
}

}  // namespace
