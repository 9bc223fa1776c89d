/*
 * Prepares the game state the plate tests stand on and gives them helpers to fill records and
 * inspect nodes. The sample files are built once per suite under s_root; for each test the kind
 * and status tables and the texture sheets are loaded, and TearDown releases them in reverse.
 * Tests write a record with keep, build a widget from it and compare its nodes through at and
 * shows.
 */
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Battle/BtlStsTbl.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"
#include "MenuWidgetFixture.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/BtlStsTblWriter.h"
#include "romgen/EnmyKindTblWriter.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

// The menu widgets' screen with the resident sheets, a kind table (kind 1 small, 2 medium,
// 3 large, 4 giant, 5 of class 5 as damaged data may hold) and status rows whose conditions
// are 7 (status 1) and 0 (status 2).
class MonsterPlateTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-monster-plates-", {"scenes", "fonts", "textures"}, &s_root));
  }

  void SetUp() override {
    MenuWidgetTest::SetUp();
    romgen::EnmyKindTblWriter kinds;
    // Indexed by kind, with the class stored times three: 3 is class 1 (medium), 9 is class 3
    // (giant), and 15 gives class 5, beyond the four known sizes. Entry 0 is unused because kinds
    // start at 1.
    const unsigned sizes[] = {0, 0, 3, 6, 9, 15};
    for (int kind = 1; kind <= 5; ++kind) {
      romgen::EnmyKindRow row;
      row.rank = 3;
      row.family = 1;
      row.sizeClass = sizes[kind];
      row.weaponTypes = 0x01;
      row.modelName = "m001";
      kinds.set(kind, row);
    }
    writeParam("EnmyKindTbl.bin", kinds.bytes());
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
    romgen::BtlStsTblWriter statuses;
    romgen::StatusRow sleepy;
    sleepy.efcPlus = 209;
    romgen::StatusRow numb;
    numb.efcPlus = 206;
    statuses.set(0, romgen::StatusRow{});
    statuses.set(1, sleepy);
    statuses.set(2, numb);
    const std::vector<unsigned char> bytes = statuses.bytes();
    ASSERT_TRUE(BtlDat_SetStatusTbl(bytes.data(), static_cast<uint32_t>(bytes.size())));
    // Loads the sheets whose frames shows looks up by name.
    m_pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
  }

  void TearDown() override {
    m_pack.reset();
    BtlDat_ResetStatusTables();
    EnmyKind_ReleaseEnmyKindTbl();
    MenuWidgetTest::TearDown();
  }

  // Replaces the file if an earlier test wrote it. The stream is closed first so the bytes are on
  // disk, then the file cache is purged so an older lookup does not hide the new file.
  static void writeParam(const std::string& name, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(s_root / "Param");
    std::ofstream out(s_root / "Param" / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  }

  // A kept monster in record i.
  static MONSTER_INFO& keep(int i, uint32_t uid, int kind) {
    MONSTER_INFO& m = SynGame_GetAllMonsterInfo()[i];
    // Clears the whole record, so equipment, traits, skills and death start at zero. HP and MP
    // then start full.
    std::memset(static_cast<void*>(&m), 0, sizeof(m));
    m.uid = uid;
    m.kind = static_cast<int16_t>(kind);
    m.prm.hpmax = 50;
    m.prm.hp = 50;
    m.prm.mpmax = 20;
    m.prm.mp = 20;
    m.prm.attack = 30;
    m.prm.level = 10;
    return m;
  }

  static void setParty(std::initializer_list<uint32_t> uids) {
    int slot = 0;
    // Fills slots from the first one on; slots past the end of the list keep their former uids.
    for (uint32_t uid : uids) SynGame_GetPlayerInfo()->party[slot++] = uid;
  }

  static bool shows(const tovix2d::Node& node, const std::string& frame) {
    const auto* sprite = dynamic_cast<const tovix2d::Sprite*>(&node);
    tovix2d::SpriteFrame* f = tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    // An unknown frame name gives null, as does a sprite without a frame. Without the null test
    // those two would count as a match.
    return sprite != nullptr && f != nullptr && sprite->getSpriteFrame() == f;
  }

  static tovix2d::Node& at(tovix2d::Node& root, const std::string& name) { return Tovix2dEx::child(root, name); }

  static uint32_t se(Corvane::Menu::Se::eID id) { return Corvane::Menu::Se::getSeId(id); }

  // Needed for tests that tap; those that merely read nodes work without a scene.
  void addToScene(tovix2d::Node& node) {
    node.setPosition(375, 667);
    scene->addChild(&node);
  }

private:
  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> m_pack;
};
