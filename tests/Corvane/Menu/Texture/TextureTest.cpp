/*
 * Checks the file names the menus use for their pictures, and the pack that keeps the shared
 * sprite sheets loaded. The name tests call plain functions; an enemy kind table and a saved
 * custom monster are set up just where a name depends on them. The pack tests write small sheets
 * to disk and watch the sprite frame cache while ResidentTexturePack instances come and go. The
 * last test joins both halves by looking up names from the functions among the frames the pack
 * loads from the sample sheets.
 */
#include "Corvane/Menu/Texture/ResidentTexturePack.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Menu/Utils.h"
#include "Lib/Tovix2dEx/EngineFixture.h"
#include "SampleData.h"
#include "GameData/EnmyKind.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameMonster.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/PngWriter.h"
#include "romgen/SpriteSheetWriter.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace {

namespace Plate = Corvane::Menu::CommonMonsterPlate;
using Corvane::Menu::Texture::ResidentTexturePack;

TEST(MenuTexturePathTest, NamesAndBounds) {
  EXPECT_EQ(Corvane::Menu::ArrowUpDown::getIconPath(3, 5), "icon_arrow_up.png");
  EXPECT_EQ(Corvane::Menu::ArrowUpDown::getIconPath(5, 3), "icon_arrow_down.png");
  EXPECT_EQ(Corvane::Menu::ArrowUpDown::getIconPath(4, 4), "");
  EXPECT_EQ(Plate::partyStanbyIconFileName(2), "");
  // Index 2 is still accepted and 3 is the first to throw, while monsterFrameFileName below
  // already throws at 2.
  EXPECT_THROW(Plate::partyStanbyIconFileName(3), std::out_of_range);
  EXPECT_THROW(Plate::monsterFrameFileName(2), std::out_of_range);
  // Tactics count from 0 and the files from 1, so 4 gives 05. This name carries its folder because
  // it is a texture file of its own and not a frame in a sheet.
  EXPECT_EQ(Corvane::Menu::Tactics::getIconPath(4), "2D/textures/icon_strategy_05.png");
  EXPECT_EQ(Corvane::Menu::Tactics::getIconPath(5), "");
  EXPECT_EQ(Corvane::Menu::MiniPlate::getIconPath(11), "btn_txt_material.png");
  EXPECT_EQ(Corvane::Menu::MiniPlate::getIconPath(12), "");
  const char* const plates[] = {"btn_txt_matome_weapon_attack.png", "btn_txt_matome_item_name.png",
                                "btn_txt_matome_action01.png",      "btn_txt_matome_player_skill.png",
                                "btn_txt_matome_skill01.png",       "btn_txt_matome_move.png",
                                "btn_txt_matome_team_name.png",     "index_txt_ability_change.png",
                                "btn_txt_matome_clothes.png",       "btn_txt_matome_special_effects.png",
                                "btn_txt_matome_material.png",      "btn_txt_material.png"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Corvane::Menu::MiniPlate::getIconPath(i), plates[i]) << i;
  for (int i = 0; i < 4; ++i) {
    // The enum counts from 0 and the files from 1.
    EXPECT_EQ(Corvane::Menu::Texture::getIconPath(static_cast<Corvane::Menu::Texture::eSeedStatusIcon>(i)),
              "icon_status_0" + std::to_string(i + 1) + ".png");
  }
}

// An id is 2048 plus 588 for each step of the type letter, 84 and 12 for each step of the two
// parts, and 1 for each colour. 3237 is 2048 + 2 * 588 + 12 + 1, which gives the letter c, 01 in
// the first part field and colour 01. The last case gives d, 04 and 07; its 12 * 5 leaves no mark
// in the name, as type d shows one part.
TEST(MenuTexturePathTest, CustomMonsterIconsUnpackTheirParts) {
  struct Case {
    uint16_t id;
    const char* name;
  };
  // For type c the step of 12 fills the first field and the step of 84 the middle one: 167 is 84 +
  // 12 * 6 + 11, hence 06_01_11. From 168 to 503 the middle field is back at 00, and 504, six
  // times 84, gives 06.
  const Case cases[] = {{2048, "icon_monster_ca00_00.png"},
                        {3224, "icon_monster_cc00_00_12.png"},
                        {3308, "icon_monster_cc00_01_00.png"},
                        {3237, "icon_monster_cc01_00_01.png"},
                        // The second body type's plain variants end at 167 and begin again at 168 up to 503.
                        {3224 + 167, "icon_monster_cc06_01_11.png"},
                        {3224 + 168, "icon_monster_cc00_00_14.png"},
                        {3224 + 503, "icon_monster_cc06_00_11.png"},
                        {3224 + 504, "icon_monster_cc00_06_00.png"},
                        {2048 + 588 * 3 + 84 * 4 + 12 * 5 + 7, "icon_monster_cd04_07.png"}};
  for (const Case& c : cases) EXPECT_EQ(Plate::customMonsterIconFileName(c.id), c.name) << c.id;
}

TEST(MenuTexturePathTest, MonsterIconsOutsideTheKindsAskAQuestion) {
  // 0 and 2049 lie just outside the valid kinds, one on each side.
  for (int kind : {0, 2049}) EXPECT_EQ(Plate::monsterIconFileName(kind, 0, false, false), "icon_monster_question_m.png");
  EXPECT_EQ(Plate::monsterIconFileName(2048, 0, false, false), "icon_monster_2048.png") << "the last kind has its icon";
  // The third argument set to true hides even a valid kind; with false, kind 12 has its own icon.
  EXPECT_EQ(Plate::monsterIconFileName(12, 0, true, false), "icon_monster_question_m.png");
}

// Kind 30 is scouted as kind 31; 705 is a custom monster whose saved parts give its icon.
class MonsterIconTest : public Tovix2dEx::test::EngineTest {
protected:
  // Row 30 is the one row given values, and the file has to be written before the table is read.
  // Other kinds, such as 12, therefore have no scout kind to replace them.
  void SetUp() override {
    EngineTest::SetUp();
    romgen::EnmyKindTblWriter kinds;
    romgen::EnmyKindRow scouted;
    scouted.rank = 1;
    scouted.scoutKind = 31;
    kinds.set(30, scouted);
    writeFile("Param/EnmyKindTbl.bin", kinds.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  }
  void TearDown() override {
    EnmyKind_ReleaseEnmyKindTbl();
    EngineTest::TearDown();
  }
};

TEST_F(MonsterIconTest, ScoutKindsAndCustomMonstersPickTheirIcon) {
  CUSTOMMONSTER_PARAM* saved = SynGame_GetCustomMonsterData(0);
  ASSERT_NE(saved, nullptr);
  // The pointer leads into the game's shared save data, so the record is copied here and put back
  // at the end; otherwise the changed parts would reach later tests.
  const CUSTOMMONSTER_PARAM kept = *saved;
  saved->kind = 3;
  saved->parts_id[0] = 4;
  saved->parts_id[1] = 5;
  // Type 3, parts 4 and 5 and colour 7 are the numbers packed into the last id of the unpacking
  // test, so both ways must lead to the same name.
  saved->parts_color[0] = 7;
  struct Case {
    int kind;
    uint16_t custom;
    const char* name;
  };
  // A custom value of 0 means that no icon id is given. Kind 705 then falls back on the saved
  // parts, while 3224 is unpacked directly and the saved parts are not used.
  const Case cases[] = {
      {30, 0, "icon_monster_0031.png"},
      {30, 77, "icon_monster_0031.png"},  // the scout kind wins over a given icon
      {12, 77, "icon_monster_0077.png"},
      {705, 0, "icon_monster_cd04_07.png"},  // from the saved custom monster
      {705, 3224, "icon_monster_cc00_00_12.png"},  // a given id is taken as it is
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Plate::monsterIconFileName(c.kind, c.custom, false, false), c.name) << c.kind << " " << c.custom;
  }
  // Hiding also wins over the icon of a custom monster.
  EXPECT_EQ(Plate::monsterIconFileName(705, 0, true, false), "icon_monster_question_m.png");
  *saved = kept;
}

class ResidentTexturePackTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    romgen::SpriteSheetWriter sheet("common_0.png");
    romgen::SpriteSheetWriter::Frame frame;
    frame.name = "icon_party_02.png";
    frame.width = 8;
    frame.height = 8;
    sheet.add(frame);
    sheet.setTextureSize(8, 8);
    // This is the one sheet on disk, so the pack meets missing files for all the others it tries
    // to load.
    writeFile("2D/texture_pack/common_0.plist", sheet.text());
    writeFile("2D/texture_pack/common_0.png", romgen::writePng(8, 8));
  }
};

TEST_F(ResidentTexturePackTest, OneLoadSharedByAllInstances) {
  auto* cache = tovix2d::SpriteFrameCache::getInstance();
  {
    // Held by pointer, so the test can end each instance at a chosen point.
    auto first = std::make_unique<ResidentTexturePack>();
    ASSERT_NE(cache->getSpriteFrameByName("icon_party_02.png"), nullptr) << "missing sheets do not stop the rest";
    auto second = std::make_unique<ResidentTexturePack>();
    EXPECT_EQ(ResidentTexturePack::useCount(), 2);
    // The count falls from 2 to 1, and the sheets must stay for the instance that is left.
    second.reset();
    EXPECT_NE(cache->getSpriteFrameByName("icon_party_02.png"), nullptr);
    // A purge drops the frames that nothing but the cache holds, so a frame that survives it is
    // held by the pack.
    cache->removeUnusedSpriteFrames();
    EXPECT_NE(cache->getSpriteFrameByName("icon_party_02.png"), nullptr) << "held through purges";
  }
  EXPECT_EQ(ResidentTexturePack::useCount(), 0);
  // The last instance takes its frames out of the cache itself; no purge runs after it ends.
  EXPECT_EQ(cache->getSpriteFrameByName("icon_party_02.png"), nullptr);
}

// Each of the nineteen resident sheets is loaded by its own name.
TEST_F(ResidentTexturePackTest, EveryResidentSheetIsLoaded) {
  std::vector<std::string> sheets;
  for (int i = 0; i < 8; ++i) sheets.push_back("common_" + std::to_string(i));
  for (const char* name : {"startup_ui_0", "icon_monster_0", "icon_monster_1", "icon_monster_2", "icon_monster_making_0",
                           "icon_monster_making_1", "icon_monster_parts_0", "menu_field_0", "menu_field_1", "map_0",
                           "battle_0"}) {
    sheets.push_back(name);
  }
  // Keeps the list above complete, since a name left out would otherwise just go unchecked.
  ASSERT_EQ(sheets.size(), 19u);
  for (const std::string& sheet : sheets) {
    romgen::SpriteSheetWriter writer(sheet + ".png");
    romgen::SpriteSheetWriter::Frame frame;
    // The frame is named after its sheet, so a lookup shows which sheet was loaded and which was
    // not.
    frame.name = "frame_of_" + sheet + ".png";
    frame.width = 8;
    frame.height = 8;
    writer.add(frame);
    writer.setTextureSize(8, 8);
    writeFile("2D/texture_pack/" + sheet + ".plist", writer.text());
    writeFile("2D/texture_pack/" + sheet + ".png", romgen::writePng(8, 8));
  }
  auto* cache = tovix2d::SpriteFrameCache::getInstance();
  {
    // The pack loads in its constructor, so all the files have to be on disk by now.
    ResidentTexturePack pack;
    for (const std::string& sheet : sheets) {
      EXPECT_NE(cache->getSpriteFrameByName("frame_of_" + sheet + ".png"), nullptr) << sheet;
    }
  }
  for (const std::string& sheet : sheets) {
    EXPECT_EQ(cache->getSpriteFrameByName("frame_of_" + sheet + ".png"), nullptr) << sheet;
  }
}

// The sample sheets hold every frame the menus' tables name.
class SampleTexturePackTest : public Tovix2dEx::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-menu-textures-", {"textures"}, &m_data));
    // Points the engine at the built sample folder, from which the pack then reads its sheets.
    tovix2d::FileUtils::getInstance()->setRootFolder(m_data.string());
  }
  void TearDown() override {
    EngineTest::TearDown();
    // The folder is built anew for each test of this fixture, so it is removed here, once the base
    // has taken down.
    std::filesystem::remove_all(m_data);
  }
  std::filesystem::path m_data;
};

TEST_F(SampleTexturePackTest, TablesNameFramesOfTheResidentSheets) {
  // Has to live through all the lookups below, since the frames leave the cache with the last
  // pack.
  ResidentTexturePack pack;
  auto* cache = tovix2d::SpriteFrameCache::getInstance();
  namespace Icon = Corvane::Menu::Utils::Icon;
  // The first entry is read again by index below, so the name for kind 12 has to stay in front.
  std::vector<std::string> names = {Plate::monsterIconFileName(12, 0, false, false),
                                    Plate::monsterIconFileName(0, 0, false, false),
                                    Plate::partyStanbyIconFileName(0),
                                    Plate::monsterFrameFileName(1),
                                    Plate::customMonsterIconFileName(2048),
                                    Corvane::Menu::ArrowUpDown::getIconPath(1, 2),
                                    Corvane::Menu::MiniPlate::getIconPath(11),
                                    Icon::getKeyName(Icon::eKeyFiles::Platinum),
                                    Icon::getNumberLargeName(Icon::eNumberFiles::N9),
                                    Icon::getAttackEffectName(Icon::eAttackEffect::Damage05)};
  for (int i = 0; i < 8; ++i) names.push_back(Icon::getItemName(static_cast<Icon::eItemFiles>(i)));
  // Both ends of the range are included. A character without an icon gives null and is left out.
  for (char16_t c = 0xFF73; c <= 0xFF98; ++c) {
    if (const char* frame = Corvane::Menu::Utils::getGameMessageIconFile(c)) names.push_back(frame);
  }
  EXPECT_EQ(names[0], "icon_monster_0012.png");
  for (const std::string& name : names) EXPECT_NE(cache->getSpriteFrameByName(name), nullptr) << name;
  // These are texture files with a folder in their name, so they are looked up on disk and not in
  // the frame cache.
  for (const std::string& path : {Corvane::Menu::Utils::getWeaponIconMonsterSelectPath(0),
                                  Corvane::Menu::Utils::getGenderIconPath(2), Corvane::Menu::Tactics::getIconPath(4)}) {
    EXPECT_TRUE(tovix2d::FileUtils::getInstance()->isFileExist(path)) << path;
  }
}

}  // namespace
