/*
 * Tests how the tactics code gathers the party's monsters into two parallel arrays, and how its
 * help window treats its two labels. The first part fills the battle and hand-over tables by hand;
 * the second loads the help scene, which one test replaces on disk for a short time. Both the
 * tables and the scene file are shared with later tests, so the fixture and HelpScene put them
 * back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Battle/BtlDlvr.h"
#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/Object/Tactics.h"
#include "Corvane/Menu/MenuWidgetFixture.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/SceneFileWriter.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Battle::Menu::Object::BattleMonsterInfo;
using Corvane::Battle::Menu::Object::Tactics;
using Corvane::Battle::Menu::Object::TextWindow;

class BattleTacticsTest : public MenuWidgetTest {
protected:
  void TearDown() override {
    // Battle records point into the hand-over slots through info, so both tables are cleared
    // together and no record keeps a pointer to old data.
    for (int slot = 0; slot < 4; ++slot) {
      *BtlMns_GetBtlMns(0, slot) = BTLMNS{};
      *BtlDlvr_GetPartyAllyInfo(slot) = BTLDLVR_PARTY{};
    }
    MenuWidgetTest::TearDown();
  }
  // Replaces the help scene for one case and puts the sample one back afterwards.
  struct HelpScene {
    explicit HelpScene(const std::string& labels) : file(s_root / "2D/scene/common/kz_window_help.ccreator") {
      // The original bytes must be read before write() truncates the file, or the destructor would
      // have nothing to restore.
      std::ifstream in(file, std::ios::binary);
      original.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      write(romgen::SceneFileWriter::fromJson(
          "{ version: \"1.0\", root: { object_type: \"Node\", object: { name: \"kz_window_help\" }, children: [ "
          "{ object_type: \"Node\", object: { name: \"node_root\" }, children: [ " +
              labels + " ] } ] } }",
          "help"));
    }
    // Restoring in the destructor also covers a test that leaves the scope by an exception or a
    // failed assertion.
    ~HelpScene() { write(original); }
    void write(const std::vector<unsigned char>& bytes) {
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before the cached entries are dropped.
      std::ofstream(file, std::ios::binary | std::ios::trunc)
          .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    }
    std::filesystem::path file;
    std::vector<unsigned char> original;
  };
  // Returns one label as a scene fragment. The name is inserted without escaping, so it must not
  // contain quotes.
  static std::string label(const char* name) {
    return std::string("{ object_type: \"Label\", object: { node: { name: \"") + name +
           "\" }, labelText: \"x\", fontName: \"2D/font/TBUDRGothicH.ttf\", fontSize: 20, fontType: 2 }, children: [] }";
  }
};

TEST_F(BattleTacticsTest, ThePartyMonstersAreCollectedInSlotOrderOnce) {
  const uint32_t uids[4] = {11, 12, 0, 14};
  for (int slot = 0; slot < 4; ++slot) {
    if (uids[slot] == 0) continue;  // slot 2 holds no monster
    BTLDLVR_PARTY* p = BtlDlvr_GetPartyAllyInfo(slot);
    p->info.uid = uids[slot];
    p->info.kind = 1;
    BTLMNS* m = BtlMns_GetBtlMns(0, slot);
    m->info = &p->info;
    m->slot = static_cast<uint8_t>(slot);
    // HP is set in the battle record only and differs by slot: 0, 10 and 30 for slots 0, 1 and 3.
    m->prm.hp = static_cast<int16_t>(10 * slot);
  }
  std::vector<uint32_t> got;
  std::vector<BattleMonsterInfo> infos;
  // The second round passes in the arrays already filled by the first. They must still hold three
  // entries, so old content is replaced and not appended to.
  for (int round = 0; round < 2; ++round) {
    Tactics::initPartyStandbyMonsterInfoArrays(got, infos);
    EXPECT_EQ(got, (std::vector<uint32_t>{11, 12, 14})) << round;
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_EQ(infos[2].monster.uid, 14u);
    // The gap at slot 2 is closed up, so index 2 of the arrays belongs to battle slot 3.
    EXPECT_EQ(infos[2].battleMonster.slot, 3);
    // The hand-over slot was given no HP, so a 10 here shows that the monster data carries the
    // battle record's values.
    EXPECT_EQ(infos[1].monster.prm.hp, 10);
  }
}

TEST_F(BattleTacticsTest, TheHelpWindowStartsEmptyAndHidesTheEnemyText) {
  tovix2d::RefPtr<TextWindow> help = TextWindow::create();
  auto& player = Tovix2dEx::child<tovix2d::Label>(help->nodeTree(), "lab_player");
  EXPECT_EQ(player.getString(), "");
  EXPECT_TRUE(player.isVisible());
  EXPECT_FALSE(Tovix2dEx::child(help->nodeTree(), "lab_enemy").isVisible());
  help->setText("Attack the nearest enemy.");
  EXPECT_EQ(player.getString(), "Attack the nearest enemy.");
}

TEST_F(BattleTacticsTest, AHelpSceneNeedsThePlayerLabelOnly) {
  {
    // The braces end each replacement before the next begins, so the second HelpScene saves the
    // real scene and not the first replacement.
    HelpScene scene(label("lab_player"));
    tovix2d::RefPtr<TextWindow> help = TextWindow::create();
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(help->nodeTree(), "lab_player").getString(), "");
  }
  {
    // The enemy label alone is not enough: creation itself fails, not a later setText.
    HelpScene scene(label("lab_enemy"));
    EXPECT_ANY_THROW(TextWindow::create());
  }
}

}  // namespace
