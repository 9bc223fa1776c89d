/*
 * Checks the item page's two windows: WinMonsterItem, which names the monsters that drop an item,
 * and WinItem, which shows the item's name and description. Each dropper case rebuilds the save
 * data, the kind table and the library flags and then creates a new window, so the result depends
 * on that case alone.
 */
#include "Corvane/Field/Menu/Library/Item/Main.h"

#include "../LibraryPageFixture.h"
#include "Corvane/Field/Menu/Library/Item/WinItem.h"
#include "Corvane/Field/Menu/Library/Item/WinMonsterItem.h"
#include "GameData/SynGameLibrary.h"

namespace {

namespace Library = Corvane::Field::Menu::Library;

constexpr unsigned kItem = 7;

// One monster of a case. The drops go into the two drop slots of its table row, had adds a joined
// record, and delivery puts the kind on the delivery list of the library flags.
struct Dropper {
  int kind;
  unsigned libraryNo;
  unsigned drop1;
  unsigned drop2;
  bool had;
  bool delivery;
};

class ItemPageTest : public LibraryPageTest {
protected:
  void droppers(const std::vector<Dropper>& list) {
    std::map<int, romgen::EnmyKindRow> rows;
    std::vector<unsigned> delivery;
    // The cases reuse kinds 10 to 12, so a joined record left from the case before would change
    // the rows.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    for (const Dropper& d : list) {
      // The remainder keeps the family between 1 and 8: kind 10 gets 3 and kind 11 gets 4.
      romgen::EnmyKindRow r = kind(1 + static_cast<unsigned>(d.kind) % 8, d.libraryNo);
      r.dropItem1 = d.drop1;
      r.dropItem2 = d.drop2;
      rows[d.kind] = r;
      if (d.had) SynGame_SetMonsterNakamaRecord(d.kind, 0);
      // Each kind is recorded as met, so the cases differ by the joined record and not by the
      // encounter.
      SynGame_SetMonsterEncountRecord(d.kind);
      if (d.delivery) delivery.push_back(static_cast<unsigned>(d.kind));
    }
    ASSERT_NO_FATAL_FAILURE(loadKinds(rows));
    // loadDelivery reads the flags without releasing the earlier ones, so that is done here.
    LibParam::ReleaseLibFlags();
    ASSERT_NO_FATAL_FAILURE(loadDelivery(delivery));
  }
};

TEST_F(ItemPageTest, DroppersAreHadKindsWithALibraryNumberAndAFirstDropInLibraryOrder) {
  struct Case {
    const char* what;
    std::vector<Dropper> kinds;
    int row1;  // kind shown, or 0 for the fixed text
    int row2;
    bool etc;
    std::string text;  // the fixed text of row 1
  };
  // In "three, one had" kinds 10 to 12 all drop item 7, but 11 alone has joined: it takes row 1
  // although the item is its second drop, and lab_etc stands for the other two. A kind whose first
  // drop is 0 does not count even with item 7 in the second slot. A delivery kind that has not
  // joined gives message 26, as if nothing dropped the item, while ordinary kinds in that state
  // give message 22.
  const Case cases[] = {
      {"no dropper", {{10, 1, 3, 0, true, false}}, 0, 0, false, msg(18, 0, 26)},
      {"three, one had", {{10, 1, kItem, 0, false, false}, {11, 2, 3, kItem, true, false}, {12, 3, kItem, 0, false, false}},
       11, 0, true, ""},
      {"two, both had", {{10, 1, kItem, 0, true, false}, {11, 2, kItem, 0, true, false}}, 10, 11, false, ""},
      {"two, one had", {{10, 1, kItem, 0, false, false}, {11, 2, kItem, 0, true, false}}, 11, 0, true, ""},
      {"one had", {{10, 1, kItem, 0, true, false}}, 10, 0, false, ""},
      {"none had", {{10, 1, kItem, 0, false, false}, {11, 2, kItem, 0, false, false}}, 0, 0, false, msg(18, 0, 22)},
      {"first drop 0", {{10, 1, 0, kItem, true, false}}, 0, 0, false, msg(18, 0, 26)},
      {"no library number", {{10, 0, kItem, 0, true, false}}, 0, 0, false, msg(18, 0, 26)},
      {"delivery kind not had", {{10, 1, kItem, 0, false, true}}, 0, 0, false, msg(18, 0, 26)},
      {"delivery kind had", {{10, 1, kItem, 0, true, true}}, 10, 0, false, ""},
      {"library order", {{10, 30, kItem, 0, true, false}, {11, 20, kItem, 0, true, false}}, 11, 10, false, ""},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(droppers(c.kinds));
    auto w = Library::Item::WinMonsterItem::create(kItem);
    tovix2d::Node& first = Tovix2dEx::child(*w, "node_monster01");
    EXPECT_TRUE(first.isVisible()) << c.what;
    // Row 1 stays visible without a monster to name, because its name label then carries the fixed
    // text.
    EXPECT_EQ(text(first, "lab_monster_name"), c.row1 != 0 ? msg(2, 0, static_cast<unsigned short>(c.row1)) : c.text)
        << c.what;
    EXPECT_EQ(shown(*w, "node_monster02"), c.row2 != 0) << c.what;
    if (c.row2 != 0) {
      EXPECT_EQ(text(Tovix2dEx::child(*w, "node_monster02"), "lab_monster_name"),
                msg(2, 0, static_cast<unsigned short>(c.row2)))
          << c.what;
    }
    EXPECT_EQ(shown(*w, "lab_etc"), c.etc) << c.what;
    EXPECT_TRUE(shown(*w, "lab_text_item"));
    EXPECT_FALSE(shown(*w, "lab_text_skill"));
    EXPECT_FALSE(shown(*w, "lab_text_characteristic"));
  }
  // With equal names the checks of the row order would pass even if the rows were swapped.
  EXPECT_NE(msg(2, 0, 10), msg(2, 0, 11)) << "the sample names tell the kinds apart";
}

TEST_F(ItemPageTest, TheWindowShowsTheNameAndTheDescriptionAsAGameMessage) {
  auto w = Library::Item::WinItem::create(static_cast<int>(kItem));
  EXPECT_EQ(text(*w, "lab_index"), Corvane::Ui::Utils::getItemName(static_cast<int>(kItem)));
  auto& label = Tovix2dEx::child<tovix2d::Label>(*w, "lab_text");
  // The description is looked for as a child node of the label, not as the label's own string.
  EXPECT_NE(label.getChildByName("node_MenuUtilsGameMessage"), nullptr);
}

}  // namespace
