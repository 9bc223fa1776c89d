/*
 * Checks the save buffer, which puts a summary header and two checksums in front of a copy of the
 * running game's save image. Most tests write into the global save, build a buffer from it and
 * then compare bytes or damage them. The header is summed apart from the image, and validation
 * needs the magic, version, size and both sums to agree. After a deliberate change to the header
 * the sums have to be stored again, or a failed check would not show which rule caused it.
 */
#include "GameData/InnerSaveData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameParty.h"

namespace {

struct Monster {
  uint32_t uid;
  int16_t kind;
  uint8_t level;
  uint8_t plus;
  const char* name;
};

// Kept monsters written in place: used records first, in ascending uid.
void keep(std::initializer_list<Monster> monsters) {
  int i = 0;
  for (const Monster& m : monsters) {
    // Records fill from index 0 without clearing what was there, so a second call in one test
    // would overwrite the first monsters.
    MONSTER_INFO& r = SynGame_GetSaveData()->monster[i++];
    r.uid = m.uid;
    r.kind = m.kind;
    r.prm.level = m.level;
    r.couple_plus = m.plus;
    // Copies at most one byte less than the field; the last byte stays zero from SetUp and ends
    // the name.
    std::strncpy(reinterpret_cast<char*>(r.name), m.name, sizeof(r.name) - 1);
  }
}

// Zeroed so that bytes the header set-up leaves alone are known, which lets two buffers be
// compared whole.
std::unique_ptr<InnerSaveData> newBuffer() {
  auto b = std::make_unique<InnerSaveData>();
  std::memset(b->GetBuffer(), 0, InnerSaveData::kBufferSize);
  return b;
}

// A buffer as the operator builds it: the image copied, then the header.
std::unique_ptr<InnerSaveData> builtBuffer() {
  auto b = newBuffer();
  std::memcpy(b->GetSaveData(), SynGame_GetSaveData(), sizeof(SAVEDATA));
  b->SetupInnerSaveData();
  return b;
}

// The save image is global, so it is cleared on both sides of a test; otherwise monsters or flags
// would leak into the next one.
class InnerSaveDataTest : public ::testing::Test {
protected:
  void SetUp() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
  void TearDown() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
};

TEST_F(InnerSaveDataTest, HeaderSummarisesTheRunningGame) {
  GAMEDATA& game = *SynGame_GetGameData();
  game.system.play_time = 12345;
  std::strcpy(reinterpret_cast<char*>(game.player.name), "HERO");
  game.fld_info.mapId = 0x1234;
  SynGame_SetEvtBitFlg(477, 1);
  // Level and plus are picked around the level limit: 50 with plus 0 stands at it, 50 with plus 4
  // does not, and 49 is below it.
  keep({{7, 300, 50, 0, "ALPHA"}, {9, 301, 50, 4, "BETA"}, {11, 302, 49, 0, "GAMMA"}});
  ASSERT_EQ(SynGame_AddParty(7), 1);
  ASSERT_EQ(SynGame_AddParty(9), 1);
  ASSERT_EQ(SynGame_AddParty(11), 1);

  auto b = newBuffer();
  // Entries after the last summarised slot keep what the buffer held.
  b->player_data.monster_kind[3] = 0x5555;
  b->player_data.monster_level[3] = 0x66;
  // Names are copied as their whole 28-byte fields, not as text: nothing of the old bytes stays.
  std::memset(b->player_data.player_name, 0xEE, sizeof(b->player_data.player_name));
  std::memset(b->player_data.monster_name[0], 0xEE, sizeof(b->player_data.monster_name[0]));
  const uint32_t headerSum = b->SetupInnerSaveData();

  const uint8_t* bytes = b->GetBuffer();
  EXPECT_EQ(std::memcmp(bytes, "stsk", 4), 0);
  EXPECT_EQ(b->Version(), 3u);
  EXPECT_EQ(b->Size(), 1780856u);
  const PlayerData& s = b->player_data;
  EXPECT_EQ(s.play_time, 12345u);
  EXPECT_STREQ(reinterpret_cast<const char*>(s.player_name), "HERO");
  EXPECT_STREQ(reinterpret_cast<const char*>(s.monster_name[0]), "ALPHA");
  EXPECT_STREQ(reinterpret_cast<const char*>(s.monster_name[1]), "BETA");
  // Compares the full field, so a 0xEE left behind the text's nul would fail here although the
  // string checks above pass.
  EXPECT_EQ(std::memcmp(s.player_name, game.player.name, sizeof(s.player_name)), 0);
  EXPECT_EQ(std::memcmp(s.monster_name[0], SynGame_GetSaveData()->monster[0].name, sizeof(s.monster_name[0])), 0);
  EXPECT_EQ(s.monster_kind[0], 300);
  EXPECT_EQ(s.monster_kind[1], 301);
  // The top bit marks a monster at its limit: 50 is 0x32, and 0x32 + 0x80 = 0xB2. Readers of this
  // byte have to mask the bit off to get the level.
  EXPECT_EQ(s.monster_level[0], 0xB2) << "level 50 at the level limit of plus 0";
  EXPECT_EQ(s.monster_level[1], 50) << "plus 4 allows more than level 50";
  EXPECT_EQ(s.monster_level[2], 49) << "below the level limit: no mark";
  EXPECT_EQ(s.monster_kind[3], 0x5555);
  EXPECT_EQ(s.monster_level[3], 0x66);
  EXPECT_EQ(s.party_num, 3);
  EXPECT_EQ(s.event_flag_477, 1);
  EXPECT_EQ(s.map_id, 0x1234);
  // The returned sum, the stored one and a fresh calculation must be the same number.
  EXPECT_EQ(headerSum, b->StoredHeaderSum());
  EXPECT_EQ(headerSum, b->CalcHeaderSum());
  EXPECT_TRUE(b->IsInnerDataValid());
}

TEST_F(InnerSaveDataTest, EmptyPartyGivesCountZeroAndKeepsTheSummaryBytes) {
  auto b = newBuffer();
  std::memset(b->player_data.monster_name, 0x41, sizeof(b->player_data.monster_name));
  b->SetupInnerSaveData();
  EXPECT_EQ(b->player_data.party_num, 0);
  // First byte of the first name and last byte of the fourth: with no party members the name block
  // is not touched at all.
  EXPECT_EQ(b->player_data.monster_name[0][0], 0x41);
  EXPECT_EQ(b->player_data.monster_name[3][27], 0x41);
}

TEST_F(InnerSaveDataTest, SumsAreLittleEndianWordSums) {
  SynGame_GetSaveData()->save_version.version = 0x01020304;
  // As the highest byte of the last little-endian word, 0x80 adds 0x80000000 to the sum.
  SynGame_GetSaveData()->extra_data.reserve_buffer[231] = 0x80;  // the last byte of the image
  auto b = builtBuffer();
  uint32_t image = 0x01020304u + 0x80000000u;
  EXPECT_EQ(b->StoredImageSum(), image);
  uint32_t header = 0;
  // The header sum covers the first 176 bytes, which leaves the stored sums out. Words are put
  // together byte by byte, so the expected value does not depend on the host's byte order.
  for (int i = 0; i < 176; i += 4) {
    const uint8_t* w = b->GetBuffer() + i;
    header += static_cast<uint32_t>(w[0]) | static_cast<uint32_t>(w[1]) << 8 | static_cast<uint32_t>(w[2]) << 16 |
              static_cast<uint32_t>(w[3]) << 24;
  }
  EXPECT_EQ(b->StoredHeaderSum(), header);
}

// A short file's image ends anywhere: whole words, then a partial word padded with zeros.
TEST_F(InnerSaveDataTest, ImageSumsOfAnyLengthAreWordSumsWithTheLastWordPadded) {
  auto b = newBuffer();
  uint8_t* bytes = b->GetBuffer();
  // The product alone would repeat every 256 bytes; the shifted term changes the pattern every
  // 512, so words read from a wrong place are likely to show.
  for (std::size_t i = 0; i < InnerSaveData::kBufferSize; ++i) bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 9));
  for (std::size_t end : {std::size_t{184}, std::size_t{185}, std::size_t{199}, std::size_t{200}, std::size_t{203},
                          std::size_t{215}, std::size_t{4097}, std::size_t{InnerSaveData::kBufferSize}}) {
    uint32_t sum = 0;
    for (std::size_t i = InnerSaveData::kHeaderSize; i < end; ++i) {
      // A byte's place is counted from the image start, not the buffer start. With end 185 one
      // byte is added unshifted; with 199 there are three whole words and three bytes of a fourth.
      sum += static_cast<uint32_t>(bytes[i]) << (8 * ((i - InnerSaveData::kHeaderSize) % 4));
    }
    EXPECT_EQ(b->CalcImageSum(end), sum) << "image up to byte " << end;
  }
}

// The save copies its image and sums it in one pass: the same bytes and sums as a copy and then
// the header, over an image with every byte different from its neighbours' and the last one set.
TEST_F(InnerSaveDataTest, ImageCopiedWhileSummedMatchesCopyThenSum) {
  SynGame_GetGameData()->system.play_time = 4242;
  auto* image = reinterpret_cast<uint8_t*>(SynGame_GetSaveData());
  for (std::size_t i = 0; i < sizeof(SAVEDATA); ++i) image[i] = static_cast<uint8_t>(i * 131 + (i >> 9) + 1);
  const auto twoPasses = builtBuffer();
  auto onePass = newBuffer();
  // This overload takes the image as an argument and copies it itself, so the buffer is not filled
  // beforehand.
  const uint32_t headerSum = onePass->SetupInnerSaveData(*SynGame_GetSaveData());
  EXPECT_EQ(headerSum, twoPasses->StoredHeaderSum());
  EXPECT_EQ(onePass->StoredImageSum(), twoPasses->StoredImageSum());
  EXPECT_EQ(std::memcmp(onePass->GetBuffer(), twoPasses->GetBuffer(), InnerSaveData::kBufferSize), 0);
  EXPECT_TRUE(onePass->IsInnerDataValid());
}

TEST_F(InnerSaveDataTest, AnyChangedBitFailsTheCheck) {
  SynGame_GetGameData()->system.play_time = 777;
  auto b = builtBuffer();
  ASSERT_TRUE(b->IsInnerDataValid());
  // Every summed header byte, the two sums, and image bytes at its start, middle and end.
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < InnerSaveData::kHeaderSize; ++i) offsets.push_back(i);
  offsets.insert(offsets.end(), {184, 185, 890000, 1780855});
  for (std::size_t at : offsets) {
    for (int bit : {0, 7}) {
      // One flipped bit shifts a 32-bit word sum by a power of two, which can't wrap to zero, so a
      // single flip is bound to show. The second XOR restores the byte before the next round.
      b->GetBuffer()[at] ^= static_cast<uint8_t>(1u << bit);
      EXPECT_FALSE(b->IsInnerDataValid()) << "byte " << at << " bit " << bit;
      b->GetBuffer()[at] ^= static_cast<uint8_t>(1u << bit);
    }
  }
  // Passes only if each flip above was undone.
  EXPECT_TRUE(b->IsInnerDataValid());
}

TEST_F(InnerSaveDataTest, OnlyVersionThreeChecks) {
  auto b = builtBuffer();
  for (uint32_t version : {0u, 1u, 2u, 4u, 0xFFFFFFFFu}) {
    b->SetMagicVersionSize(version, InnerSaveData::kBufferSize);
    // Fresh sums make the version the only thing wrong.
    b->StoreSums();
    EXPECT_FALSE(b->IsInnerDataValid()) << "version " << version;
  }
  b->SetMagicVersionSize(3, InnerSaveData::kBufferSize);
  b->StoreSums();
  EXPECT_TRUE(b->IsInnerDataValid());
}

TEST_F(InnerSaveDataTest, WrongMagicOrSizeFailsEvenWithFreshSums) {
  auto b = builtBuffer();
  b->SetMagicVersionSize(3, InnerSaveData::kBufferSize - 4);
  b->StoreSums();
  EXPECT_FALSE(b->IsInnerDataValid());
  b->SetMagicVersionSize(3, InnerSaveData::kBufferSize);
  // Only the case of the first magic letter changes; the magic is compared exactly.
  b->GetBuffer()[0] = 'S';
  b->StoreSums();
  EXPECT_FALSE(b->IsInnerDataValid());
  EXPECT_FALSE(b->IsHeaderValid());
}

}  // namespace
