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
#include "MenuWidgetFixture.h"

namespace {

using Corvane::Menu::TrophyList;

Corvane::Menu::LibraryListBase* findList(tovix2d::Node& node) {
  if (auto* list = dynamic_cast<Corvane::Menu::LibraryListBase*>(&node)) return list;
  for (tovix2d::Node* child : node.getChildren()) {
    if (auto* list = findList(*child)) return list;
  }
  return nullptr;
}

// Trophies 1 gold, 2 silver, 3 bronze, 4 a row that is no trophy, 5 an unused row; 1 and 3
// obtained.
class TrophyListTest : public MenuWidgetTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-trophy-list-", {"scenes", "fonts", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    romgen::TrophyDataTblWriter trophies;
    const unsigned grades[] = {2, 1, 0, 3};
    for (int i = 0; i < 4; ++i) {
      romgen::TrophyDataRow row;
      row.grade = grades[i];
      row.keyword = 1;
      row.use = true;
      trophies.set(i + 1, row);
    }
    romgen::TrophyDataRow unused;
    unused.grade = 2;
    unused.keyword = 1;
    trophies.set(5, unused);
    std::filesystem::create_directories(s_root / "Param");
    const std::vector<unsigned char> bytes = trophies.bytes();
    std::ofstream(s_root / "Param" / "TrophyDataTbl.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    Key::ReadAllData();
    SynGame_SetTrophyBitFlg_new(1, 1);
    SynGame_SetTrophyBitFlg_new(3, 1);
  }
  void TearDown() override {
    if (window != nullptr) window->removeFromParent();
    window = nullptr;
    Key::ClearAllData();
    MenuWidgetTest::TearDown();
  }
  tovix2d::RefPtr<TrophyList> window;
};

TEST_F(TrophyListTest, BuildersTakeTrophiesOfRankTwoOrLessSignedByTheirFlag) {
  ASSERT_TRUE(Key::IsValidTrophyData(1));
  EXPECT_EQ(TrophyList::makeFoundTrophysBySaveData(), (std::vector<int>{1, 3}));
  EXPECT_EQ(TrophyList::makeTrophysBySaveData(), (std::vector<int>{1, -2, 3}));
  EXPECT_EQ(TrophyList::makeLibraryTrophysBySaveData(), (std::vector<int>{1, -2, 3}));
}

TEST_F(TrophyListTest, APickingListFiltersByRankAndGoesBackAfterADecision) {
  window = TrophyList::create(TrophyList::makeTrophysBySaveData(), "Trophies", false);
  window->enableFoundOrder(false);
  std::vector<int> got;
  std::vector<int> shown;
  window->setDecidedCallback([&](int id, const std::vector<int>& ids) {
    got.push_back(id);
    shown = ids;
  });
  scene->addChild(window.get());
  window->setup();
  window->enable(true);
  frame();
  EXPECT_EQ(window->getSortedList(), (std::vector<int>{1, -2, 3}));
  EXPECT_EQ(window->getCloseButton(), nullptr);
  Corvane::Menu::LibraryListBase* base = findList(*window);
  ASSERT_NE(base, nullptr);
  ASSERT_NE(base->header(), nullptr);
  EXPECT_EQ(base->header()->getParent(), Tovix2dEx::findChild(*window, "prefab_header"));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*base->header(), "lab_index01").getString(), "Trophies");

  tovix2d::Node& tabs = Tovix2dEx::child(*window, "node_tab_title");
  tapNode(Tovix2dEx::child(tabs, "node_tab_index_bronze"));
  EXPECT_TRUE(Tovix2dEx::child(Tovix2dEx::child(tabs, "node_tab_index_bronze"), "node_tab_select").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(Tovix2dEx::child(tabs, "node_tab_index_all"), "node_tab_select").isVisible());
  EXPECT_EQ(window->getSortedList().front(), 3);
  window->selectItemById(3);
  auto& label = Tovix2dEx::child<tovix2d::Label>(*window, "lab_category");
  EXPECT_EQ(label.getString(), Corvane::Ui::Utils::message(18, 0, 11));
  window->setPause(false);
  // The list's own decision path: the selected row decided.
  Corvane::Menu::LibraryListBase* list = findList(*window);
  ASSERT_NE(list, nullptr);
  list->decide();
  EXPECT_EQ(got, std::vector<int>{3});
  EXPECT_EQ(shown, std::vector<int>{3});
  EXPECT_EQ(window->getProc(), Corvane::Menu::Base::Back);
}

}  // namespace
