/*
 * Builds trait lists from prepared monster records, splits them into pages of twenty and checks
 * which label a row shows. The list tests look for single trait numbers in the returned vectors,
 * so neither order nor length is pinned. The page and row tests create real nodes, call setup or
 * the setters, and read back text and visibility. Expected texts come from Corvane::Ui::Utils and
 * are not written out here.
 */
#include "Corvane/Menu/MonsterStatus/Characteristic.h"

#include <vector>

#include "Corvane/Menu/MonsterStatus/ListCharacteristic.h"
#include "Corvane/Ui/Utils.h"
#include "StatusPagesFixture.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/StringUtils.h"

namespace {

using namespace Corvane::Menu::MonsterStatus;
using CharacteristicTest = StatusPagesTest;

TEST_F(CharacteristicTest, DuplicationTraitsAreListedOnlyWhenCongenital) {
  MONSTER_INFO m = monster(kMixed);
  // 25 is the first plus value that opens slot 5, which is why 140 is expected below. The library
  // test leaves the plus value alone and finds 140 missing from the same kind of list.
  m.couple_plus = 25;
  const std::vector<int> list = Characteristic::makeList(m, false);
  EXPECT_NE(std::find(list.begin(), list.end(), 130), list.end());
  EXPECT_EQ(std::find(list.begin(), list.end(), 131), list.end());
  EXPECT_NE(std::find(list.begin(), list.end(), 140), list.end());
}

// The encyclopedia lists the kind fully grown (every slot open) with trait 238 in place of
// the record's changed trait, whatever the record's own step, plus value and new trait.
TEST_F(CharacteristicTest, LibraryListIsTheGrownKindWithItsNewTraitSlot) {
  MONSTER_INFO m = monster(kMixed);
  // Trait 140 is to be replaced by 131. The library list must contain neither of them, only 238,
  // so a builder that merely applied the record's own change would fail on 131.
  m.optional_feat.oldFeat = 140;
  m.optional_feat.newFeat = 131;
  const std::vector<int> kept = Characteristic::makeList(m, false);
  EXPECT_EQ(std::find(kept.begin(), kept.end(), 140), kept.end()) << "slot 5 opens only from plus value 25";
  const std::vector<int> library = Characteristic::makeListLibrary(m);
  EXPECT_NE(std::find(library.begin(), library.end(), 238), library.end());
  EXPECT_EQ(std::find(library.begin(), library.end(), 140), library.end()) << "the changed trait gives way";
  EXPECT_EQ(std::find(library.begin(), library.end(), 131), library.end());
  EXPECT_NE(std::find(library.begin(), library.end(), 130), library.end());
  EXPECT_NE(std::find(library.begin(), library.end(), 141), library.end()) << "the slot of plus value 100";
  // 141 is missing here although the same record was used, so its place in the library list comes
  // from opening every slot and not from the record.
  EXPECT_EQ(std::find(kept.begin(), kept.end(), 141), kept.end());
}

// A worn weapon's trait is listed unless the caller leaves the equipment out.
TEST_F(CharacteristicTest, EquipmentTraitIsListedUnlessLeftOut) {
  MONSTER_INFO m = monster(kPlain);
  wearTraitAndToleranceEffects(m);
  const std::vector<int> with = Characteristic::makeList(m, false);
  const std::vector<int> without = Characteristic::makeList(m, true);
  EXPECT_NE(std::find(with.begin(), with.end(), 121), with.end());
  EXPECT_EQ(std::find(without.begin(), without.end(), 121), without.end());
  // 140 does not come from the equipment, so the flag must drop 121 alone and leave the rest of
  // the list standing.
  EXPECT_NE(std::find(without.begin(), without.end(), 140), without.end());
}

TEST_F(CharacteristicTest, TwentyTraitsAPage) {
  struct Case {
    size_t traits;
    int pages;
  };
  // The count rounds up: 20 traits fill one page and the 21st starts a second. An empty list gives
  // 0 pages, not one blank page.
  for (const Case c : {Case{0, 0}, Case{1, 1}, Case{20, 1}, Case{21, 2}, Case{60, 3}}) {
    // The parentheses ask for c.traits copies of trait 2; braces would be read as a list of
    // elements.
    EXPECT_EQ(Characteristic::calcPageMax(std::vector<int>(c.traits, 2)), c.pages) << c.traits;
  }
}

// Rows past the list hide; the page marks count from one.
TEST_F(CharacteristicTest, SecondPageShowsTheRest) {
  auto resource = Corvane::Menu::MonsterStatus::Resource::create();
  std::unique_ptr<Characteristic> page = Characteristic::create(resource);
  std::vector<int> list(21, 2);
  // The 21st entry differs from the others, so the first row of the second page can be told from a
  // row left over from the first: page index 1 times 20 rows plus row 0 is entry 20.
  list[20] = 4;
  // The page index counts from zero and the last argument is the number of pages, so index 1 of 2
  // prints "2" on the right and "2" on the left.
  page->setup(list, 1, 2);
  tovix2d::Node& root = *page->getRootNode();
  EXPECT_EQ(text(root, "lab_page_number_right"), "2");
  EXPECT_EQ(text(root, "lab_page_number_left"), "2");
  tovix2d::Node& first = *Tovix2dEx::child(root, "node_list_characteristic01").getChildren().front();
  EXPECT_TRUE(first.isVisible());
  EXPECT_EQ(text(first, "lab_characteristic_name"), Corvane::Ui::Utils::getTokuseiName(4));
  EXPECT_FALSE(Tovix2dEx::child(root, "node_list_characteristic02").getChildren().front()->isVisible());
  // Going back must show the rows again that the short second page had hidden; row 20 is one of
  // them.
  page->setup(list, 0, 2);
  EXPECT_TRUE(Tovix2dEx::child(root, "node_list_characteristic20").getChildren().front()->isVisible());
  EXPECT_EQ(text(root, "lab_page_number_right"), "1");
  EXPECT_EQ(text(root, "lab_page_number_left"), "2");
}

TEST_F(CharacteristicTest, RowPutsEachTraitInItsLabel) {
  // One row serves all the cases, so each call must also hide the label that the case before it
  // had lit.
  tovix2d::RefPtr<ListCharacteristic> row = ListCharacteristic::create();
  struct Case {
    int trait;
    bool highlight;
    const char* label;
  };
  // 120 changes into a special trait (the sample names 120 and 620), 2 does not.
  for (const Case c : {Case{499, false, "lab_characteristic_name"}, Case{500, false, "lab_sp_name"},
                       Case{2, true, "lab_characteristic_name_g"}, Case{120, true, "lab_characteristic_name"}}) {
    SCOPED_TRACE(c.trait);
    row->setCharacteristic(c.trait, c.highlight);
    for (const char* label : {"lab_characteristic_name", "lab_sp_name", "lab_characteristic_name_g"}) {
      EXPECT_EQ(shown(*row, label), std::string(label) == c.label) << label;
    }
    EXPECT_EQ(text(*row, c.label), Corvane::Ui::Utils::getTokuseiName(c.trait));
  }
  row->clear();
  for (const char* label : {"lab_characteristic_name", "lab_sp_name", "lab_characteristic_name_g"}) {
    EXPECT_FALSE(shown(*row, label));
  }
}

// A tolerance entry shows its text in the normal label with its level word coloured: level 0
// red, the others light blue; the letters before the word keep the label's colour.
TEST_F(CharacteristicTest, ToleranceRowColoursItsLevelWord) {
  tovix2d::RefPtr<ListCharacteristic> row = ListCharacteristic::create();
  const tovix2d::Color3B red(255, 56, 56);
  const tovix2d::Color3B blue(59, 216, 255);
  struct Case {
    int entry;
    unsigned short level;
    tovix2d::Color3B colour;
  };
  for (const Case c : {Case{0, 0, red}, Case{13, 5, blue}, Case{22, 6, blue}, Case{31, 7, blue}, Case{50, 2, blue}}) {
    SCOPED_TRACE(c.entry);
    // Lights the special label first, so that setTolerance has something to switch off and a
    // leftover would be noticed.
    row->setCharacteristic(500, true);
    row->setTolerance(c.entry);
    auto& name = Tovix2dEx::child<tovix2d::Label>(*row, "lab_characteristic_name");
    EXPECT_TRUE(name.isVisible());
    EXPECT_FALSE(shown(*row, "lab_sp_name"));
    EXPECT_FALSE(shown(*row, "lab_characteristic_name_g"));
    EXPECT_EQ(name.getString(), Corvane::Ui::Utils::getTaiseiName(c.entry));
    std::u16string whole;
    std::u16string word;
    // Letters are fetched by character position, while a UTF-8 string is indexed by byte. In
    // UTF-16 a character of three UTF-8 bytes takes one place, so the position found matches the
    // letter index.
    ASSERT_TRUE(tovix2d::StringUtils::UTF8ToUTF16(name.getString(), whole));
    ASSERT_TRUE(tovix2d::StringUtils::UTF8ToUTF16(Corvane::Ui::Utils::message(7, 1, c.level), word));
    const size_t at = whole.find(word);
    ASSERT_NE(at, std::u16string::npos) << "the level word is in the text";
    int coloured = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
      tovix2d::Sprite* letter = name.getLetter(static_cast<int>(i));
      // A position without a letter sprite has no colour to compare and is passed over.
      if (letter == nullptr) continue;
      const bool inWord = i >= at && i < at + word.size();
      if (inWord) ++coloured;
      EXPECT_EQ(letter->getColor() == c.colour, inWord) << i;
    }
    // Without this the test could pass with no letter of the level word ever compared, if none of
    // them had a sprite.
    EXPECT_GT(coloured, 0);
  }
}

}  // namespace
