/*
 * Checks that the record accessors reach the right fields of the one global save record. Some
 * tests store through a setter and look at the raw field; others write the raw field, as a loaded
 * save would, and ask the getter. The fixture zeroes the whole record around each test, so a value
 * read back was put there by the test itself. The last test pins the byte offsets of the larger
 * blocks inside the game record.
 */
#include "GameData/RecordAccess.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

namespace {

class RecordAccess : public ::testing::Test {
protected:
  // The cast to void* tells the compiler that overwriting the record as raw bytes is intended.
  void SetUp() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }
  // Cleared again afterwards because the record is global: values left here would reach other
  // suites that run in the same program.
  void TearDown() override { std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA)); }

  static GAMEDATA& game() { return *SynGame_GetGameData(); }
  static TERA_INFO& tera() { return game().fld_info.teraData; }
};

TEST_F(RecordAccess, FieldSettersStoreIntoTheirFieldAndGettersReadIt) {
  // One setter and getter pair. A setter and getter that share the same wrong field would still
  // agree with each other, so holds looks at the field itself and getterAgrees is checked apart
  // from it.
  struct Case {
    const char* what;
    std::function<void()> set;
    std::function<bool()> holds;  // the field itself, read from the record
    std::function<bool()> getterAgrees;
  };
  // No row uses 0, which the cleared record already holds, so a setter that does nothing fails.
  // Some values also test the width: 200 would come back as -56 from a signed byte, and 0xBEEF
  // would turn negative in a signed 16-bit field. The fractions, such as 12.5 and 1.25, are exact
  // in binary, so the floats can be compared with ==.
  const Case cases[] = {
      {"move count", [] { SynGame_SetTeraMoveCnt(-7); }, [] { return tera().move_cnt == -7; },
       [] { return SynGame_GetTeraMoveCnt() == -7; }},
      {"anim frame", [] { SynGame_SetTeraAnimFrame(12.5f); }, [] { return tera().anim_frame == 12.5f; },
       [] { return SynGame_GetTeraAnimFrame() == 12.5f; }},
      {"dedazaduzi appear", [] { SynGame_SetDedazaduziAppear(200); }, [] { return tera().dedazaduzi_appear == 200; },
       [] { return SynGame_GetDedazaduziAppear() == 200; }},
      {"dedazaduzi point", [] { SynGame_SetDedazaduziPoint(3); }, [] { return tera().dedazaduzi_point == 3; },
       [] { return SynGame_GetDedazaduziPoint() == 3; }},
      {"serpent appear", [] { SynGame_SetGigaSerpentAppear(4); }, [] { return tera().gigaserpent_appear == 4; },
       [] { return SynGame_GetGigaSerpentAppear() == 4; }},
      {"serpent point", [] { SynGame_SetGigaSerpentPoint(5); }, [] { return tera().gigaserpent_point == 5; },
       [] { return SynGame_GetGigaSerpentPoint() == 5; }},
      {"serpent bridge", [] { SynGame_SetGigaSerpentBridgeTime(1.25f); },
       [] { return tera().gigaserpent_bridge_time == 1.25f; }, [] { return SynGame_GetGigaSerpentBridgeTime() == 1.25f; }},
      {"serpent levitation", [] { SynGame_SetGigaSerpentLevitationTime(2.5f); },
       [] { return tera().gigaserpent_levitation_time == 2.5f; },
       [] { return SynGame_GetGigaSerpentLevitationTime() == 2.5f; }},
      {"mammoth appear", [] { SynGame_SetYukiyaMammothAppear(6); }, [] { return tera().yukiyamammoth_appear == 6; },
       [] { return SynGame_GetYukiyaMammothAppear() == 6; }},
      {"mammoth point", [] { SynGame_SetYukiyaMammothPoint(7); }, [] { return tera().yukiyamammoth_point == 7; },
       [] { return SynGame_GetYukiyaMammothPoint() == 7; }},
      {"decay level", [] { SynGame_SetDizavDecayLevel(9); }, [] { return game().fld_info.dizavDecayLevel == 9u; },
       [] { return SynGame_GetDizavDecayLevel() == 9; }},
      {"sub player clothes", [] { SynGame_SetSubPlayerClothes(0xBEEF); },
       [] { return game().fld_info.subPlayerClothes == 0xBEEF; }, [] { return SynGame_GetSubPlayerClothes() == 0xBEEF; }},
      {"toramana", [] { SynGame_SetToramanaDist(33.5f); }, [] { return game().player.toramana_dist == 33.5f; },
       [] { return SynGame_GetToramanaDist() == 33.5f; }},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message; the expectations below read the same for each case.
    SCOPED_TRACE(c.what);
    c.set();
    EXPECT_TRUE(c.holds());
    EXPECT_TRUE(c.getterAgrees());
  }
}

TEST_F(RecordAccess, FlagBytesReadAsBoolsWhateverNonZeroValueTheyHold) {
  SynGame_SetTeraVisible(true);
  EXPECT_EQ(tera().visible, 1);
  EXPECT_TRUE(SynGame_GetTeraVisible());
  SynGame_SetTeraVisible(false);
  EXPECT_FALSE(SynGame_GetTeraVisible());

  // As a loaded save may hold them.
  tera().visible = 2;
  // A getter that compared the byte with 1 would answer false for 2, -1 and 5; the test against
  // zero gives true for all three.
  tera().arrival = -1;
  tera().biban_oasis_enter = 5;
  EXPECT_TRUE(SynGame_GetTeraVisible());
  EXPECT_TRUE(SynGame_GetTeraArrival());
  EXPECT_TRUE(SynGame_IsBibanHutOasisEnter());
  SynGame_SetTeraArrival(false);
  SynGame_SetBibanHutOasisEnter(false);
  EXPECT_FALSE(SynGame_GetTeraArrival());
  EXPECT_FALSE(SynGame_IsBibanHutOasisEnter());
}

TEST_F(RecordAccess, PlayerClothesGoIntoBothOutfitFields) {
  // One call has to write two copies of the outfit, one in the personal data and one in the
  // foreign master's profile, so both are read directly.
  SynGame_SetPlayerClothes(3);
  EXPECT_EQ(SynGame_GetSaveData()->profile_data.playersPersonalData.clothes, 3);
  EXPECT_EQ(game().online_foreign_master.player.profile.clothes_id, 3);
  EXPECT_EQ(SynGame_GetPlayerClothes(), 3);

  SynGame_SetPlayerClothes(0x1207);  // only the low byte is kept
  EXPECT_EQ(SynGame_GetPlayerClothes(), 7);
  EXPECT_EQ(game().online_foreign_master.player.profile.clothes_id, 7);
}

TEST_F(RecordAccess, SearchRateIsTakenFromTheAreaOfTheWorld) {
  // A reference into the live record, not a copy, so the rates written below are what the getter
  // sees.
  NAVIMAP_DATA& navi = game().fld_info.naviData;
  navi.desert.search_rate = 11;
  navi.water.search_rate = 22;
  navi.snow_ice.search_rate = 33;
  navi.sky.search_rate = 44;
  navi.parasite.search_rate = 66;
  struct Case {
    int world;
    int rate;
  };
  // Worlds 1 to 4 and 6 have an area with a rate of its own; the rates differ, so two swapped
  // areas would show. Worlds 0, 5, 7 and -1 have no area here and must give 0.
  for (const Case& c : {Case{1, 11}, Case{2, 22}, Case{3, 33}, Case{4, 44}, Case{6, 66}, Case{0, 0}, Case{5, 0},
                        Case{7, 0}, Case{-1, 0}}) {
    EXPECT_EQ(SynGame_GetFldSearchRate(c.world), c.rate) << "world " << c.world;
  }
  EXPECT_EQ(SynGame_GetMaviMapData(), &navi);
}

TEST_F(RecordAccess, WholeRecordGettersPointAtTheirPlaceInTheGameRecord) {
  // Taken as a byte pointer so that the subtraction in at() gives distances in bytes.
  const auto* base = reinterpret_cast<const unsigned char*>(SynGame_GetGameData());
  auto at = [base](const void* p) { return static_cast<const unsigned char*>(p) - base; };
  // A field added, removed or resized ahead of one of these blocks shifts it and fails here. The
  // offsets also bound the sizes: the field block has at most 5536 - 4640 = 896 bytes, the fast
  // adventure block at most 1332276 - 1332250 = 26.
  EXPECT_EQ(at(SynGame_GetFldInfo()), 4640);
  EXPECT_EQ(at(SynGame_GetCrossInfo()), 5536);
  EXPECT_EQ(at(SynGame_GetConvertInfo()), 6664);
  EXPECT_EQ(at(SynGame_GetFastAdventureInfo()), 1332250);
  EXPECT_EQ(at(SynGame_GetAutocouplingInfo()), 1332276);

  game().end_contents_dungeon.boss_type = 4;
  EXPECT_EQ(SynGame_GetEndContentsBossType(), 4);
}

}  // namespace
