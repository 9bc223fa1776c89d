/*
 * Checks the memory layout and the starting state of the save image, the single global block that
 * SynGame_GetSaveData hands out. Offsets and sizes are compared with fixed byte counts, so a
 * member that moves or changes size fails here first. Other tests place records in prefilled
 * buffers to see which bytes a constructor touches. The image is shared by the whole test program:
 * its starting state is sampled before the first test runs, and the test that overwrites it puts
 * the old bytes back.
 */
#include "GameData/SaveData.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

namespace {

// An n of zero gives true, as there is no byte to object to.
bool allZero(const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i) {
    if (b[i] != 0) return false;
  }
  return true;
}

// Looked at before any test can touch the image.
bool g_imageZeroAtStart = false;

// googletest runs SetUp of a global environment after main has started and before the first test.
// The answer is kept in a flag because the image itself may have been written by the time the test
// that reports it runs.
class ImageAtStart : public ::testing::Environment {
public:
  void SetUp() override { g_imageZeroAtStart = allZero(SynGame_GetSaveData(), sizeof(SAVEDATA)); }
};
// The initialiser of this namespace-scope variable does the registration during static
// initialisation, so no custom main is needed. googletest owns the environment from then on and
// deletes it; nothing here may do so.
const auto* const g_imageAtStart = ::testing::AddGlobalTestEnvironment(new ImageAtStart);

// Distance in bytes from the start of the image; the casts to unsigned char keep the subtraction
// from counting in larger elements.
std::ptrdiff_t offsetInImage(const void* p) {
  return static_cast<const unsigned char*>(p) - reinterpret_cast<const unsigned char*>(SynGame_GetSaveData());
}

TEST(SaveData, ImageIsAllZeroAtLibraryLoad) { EXPECT_TRUE(g_imageZeroAtStart); }

TEST(SaveData, AccessorsPointIntoTheOneImage) {
  SAVEDATA* image = SynGame_GetSaveData();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(SynGame_GetSaveData(), image);
  // The blocks follow on from one another: 8 + 1332768 bytes of game record gives 1332776 for the
  // monsters, 1000 slots of 360 bytes lead to 1692776, 20728 more to 1713504, and 66656 more to
  // 1780160 for the extra data.
  EXPECT_EQ(offsetInImage(SynGame_GetGameData()), 8);
  EXPECT_EQ(offsetInImage(SynGame_GetExtraData()), 1780160);
  // First, second, middle and last slot. Slot 999 starts at 1332776 + 359640 = 1692416 and ends at
  // 1692776, just where wifi_data begins.
  for (int k : {0, 1, 500, 999}) {
    EXPECT_EQ(offsetInImage(&image->monster[k]), 1332776 + 360 * k) << "slot " << k;
  }
  EXPECT_EQ(offsetInImage(&image->wifi_data), 1692776);
  EXPECT_EQ(offsetInImage(&image->profile_data), 1713504);
}

// Member by member, each block starts where the one before it ends: no gap the layout does
// not name, and the last one ends at the record's size.
struct Piece {
  const char* name;
  std::size_t offset;
  std::size_t size;
};

// The pieces must be given in declaration order. A hole, an overlap or a member left out of the
// list shows up at the piece after it, or at the final size check if it is the last.
void expectContiguous(const std::vector<Piece>& pieces, std::size_t whole) {
  std::size_t at = 0;
  for (const Piece& p : pieces) {
    EXPECT_EQ(p.offset, at) << p.name;
    // Continues from the real offset, not the expected one, so a single shift is reported once and
    // not again for each later piece.
    at = p.offset + p.size;
  }
  EXPECT_EQ(at, whole);
}

// Both offsetof and sizeof(T::m) work on the type alone, so no object is created. The member's
// name becomes the label of a failed check.
#define PIECE(T, m) Piece{#m, offsetof(T, m), sizeof(T::m)}

TEST(SaveData, GameRecordIsTheSumOfItsMembersAndStatedGaps) {
  // Padding that the compiler inserts would fail here as well, since only named members are
  // counted. This is why the reserved ranges are listed like the others.
  expectContiguous(
      {
          PIECE(GAMEDATA, system),
          PIECE(GAMEDATA, player),
          PIECE(GAMEDATA, monster_record),
          PIECE(GAMEDATA, feat_record),
          PIECE(GAMEDATA, action_record),
          PIECE(GAMEDATA, skill_record),
          PIECE(GAMEDATA, item_record),
          PIECE(GAMEDATA, partyset_record),
          PIECE(GAMEDATA, endlessbtl_record),
          PIECE(GAMEDATA, reserved_3844),
          PIECE(GAMEDATA, event_flg),
          PIECE(GAMEDATA, fld_info),
          PIECE(GAMEDATA, common_flg),
          PIECE(GAMEDATA, custommonster_param),
          PIECE(GAMEDATA, cross_info),
          PIECE(GAMEDATA, wireless_info),
          PIECE(GAMEDATA, shop_info),
          PIECE(GAMEDATA, my_community_info),
          PIECE(GAMEDATA, introduce_community_info),
          PIECE(GAMEDATA, community_join_info),
          PIECE(GAMEDATA, community_entry_info),
          PIECE(GAMEDATA, reserved_6658),
          PIECE(GAMEDATA, convert_info),
          PIECE(GAMEDATA, reserved_6728),
          PIECE(GAMEDATA, key),
          PIECE(GAMEDATA, equip),
          PIECE(GAMEDATA, boss_data_info),
          PIECE(GAMEDATA, qen_user_data),
          PIECE(GAMEDATA, reserved_19275),
          PIECE(GAMEDATA, online_foreign_master),
          PIECE(GAMEDATA, network_marriage_meeting),
          PIECE(GAMEDATA, network_present_box),
          PIECE(GAMEDATA, network_history_list),
          PIECE(GAMEDATA, end_contents_dungeon),
          PIECE(GAMEDATA, blue_tooth_swap_data),
          PIECE(GAMEDATA, operator_information_data),
          PIECE(GAMEDATA, reserved_1331248),
          PIECE(GAMEDATA, fast_adventure_info),
          PIECE(GAMEDATA, check_tropy_info),
          PIECE(GAMEDATA, reserved_1332274),
          PIECE(GAMEDATA, autocoupling_info),
          PIECE(GAMEDATA, reserve_buffer),
      },
      1332768);
}

TEST(SaveData, ImageAndOnlineBlocksAreTheSumOfTheirMembers) {
  expectContiguous({PIECE(SAVEDATA, save_version), PIECE(SAVEDATA, reserved_4), PIECE(SAVEDATA, game_data),
                    PIECE(SAVEDATA, monster), PIECE(SAVEDATA, wifi_data), PIECE(SAVEDATA, profile_data),
                    PIECE(SAVEDATA, extra_data)},
                   1780672);
  expectContiguous({PIECE(WIFIDATA, qen_friendcode), PIECE(WIFIDATA, anybody_result), PIECE(WIFIDATA, friend_result),
                    PIECE(WIFIDATA, anybody_dan_result), PIECE(WIFIDATA, dan_stage_info),
                    PIECE(WIFIDATA, gp_entry_status), PIECE(WIFIDATA, gp_ranking_entry_status),
                    PIECE(WIFIDATA, gp_grade_ranking_record), PIECE(WIFIDATA, gp_limit_ranking_record),
                    PIECE(WIFIDATA, master_patry), PIECE(WIFIDATA, reserved_20708), PIECE(WIFIDATA, offset_time),
                    PIECE(WIFIDATA, largest_serial_id), PIECE(WIFIDATA, gp_update_date)},
                   20728);
  expectContiguous({PIECE(PROFILE_DATA, playersPersonalData), PIECE(PROFILE_DATA, profile_pool),
                    PIECE(PROFILE_DATA, figData_player), PIECE(PROFILE_DATA, figData_pool),
                    PIECE(PROFILE_DATA, transferableIdInTimingWhichWroteSendData), PIECE(PROFILE_DATA, npcIdStock),
                    PIECE(PROFILE_DATA, sendKeyInfo)},
                   66656);
  expectContiguous({PIECE(EXTRA_DATA, cloud_upload_time), PIECE(EXTRA_DATA, neo_nakama_recored),
                    PIECE(EXTRA_DATA, reserve_buffer)},
                   512);
}

#undef PIECE

// The constructor clears only the online records and the notices up to their last five bytes;
// everything else keeps what the memory held.
TEST(SaveData, GameRecordConstructorClearsOnlyTheOnlineRecords) {
  // The filler differs from zero, so a byte the constructor cleared can be told from one it left
  // alone.
  std::vector<unsigned char> raw(sizeof(GAMEDATA), 0xAB);
  // There are no parentheses after the type on purpose: with them, a class whose default
  // constructor is not user-provided would be zeroed before construction, and the checks for kept
  // bytes would fail.
  const GAMEDATA* game = ::new (static_cast<void*>(raw.data())) GAMEDATA;

  EXPECT_TRUE(allZero(&game->qen_user_data, sizeof game->qen_user_data));
  EXPECT_TRUE(allZero(&game->online_foreign_master, sizeof game->online_foreign_master));
  EXPECT_TRUE(allZero(&game->network_marriage_meeting, sizeof game->network_marriage_meeting));
  EXPECT_TRUE(allZero(&game->network_history_list, sizeof game->network_history_list));
  for (const OperatorInformationData& notice : game->operator_information_data) {
    // The first 20227 bytes of a notice must be cleared and the tail behind them must still hold
    // the filler. ASSERT ends the test at the first wrong byte instead of printing one failure per
    // byte.
    ASSERT_TRUE(allZero(&notice, 20227));
    for (unsigned char b : notice.reserved_20227) ASSERT_EQ(b, 0xAB);
  }
  // One byte is sampled from each of several ranges that must stay untouched. network_present_box
  // matters most, as it lies between two records that are cleared.
  EXPECT_EQ(raw[offsetof(GAMEDATA, player)], 0xAB);
  EXPECT_EQ(raw[offsetof(GAMEDATA, reserved_6728)], 0xAB);
  EXPECT_EQ(raw[offsetof(GAMEDATA, network_present_box)], 0xAB);
  EXPECT_EQ(raw[sizeof(GAMEDATA) - 1], 0xAB);
}

// A stored party cleared by its own constructor, as every foreign master's party is.
TEST(SaveData, ForeignMasterPartyStartsWithEightEmptyMonsters) {
  // The filler makes the check meaningful: fresh vector memory is zero already and would pass
  // without any constructor.
  std::vector<unsigned char> raw(sizeof(Corvane::OnlineForeignMaster::Data::Party), 0xCD);
  const auto* party = ::new (static_cast<void*>(raw.data())) Corvane::OnlineForeignMaster::Data::Party;
  EXPECT_TRUE(allZero(party, sizeof *party));
}

// Loading replaces the image byte for byte, reserved ranges included.
TEST(SaveData, ImageCopyKeepsReservedRanges) {
  std::vector<unsigned char> file(sizeof(SAVEDATA));
  // As 131 is odd, the pattern runs through all 256 byte values before it repeats: 7, 138, 13 and
  // so on. Bytes that end up in the wrong place are therefore noticed.
  for (std::size_t i = 0; i < file.size(); ++i) file[i] = static_cast<unsigned char>(i * 131 + 7);
  SAVEDATA* image = SynGame_GetSaveData();
  // The image outlives this test, so its present content is saved here for the last step. The
  // checks in between use EXPECT, because an ASSERT that failed would return before the old bytes
  // are restored.
  std::vector<unsigned char> before(sizeof(SAVEDATA));
  std::memcpy(before.data(), image, before.size());

  std::memcpy(static_cast<void*>(image), file.data(), file.size());
  std::vector<unsigned char> back(sizeof(SAVEDATA));
  std::memcpy(back.data(), image, back.size());
  EXPECT_EQ(back, file);
  const auto* game = SynGame_GetGameData();
  // The game record starts 8 bytes into the image, so an offset inside the record needs 8 added to
  // find the same byte in the file: 6728 becomes 6736.
  EXPECT_EQ(0, std::memcmp(game->reserved_6728, &file[8 + 6728], 32));
  EXPECT_EQ(0, std::memcmp(game->reserved_1331248, &file[8 + 1331248], 1002));

  std::memcpy(static_cast<void*>(image), before.data(), before.size());
}

}  // namespace
