/*
 * Checks how the trophy list is built from the save flags, filtered by rank and drawn row by row.
 * The fixture writes a trophy table of five rows into the sample folder, loads it and marks two
 * trophies as obtained; the expected ids, signs and medals follow from that. The builder test
 * compares id vectors alone, while the other two put a TrophyList in the scene and read it through
 * its LibraryListBase.
 */
#include "Corvane/Menu/TrophyList.h"

#include <fstream>
#include <vector>

#include "Corvane/Menu/LibraryListBase.h"
#include "Corvane/Ui/Utils.h"
#include "tovix2d/2d/Label.h"
#include "GameData/KeyTable.h"
#include "GameData/SynGameFlag.h"
#include "Tovix2dEx/Utility.h"
#include "romgen/TrophyDataTblWriter.h"
#include "LibraryListFixture.h"

namespace {

using Corvane::Menu::TrophyList;

// Trophies 1 gold, 2 silver, 3 bronze, 4 a row that is no trophy, 5 an unused row; 1 and 3
// obtained.
class TrophyListTest : public LibraryListTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-trophy-list-", {"scenes", "fonts", "messages"}, &s_root));
  }
  void SetUp() override {
    LibraryListTest::SetUp();
    romgen::TrophyDataTblWriter trophies;
    // Grades rise from bronze at 0 to gold at 2. The 3 lies above the highest rank the builders
    // take, which keeps trophy 4 out.
    const unsigned grades[] = {2, 1, 0, 3};
    for (int i = 0; i < 4; ++i) {
      romgen::TrophyDataRow row;
      row.grade = grades[i];
      row.keyword = 1;
      row.use = true;
      trophies.set(i + 1, row);
    }
    // Grade and keyword would pass; only the use mark, which is not set, keeps trophy 5 out.
    romgen::TrophyDataRow unused;
    unused.grade = 2;
    unused.keyword = 1;
    trophies.set(5, unused);
    std::filesystem::create_directories(s_root / "Param");
    const std::vector<unsigned char> bytes = trophies.bytes();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before it is read.
    std::ofstream(s_root / "Param" / "TrophyDataTbl.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Earlier path lookups are cached, so they are dropped before the new table is read.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    Key::ReadAllData();
    SynGame_SetTrophyBitFlg_new(1, 1);
    SynGame_SetTrophyBitFlg_new(3, 1);
  }
  void TearDown() override {
    // The builder test opens no window, hence the null check. The window goes before the key data
    // its rows draw on.
    if (listWindow != nullptr) listWindow->removeFromParent();
    listWindow = nullptr;
    Key::ClearAllData();
    LibraryListTest::TearDown();
  }
  tovix2d::RefPtr<TrophyList> listWindow;
};

TEST_F(TrophyListTest, BuildersTakeTrophiesOfRankTwoOrLessSignedByTheirFlag) {
  ASSERT_TRUE(Key::IsValidTrophyData(1));
  EXPECT_EQ(TrophyList::makeFoundTrophysBySaveData(), (std::vector<int>{1, 3}));
  // Trophy 2 is listed but not obtained, so it appears as -2. Trophies 4 and 5 are missing
  // altogether and not negated.
  EXPECT_EQ(TrophyList::makeTrophysBySaveData(), (std::vector<int>{1, -2, 3}));
  EXPECT_EQ(TrophyList::makeLibraryTrophysBySaveData(), (std::vector<int>{1, -2, 3}));
}

TEST_F(TrophyListTest, APickingListFiltersByRankAndGoesBackAfterADecision) {
  // With false as the last argument the window is for picking and has no close button, as checked
  // below.
  listWindow = TrophyList::create(TrophyList::makeTrophysBySaveData(), "Trophies", false);
  listWindow->enableFoundOrder(false);
  std::vector<int> got;
  std::vector<int> shown;
  // The callback writes into locals of this body, while the window lives until TearDown(), so no
  // decision may follow once the body has ended.
  listWindow->setDecidedCallback([&](int id, const std::vector<int>& ids) {
    got.push_back(id);
    shown = ids;
  });
  scene->addChild(listWindow.get());
  listWindow->setup();
  listWindow->enable(true);
  frame();
  EXPECT_EQ(listWindow->getSortedList(), (std::vector<int>{1, -2, 3}));
  EXPECT_EQ(listWindow->getCloseButton(), nullptr);
  Corvane::Menu::LibraryListBase* base = findList(*listWindow);
  ASSERT_NE(base, nullptr);
  ASSERT_NE(base->header(), nullptr);
  EXPECT_EQ(base->header()->getParent(), Tovix2dEx::findChild(*listWindow, "prefab_header"));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*base->header(), "lab_index01").getString(), "Trophies");

  tovix2d::Node& tabs = Tovix2dEx::child(*listWindow, "node_tab_title");
  tapNode(Tovix2dEx::child(tabs, "node_tab_index_bronze"));
  EXPECT_TRUE(Tovix2dEx::child(Tovix2dEx::child(tabs, "node_tab_index_bronze"), "node_tab_select").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(Tovix2dEx::child(tabs, "node_tab_index_all"), "node_tab_select").isVisible());
  EXPECT_EQ(listWindow->getSortedList().front(), 3);
  // decide() below acts on the selected row, so the selection has to come first.
  listWindow->selectItemById(3);
  auto& label = Tovix2dEx::child<tovix2d::Label>(*listWindow, "lab_category");
  EXPECT_EQ(label.getString(), Corvane::Ui::Utils::message(18, 0, 11));
  listWindow->setPause(false);
  // The list's own decision path: the selected row decided.
  Corvane::Menu::LibraryListBase* list = findList(*listWindow);
  ASSERT_NE(list, nullptr);
  list->decide();
  // The callback gets the decided id and the ids listed at that moment, which the bronze tab has
  // cut down to 3 alone.
  EXPECT_EQ(got, std::vector<int>{3});
  EXPECT_EQ(shown, std::vector<int>{3});
  EXPECT_EQ(listWindow->getProc(), Corvane::Menu::Base::Back);
}

// A trophy's row shows its name beside the medal of its rank; one not obtained the common text.
TEST_F(TrophyListTest, RowsShowTheNameBesideTheMedalOfTheRank) {
  // This suite builds its sample data without textures, so the medal frames have to be registered
  // by hand.
  for (const char* name : {"icon_title_bronze.png", "icon_title_silver.png", "icon_title_gold.png"}) registerFrame(name);
  listWindow = TrophyList::create(TrophyList::makeTrophysBySaveData(), "Trophies", true);
  Corvane::Menu::LibraryListBase& base = show(*listWindow);
  struct Case {
    int id;
    std::string text;
    std::string icon;
  };
  // Trophy 2 is not obtained, so its name is withheld, yet its medal still follows its grade. For
  // the others the last message number is the trophy id.
  const Case cases[] = {
      {1, Corvane::Ui::Utils::message(21, 3, 1), "icon_title_gold.png"},
      {-2, Corvane::Ui::Utils::message(18, 0, 20), "icon_title_silver.png"},
      {3, Corvane::Ui::Utils::message(21, 3, 3), "icon_title_bronze.png"},
  };
  for (const Case& c : cases) {
    const Shown shown = rowOf(base, c.id);
    EXPECT_EQ(shown.text, c.text) << c.id;
    EXPECT_EQ(shown.icon, c.icon) << c.id;
    EXPECT_EQ(shown.greyed, c.id < 0) << c.id;
  }
}

}  // namespace
