/*
 * Checks what the two monster detail pages, their header and the window around them show for a
 * kind at different points of the player's record: met, joined, or met but held back by the
 * spoiler flag. The fixture writes small binary tables, loads them into the shared library tables
 * and registers one habitat name; a test may then write a table again and reload it. Records and
 * flags are set before a page is created, because labels are read straight after create with no
 * frame run between. Expected texts are mainly looked up by message id through msg, so a change of
 * wording does not break them.
 */
#include "Corvane/Field/Menu/Library/Monster/Status.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

#include "../LibraryPageFixture.h"
#include "Corvane/Field/Menu/Library/Monster/ViewMonster.h"
#include "Corvane/Menu/MonsterStatus/ListCharacteristic.h"
#include "Corvane/Menu/PageViewHelper.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "Mobile/ModelBasic.h"
#include "Resource/Manager.h"
#include "Tarno/Field/FieldMapDefs.h"
#include "romgen/Combination4GTblWriter.h"
#include "romgen/MonsLibTblWriter.h"
#include "tovix2d/3d/Animation3D.h"

namespace {

using Corvane::Field::Menu::Library::Monster::Detail01;
using Corvane::Field::Menu::Library::Monster::Detail02;
using Corvane::Field::Menu::Library::Monster::Status;
using Corvane::Field::Menu::Library::Monster::WinMonster;
using Corvane::Menu::MonsterStatus::ListCharacteristicICon;

// Kind 1 (model m001) of family 1, kind 2 of family 2, kind 3 with a habitat in two places.
class StatusTest : public LibraryPageTest {
protected:
  static void SetUpTestSuite() {
    // A fatal assertion inside a helper returns only from that helper, so the macro is needed to
    // stop the setup here as well. The sample folder is built once and shared by the tests of the
    // suite, while the tables in it are written again in SetUp.
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-library-status-",
                                            {"files", "models", "scenes", "fonts", "messages", "textures"}, &s_root));
  }
  void SetUp() override {
    LibraryPageTest::SetUp();
    StaticInstance::mResourceMgr = std::make_unique<Resource::Manager>();
    // Kind 1 has a skill, weapons and both drop items filled in, so that the joined page has
    // something to print in those fields.
    romgen::EnmyKindRow one = kind(1, 1);
    one.modelName = "m001";
    one.skill = 3;
    one.weaponTypes = 0x2A;  // categories 1, 3 and 5
    one.dropItem1 = 1;
    one.dropItem2 = 2;
    romgen::EnmyKindRow two = kind(2, 2);
    two.weaponTypes = 0x01;  // shown only once joined
    ASSERT_NO_FATAL_FAILURE(loadKinds({{1, one}, {2, two}, {3, kind(3, 3)}}));
    // Rows are indexed by kind: four entries cover kinds 1 to 3, and entry 0 stays blank. Between
    // them the rows give three habitat results: none for kind 1, one place for kind 2, two places
    // for kind 3. Only kind 1 has parents, and its moreRecipes flag is what should bring up the
    // mark beside their names.
    std::vector<romgen::MonsLibRow> rows(4);
    rows[1].parent1 = 2;
    rows[1].parent2 = 3;
    rows[1].moreRecipes = true;
    rows[3].habitatMap = "F0101";
    rows[3].habitatNum = 2;
    rows[2].habitatMap = "F0101";
    rows[2].habitatNum = 1;
    writeParam("MonsLibTbl.bin", romgen::MonsLibTblWriter::bytes(rows));
    ASSERT_TRUE(libraryTables().LoadMonsterParameter());
    // The habitat row stores a map name, and this call ties that name to number 1. That is why the
    // tests expect msg(18, 2, 1) as the habitat text.
    FieldMapDefs::RegisterHabitatName("F0101", 1);
  }
  // Menus are popped first and given five frames to close while the fixture and the resource
  // manager still exist. The manager is released only after the base fixture is down, and the
  // animation cache is emptied last so that no cached animation passes into the next test.
  void TearDown() override {
    FieldMapDefs::ClearHabitatNames();
    if (manager != nullptr) {
      manager->popAll();
      run(5);
    }
    LibraryPageTest::TearDown();
    StaticInstance::mResourceMgr.reset();
    tovix2d::Animation3D::clearCache();
  }

  // The pages take a pointer to a record, so callers keep the returned value in a local that
  // outlives the page's creation.
  static MONSTER_INFO record(unsigned short k) {
    MONSTER_INFO m{};
    m.kind = k;
    m.step = 1;
    return m;
  }
  // Joining needs both records: the encounter alone leaves a kind met but not joined, which is the
  // state the first two tests rely on.
  static void join(int k) {
    SynGame_SetMonsterEncountRecord(k);
    SynGame_SetMonsterNakamaRecord(k, 0);
  }
  // Labels of the ten trait slots that hold a row, in slot order.
  static std::vector<std::string> traitRows(tovix2d::Node& page) {
    // Slots without a row are skipped, so the size of the result is the number of filled slots. A
    // row whose name node is not a label adds "?", which keeps the count right and makes a text
    // comparison fail.
    std::vector<std::string> out;
    tovix2d::Node& holder = Tovix2dEx::child(page, "node_characteristic");
    for (int i = 1; i <= 10; ++i) {
      char name[48];
      std::snprintf(name, sizeof name, "node_list_characteristic_icon%02d", i);
      tovix2d::Node& slot = Tovix2dEx::child(holder, name);
      if (auto* row = findNode<ListCharacteristicICon>(slot)) {
        auto* label = dynamic_cast<tovix2d::Label*>(row->getNameNode());
        out.push_back(label != nullptr ? label->getString() : "?");
      }
    }
    return out;
  }
  static int weaponIcons(tovix2d::Node& page) {
    int n = 0;
    for (int i = 1; i <= 7; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "spr_icon_weapon%02d", i);
      if (shown(Tovix2dEx::child(page, "node_weapon"), name)) {
        // Icons must be packed from the first place without gaps. With icons 1 and 3 shown, n is 1
        // when i reaches 3, so 2 is compared with 3 and the check fails.
        EXPECT_EQ(n + 1, i) << "icons fill the first places";
        ++n;
      }
    }
    return n;
  }
};

// Kind 2 is met but not joined. Name, rank, family, maxima, habitat and parent text are open at
// this stage, while skill, weapons and traits show placeholders: msg(18, 0, 20) for the first two,
// and msg(8, 0, 2048) in each of the ten trait slots.
TEST_F(StatusTest, AMetUnjoinedKindShowsNameRankAndMaximaButNoSkillWeaponsOrTraits) {
  SynGame_SetMonsterEncountRecord(2);
  MONSTER_INFO m = record(2);
  tovix2d::RefPtr<Detail01> page = Detail01::create(&m);
  EXPECT_EQ(text(*page, "lab_monster_name"), msg(2, 0, 2));
  EXPECT_NE(text(*page, "lab_rank"), msg(18, 0, 18));
  EXPECT_NE(text(*page, "lab_hp05"), msg(18, 0, 20));
  EXPECT_EQ(text(Tovix2dEx::child(*page, "node_skill"), "lab_number"), msg(18, 0, 20));
  EXPECT_EQ(text(Tovix2dEx::child(*page, "node_weapon"), "lab_no_weapon"), msg(18, 0, 20));
  // SetUp gives kind 2 a weapon bit, so zero icons means that the page holds them back, not that
  // there is nothing to draw.
  EXPECT_EQ(weaponIcons(*page), 0);
  const std::vector<std::string> traits = traitRows(*page);
  EXPECT_EQ(traits, std::vector<std::string>(10, msg(8, 0, 2048)));
  EXPECT_TRUE(shown(*page, "spr_icon_family"));
  tovix2d::RefPtr<Detail02> second = Detail02::create(&m);
  EXPECT_EQ(text(Tovix2dEx::child(*second, "node_seisokuti"), "lab_number"), msg(18, 2, 1)) << "habitat shown";
  EXPECT_FALSE(shown(Tovix2dEx::child(*second, "node_seisokuti"), "lab_ect")) << "one place only";
  // Row 2 names no parents, which has a text of its own, msg(18, 0, 23), different from the
  // placeholder for a parent that is hidden.
  EXPECT_EQ(text(Tovix2dEx::child(*second, "node_parent"), "lab_parent_name01"), msg(18, 0, 23));
  EXPECT_FALSE(shown(Tovix2dEx::child(*second, "node_parent"), "lab_symbol")) << "no second parent";
  tovix2d::RefPtr<WinMonster> header = WinMonster::create(&m);
  EXPECT_EQ(text(*header, "lab_index02"), msg(2, 0, 2));
  EXPECT_EQ(text(*page, "lab_rank"), msg(4, 5, 1)) << "the rank bits only, not the family above them";
}

TEST_F(StatusTest, TheSpoilerFlagShowsAMetKindAsNeverMet) {
  SynGame_SetMonsterEncountRecord(2);
  ASSERT_NO_FATAL_FAILURE(loadDelivery({}));
  // Kind 2 goes in the first list of the flags file. The file has to be written before
  // ReadLibFlags, and both before the pages are created. The encounter record stays set, so any
  // placeholder below comes from the flag alone.
  writeParam("MonsLibFlags.bin", romgen::MonsLibFlagsWriter::bytes({2}, {}));
  ASSERT_TRUE(LibParam::ReadLibFlags());
  MONSTER_INFO m = record(2);
  tovix2d::RefPtr<Detail01> page = Detail01::create(&m);
  EXPECT_EQ(text(*page, "lab_monster_name"), msg(18, 0, 20));
  EXPECT_EQ(text(*page, "lab_rank"), msg(18, 0, 18));
  EXPECT_EQ(text(*page, "lab_hp05"), msg(18, 0, 20));
  EXPECT_FALSE(shown(*page, "spr_icon_family"));
  tovix2d::RefPtr<WinMonster> header = WinMonster::create(&m);
  EXPECT_EQ(text(*header, "lab_index02"), msg(18, 0, 20));
  tovix2d::RefPtr<Detail02> second = Detail02::create(&m);
  EXPECT_EQ(text(Tovix2dEx::child(*second, "node_seisokuti"), "lab_number"), msg(18, 0, 20));
  EXPECT_EQ(text(Tovix2dEx::child(*second, "node_parent"), "lab_parent_name01"), msg(18, 0, 20));
}

TEST_F(StatusTest, AJoinedKindShowsEveryFieldAndItsWeaponsInCategoryOrder) {
  join(1);
  // Kind 1 has parents 2 and 3. Joining 2 but not 3 lets one page show both outcomes: a name for
  // the first parent and the placeholder for the second.
  join(2);
  MONSTER_INFO m = record(1);
  tovix2d::RefPtr<Detail01> page = Detail01::create(&m);
  EXPECT_EQ(text(*page, "lab_monster_name"), msg(2, 0, 1));
  EXPECT_EQ(text(Tovix2dEx::child(*page, "node_skill"), "lab_number"), Corvane::Ui::Utils::getSkillName(3));
  EXPECT_EQ(text(Tovix2dEx::child(*page, "node_weapon"), "lab_no_weapon"), "");
  // The mask 0x2A has bits 1, 3 and 5 set, which makes three icons. They are expected in places 1
  // to 3 and not in places 1, 3 and 5, as weaponIcons also checks.
  EXPECT_EQ(weaponIcons(*page), 3);
  tovix2d::RefPtr<Detail02> second = Detail02::create(&m);
  tovix2d::Node& parents = Tovix2dEx::child(*second, "node_parent");
  EXPECT_EQ(text(parents, "lab_parent_name01"), msg(2, 0, 2)) << "joined parent";
  EXPECT_EQ(text(parents, "lab_parent_name02"), msg(18, 0, 20)) << "parent not joined";
  EXPECT_TRUE(shown(parents, "lab_symbol"));
  EXPECT_TRUE(shown(parents, "lab_etc")) << "more recipes";
  EXPECT_FALSE(shown(parents, "lab_parent_name03"));
  EXPECT_EQ(text(Tovix2dEx::child(*second, "node_item"), "lab_number"), msg(3, 0, 1));
  EXPECT_EQ(text(Tovix2dEx::child(*second, "node_item_rare"), "lab_number"), msg(3, 0, 2));
  EXPECT_EQ(text(Tovix2dEx::child(*second, "node_trivia"), "lab_trivia"), "It hums when the sun comes out.");
  EXPECT_EQ(text(Tovix2dEx::child(*second, "node_seisokuti"), "lab_number"), msg(18, 0, 22)) << "no habitat";
}

// Trait 77 opens only at plus 100: the encyclopedia lists it after the size trait, greyed
// with its slot's badge, as a plain monster of the kind lacks it.
TEST_F(StatusTest, ATraitAPlainMonsterLacksIsGreyedWithItsBadge) {
  romgen::EnmyKindRow one = kind(1, 1);
  // Only the kind table is replaced here; the library rows from SetUp stay loaded. The trait list
  // then holds two rows, the size trait in slot 1 and trait 77 in slot 2, so the last check
  // expects exactly two.
  one.feat[7] = 77;
  ASSERT_NO_FATAL_FAILURE(loadKinds({{1, one}}));
  join(1);
  MONSTER_INFO m = record(1);
  tovix2d::RefPtr<Detail01> page = Detail01::create(&m);
  tovix2d::Node& holder = Tovix2dEx::child(*page, "node_characteristic");
  const struct {
    const char* slot;
    bool greyed;
  } cases[] = {{"node_list_characteristic_icon01", false}, {"node_list_characteristic_icon02", true}};
  for (const auto& c : cases) {
    auto* row = findNode<ListCharacteristicICon>(Tovix2dEx::child(holder, c.slot));
    ASSERT_NE(row, nullptr) << c.slot;
    EXPECT_EQ(Tovix2dEx::child(*row, "icon_size_g").isVisible(), c.greyed) << c.slot;
    ASSERT_NE(row->getNameNode(), nullptr);
    // The greyed look is tested as "not white" rather than as an exact colour, so the shade can
    // change without breaking the test.
    EXPECT_EQ(row->getNameNode()->getColor() != tovix2d::Color3B::WHITE, c.greyed) << c.slot;
  }
  EXPECT_EQ(traitRows(*page).size(), 2u);
}

// Traits 75-77 open only above plus 0: a plain monster lacks them, so slots 4-6 hold greyed
// traits, shown only once the further breeding stage is open.
TEST_F(StatusTest, GreyedTraitsInSlotsFourToSixShowOnlyWithTheFurtherStage) {
  romgen::EnmyKindRow one = kind(1, 1);
  // The size trait takes slot 1, and traits 70 and 71 take slots 2 and 3, which a plain monster
  // has open. Traits 75, 76 and 77 follow greyed in slots 4 to 6.
  one.feat[0] = 70;
  one.feat[1] = 71;
  one.feat[5] = 75;
  one.feat[6] = 76;
  one.feat[7] = 77;
  ASSERT_NO_FATAL_FAILURE(loadKinds({{1, one}}));
  join(1);
  MONSTER_INFO m = record(1);
  for (bool stage : {false, true}) {
    // The flag is set before the page is created, and a new page is made for each value. For slot
    // 4 the expected result is false with the flag at 0 and true with it at 1; slots 1 to 3 show
    // in both turns.
    SynGame_SetEvtBitFlg(1250, stage ? 1 : 0);
    tovix2d::RefPtr<Detail01> page = Detail01::create(&m);
    tovix2d::Node& holder = Tovix2dEx::child(*page, "node_characteristic");
    for (int i = 1; i <= 6; ++i) {
      char name[48];
      std::snprintf(name, sizeof name, "node_list_characteristic_icon%02d", i);
      const bool shownSlot = Tovix2dEx::child(holder, name).isVisible();
      EXPECT_EQ(shownSlot, i <= 3 || stage) << "slot " << i << " stage " << stage;
    }
  }
  // The event flag is put back to 0, so the open stage does not outlast the loop.
  SynGame_SetEvtBitFlg(1250, 0);
}

// Checks two separate results for each kind: whether the habitat is named, and whether the mark
// for further places shows beside it. A kind without information must show neither, even when its
// row holds a map and two places.
TEST_F(StatusTest, HabitatMarkAndNoInformationKinds) {
  struct Case {
    int kind;
    bool named;
    bool mark;
  };
  // Beside kinds 1-3: the kinds listed as without a habitat and a near miss, and kinds holding a
  // trait that hides it in their own trait list (the first two entries for this size), or beyond it.
  std::map<int, romgen::EnmyKindRow> kinds;
  for (int k : {1, 2, 3, 200, 201, 212, 564, 639, 658}) kinds[k] = kind(1, static_cast<unsigned>(k));
  // Each entry reads as kind, then position in feat, then trait. Kinds 4, 5 and 6 carry 2, 122 and
  // 283 within the first two positions and lose their habitat. Kind 7 carries 121, a near miss,
  // and kind 8 carries trait 2 at position 2, just past the two that count, so both keep it.
  const std::pair<int, std::pair<std::size_t, unsigned>> traitKinds[] = {
      {4, {0, 2}}, {5, {1, 122}}, {6, {0, 283}}, {7, {0, 121}}, {8, {2, 2}}};
  for (const auto& [k, at] : traitKinds) {
    kinds[k] = kind(1, static_cast<unsigned>(k));
    kinds[k].feat[at.first] = at.second;
  }
  ASSERT_NO_FATAL_FAILURE(loadKinds(kinds));
  // The table is indexed by kind and the highest kind used is 658, so 659 rows are needed. Rows of
  // kinds not under test stay blank.
  std::vector<romgen::MonsLibRow> rows(659);
  for (const auto& [k, row] : kinds) {
    rows[static_cast<std::size_t>(k)].habitatMap = "F0101";
    rows[static_cast<std::size_t>(k)].habitatNum = 2;
  }
  // These two rows are changed after the loop that fills them. Kind 1 loses its map to test an
  // empty row, and kind 2 drops to a single place, so it is named without the mark.
  rows[1].habitatMap.clear();
  rows[1].habitatNum = 0;
  rows[2].habitatNum = 1;
  writeParam("MonsLibTbl.bin", romgen::MonsLibTblWriter::bytes(rows));
  // The rows loaded in SetUp are released first, so that the load takes up the table just written.
  libraryTables().ReleaseMonsterParameter();
  ASSERT_TRUE(libraryTables().LoadMonsterParameter());
  for (const Case& c : {Case{2, true, false}, Case{3, true, true}, Case{1, false, false}, Case{200, false, false},
                        Case{212, false, false}, Case{564, false, false}, Case{639, false, false},
                        Case{658, false, false}, Case{201, true, true}, Case{4, false, false}, Case{5, false, false},
                        Case{6, false, false}, Case{7, true, true}, Case{8, true, true}}) {
    join(c.kind);
    MONSTER_INFO m = record(static_cast<unsigned short>(c.kind));
    tovix2d::RefPtr<Detail02> second = Detail02::create(&m);
    tovix2d::Node& place = Tovix2dEx::child(*second, "node_seisokuti");
    EXPECT_EQ(text(place, "lab_number"), c.named ? msg(18, 2, 1) : msg(18, 0, 22)) << c.kind;
    EXPECT_EQ(shown(place, "lab_ect"), c.mark) << c.kind;
  }
}

TEST_F(StatusTest, TheWindowShowsTheJoinedKindWithItsModelAndTwoPagesAndBacksOut) {
  join(1);
  MONSTER_INFO m = record(1);
  MONSTER_INFO other = record(2);
  // The shown record is the second in the list, so the header check also proves that the window
  // opens on the record it is given and not on the first entry.
  tovix2d::RefPtr<Status> status = Status::create(&m, {&other, &m});
  push(status);
  EXPECT_EQ(status->list().size(), 2u);
  ASSERT_NE(status->header(), nullptr);
  EXPECT_EQ(text(*status->header(), "lab_index02"), msg(2, 0, 1));
  ASSERT_NE(status->pageView(), nullptr);
  EXPECT_EQ(status->pageView()->getPageCount(), 2);
  ASSERT_NE(status->viewer(), nullptr);
  EXPECT_EQ(status->viewer()->getParent(), Tovix2dEx::findChild(*status->header(), "node_monster_mask_area"));
  EXPECT_EQ(status->viewer()->modelName(), "m001");
  EXPECT_EQ(status->viewer()->loadState(), 0) << "shown after the opening frames";
  EXPECT_NE(status->viewer()->model(), nullptr);
  EXPECT_TRUE(status->swipeListener()->disableBits() != 0) << "pages change only by the arrows";
  // Leaving is not immediate: the back request is only set here, and the window gets 30 frames to
  // close before the menu stack must be empty.
  status->setBackProc();
  run(30);
  EXPECT_FALSE(manager->hasMenu());
}

TEST_F(StatusTest, AFourGrandparentKindShowsItsFirstRecipeAndTheMarkForASecond) {
  std::vector<romgen::MonsLibRow> rows(4);
  // The value 0xFFFF in parent1 is no kind number: it sends the page to the four-grandparent
  // table, where the recipes of kind 3 are looked up.
  rows[3].parent1 = 0xFFFF;
  writeParam("MonsLibTbl.bin", romgen::MonsLibTblWriter::bytes(rows));
  // The tables loaded in SetUp are dropped before loading, so that the changed row 3 is the one in
  // use.
  DestroyLibParamMgr();
  ASSERT_TRUE(libraryTables().LoadMonsterParameter());
  join(3);
  struct Case {
    int recipes;
    bool names;
    bool mark;
  };
  for (const Case& c : {Case{1, true, false}, Case{2, true, true}}) {
    romgen::Combination4GTblWriter four;
    four.add(3, {1, 2, 1, 2});
    // The second recipe has other kinds at both ends: taking it instead of the first would put
    // kind 2 in the first name and kind 1 in the fourth, and the name checks below would fail. Its
    // presence may change only the mark.
    if (c.recipes > 1) four.add(3, {2, 2, 1, 1});
    writeParam("Combination4GTbl.bin", four.bytes());
    MONSTER_INFO m = record(3);
    tovix2d::RefPtr<Detail02> second = Detail02::create(&m);
    tovix2d::Node& parents = Tovix2dEx::child(*second, "node_parent");
    const std::string at = std::to_string(c.recipes) + " recipes";
    EXPECT_EQ(shown(parents, "lab_parent_name03"), c.names) << at;
    EXPECT_EQ(shown(parents, "lab_symbol02"), c.names) << at;
    EXPECT_EQ(shown(parents, "lab_etc"), c.mark) << at;
    if (c.names) {
      EXPECT_EQ(text(parents, "lab_parent_name01"), msg(2, 0, 1)) << at;
      EXPECT_EQ(text(parents, "lab_parent_name04"), msg(2, 0, 2)) << at << ": the first row's names, joined or not";
      EXPECT_TRUE(shown(parents, "lab_symbol")) << at;
    } else {
      EXPECT_EQ(text(parents, "lab_parent_name01"), msg(18, 0, 22)) << at;
      EXPECT_EQ(text(parents, "lab_parent_name02"), "") << at;
    }
  }
}

}  // namespace
