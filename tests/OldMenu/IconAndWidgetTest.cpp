/*
 * Checks how the older menus find and cache monster icons, read layout files and make text plates.
 * MonsterIconPane turns a kind and an icon number into a path and loads it into a slot of its
 * IconResManager, so the tests read the path back through the slot. Tests that need files share
 * one sample data root per suite, which is set before each test and reset after it. Layout calls
 * build nothing here, so menus and plates are checked by their handles, sizes and ownership.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../SampleData.h"
#include "FormationFixture.h"
#include "App/StaticInstance.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "OldMenu/IconPane.h"
#include "OldMenu/MenuBase.h"
#include "OldMenu/MenuWidgets.h"
#include "OldMenu/tirro/LayoutManager.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// Cuts each UTF-16 unit down to one char, which is right only for ASCII text such as these icon
// paths.
std::string narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// The sample data's older layout and icon files as the data root.
class OldMenuFilesTest : public ::testing::Test {
protected:
  // Builds the sample files once for the whole suite, as all its tests only read them. If no path
  // comes back, root() stays empty and the assertion in SetUp() stops each test before it reads
  // from some other folder.
  static void SetUpTestSuite() {
    std::filesystem::path out;
    buildSampleData("corvane-oldmenu-", {"files"}, &out);
    root() = out;
  }
  static void TearDownTestSuite() {
    // With an error_code argument remove_all reports a failed delete there instead of throwing, so
    // leftover files do not fail the suite.
    std::error_code ignored;
    std::filesystem::remove_all(root(), ignored);
  }
  void SetUp() override {
    ASSERT_FALSE(root().empty());
    tovix2d::FileUtils::getInstance()->setRootFolder(root().string());
  }
  // FileUtils is one shared instance, so a root left in place would send later tests to a deleted
  // folder.
  void TearDown() override { tovix2d::FileUtils::getInstance()->setRootFolder("."); }
  // A static inside the function gives the suite setup and all test objects the same path and
  // exists from its first use on.
  static std::filesystem::path& root() {
    static std::filesystem::path r;
    return r;
  }
};

TEST_F(OldMenuFilesTest, TheIconCacheReadsEachIdOnceAndRefusesWhenFull) {
  IconResManager cache;
  const int slot = cache.Load(u"rom:/data/MonsterIcon/ic_0001", 1);
  EXPECT_EQ(slot, 0);
  ASSERT_NE(cache.GetBuf(0), nullptr) << "the sample icon was read";
  const void* bytes = cache.GetBuf(0);
  EXPECT_EQ(cache.Load(u"rom:/data/MonsterIcon/ic_0001", 1), 0);
  EXPECT_EQ(cache.GetBuf(0), bytes) << "read once";
  EXPECT_EQ(cache.GetUsed(), 1);

  // A file that cannot be read still takes a slot. Id 1 holds slot 0, so id n lands in slot n - 1,
  // and id 64 takes the last one.
  for (int id = 2; id <= 64; ++id) EXPECT_EQ(cache.Load(u"rom:/data/MonsterIcon/missing", id), id - 1);
  // True here with all 64 slots taken: the call tells that no free slot is left, not that the
  // cache holds nothing.
  EXPECT_TRUE(cache.IsEmpty());
  EXPECT_EQ(cache.Load(u"rom:/data/MonsterIcon/ic_0002", 65), -1);
  EXPECT_EQ(cache.GetUsed(), 64) << "nothing read";
  // Slot 10 belongs to id 11. Releasing it also forgets the id, which is why 11 is refused once 65
  // has taken the slot.
  cache.Release(10);
  EXPECT_EQ(cache.Load(u"rom:/data/MonsterIcon/ic_0002", 65), 10) << "a refused id is not remembered; the freed slot serves";
  EXPECT_EQ(cache.Load(u"rom:/data/MonsterIcon/missing", 11), -1) << "id 11 went with its slot";
  EXPECT_EQ(cache.Load(u"rom:/data/MonsterIcon/missing", 12), 11) << "id 12 keeps its slot";
  cache.Release(10);
  EXPECT_EQ(cache.Load(u"rom:/data/MonsterIcon/x", 11), 10);
  // Valid slots run from 0 to 63. These two lie just outside and have to be ignored.
  cache.Release(-1);
  cache.Release(64);
  cache.ReleaseAll();
  EXPECT_EQ(cache.GetUsed(), 0);

  // Slots counted as taken leave nothing to read into, though they hold no file.
  IconResManager counted;
  // Takes each slot without giving it a path or a file, so FileLoad() has to fail on the count
  // alone until one slot is released.
  for (int i = 0; i < 64; ++i) counted.GetResIndex();
  EXPECT_TRUE(counted.IsEmpty());
  std::u16string path = u"rom:/data/MonsterIcon/ic_0001.limg";
  EXPECT_EQ(counted.FileLoad(path.data(), 128), -1);
  EXPECT_EQ(counted.GetBuf(0), nullptr);
  counted.ReleaseResIndex(0);
  EXPECT_EQ(counted.FileLoad(path.data(), 128), 0);
  EXPECT_NE(counted.GetBuf(0), nullptr);
}

TEST(MonsterIconNameTest, OrdinaryAndCustomIconNames) {
  struct Case {
    int kind, icon;
    const char* name;
  };
  // Kind 0 is not a custom monster without a kind table.
  const Case cases[] = {
      {12, 12, "rom:/data/MonsterIcon/ic_0012"},
      {12, 7, "rom:/data/MonsterIcon/ic_0007"},
  };
  for (const Case& c : cases) EXPECT_EQ(narrow(MonsterIconPane::IconFileName(c.kind, c.icon)), c.name) << c.icon;
}

TEST(MonsterIconNameTest, CustomIconNumbersFollowTheirSets) {
  const int custom = kCustomMonsterKind0;
  // The names below hold only for custom kinds, so the test stops here if this kind does not count
  // as one.
  ASSERT_TRUE(EnmyKind_CheckCustomMonster(custom)) << "custom kinds are a fixed band";
  struct Case {
    int icon;
    const char* name;
  };
  // Numbers start at 2048 in six sets of 588, ca to cf, and end at 2048 + 6 * 588 - 1 = 5575. In a
  // set each first part spans 84 numbers and each second part 12 colours: 5575 is 5 * 588 + 6 * 84
  // + 6 * 12 + 11 past the start, so cf06_11. Outside the third set the second part does not show
  // in the name. A number beyond either end gives an empty name.
  const Case cases[] = {
      {2845, "rom:/data/MonsterIcon/ic_cb02_05"},
      {3404, "rom:/data/MonsterIcon/ic_cc01_00_14"},
      {2048, "rom:/data/MonsterIcon/ic_ca00_00"},
      {5575, "rom:/data/MonsterIcon/ic_cf06_11"},
      // the third set's own names run from 3224 to 3811
      {3223, "rom:/data/MonsterIcon/ic_cb06_11"},
      {3224, "rom:/data/MonsterIcon/ic_cc00_00_12"},
      {3811, "rom:/data/MonsterIcon/ic_cc06_06_11"},
      {3812, "rom:/data/MonsterIcon/ic_cd00_00"},
      {2047, ""},
      {5576, ""},
      {-3, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(narrow(MonsterIconPane::IconFileName(custom, c.icon)), c.name) << c.icon;
}

TEST_F(OldMenuFilesTest, MonsterIconsLoadByKindAndOutOfRangeCustomIconsShowTheQuestionMark) {
  MonsterIconPane pane;
  // Icon 0 means that none was chosen, so the kind's own number, 12, names the file. Loading also
  // adds the .limg ending that IconFileName() leaves out.
  const int slot = pane.MonsterIconLoad(12, 0);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(narrow(pane.GetCache().GetPath(slot)), "rom:/data/MonsterIcon/ic_0012.limg");
  EXPECT_NE(pane.GetCache().GetBuf(slot), nullptr);
  // 6000 lies past the last custom number, 5575. The empty name is replaced by the question mark,
  // so the caller still gets a usable slot.
  const int q = pane.MonsterIconLoad(kCustomMonsterKind0, 6000);
  ASSERT_GE(q, 0);
  EXPECT_EQ(narrow(pane.GetCache().GetPath(q)), "rom:/data/MonsterIcon/ic_question_s.limg");
  EXPECT_EQ(pane.QuestionIconLoad(4), -1);
  EXPECT_NE(pane.GetLayoutReader(), nullptr) << "the icon layout is asked for";
}

using MonsterIconKindTest = FormationTest;

TEST_F(MonsterIconKindTest, TheIconFollowsTheScoutKindTheCustomPartsAndTheSize) {
  std::map<int, romgen::EnmyKindRow> rows;
  for (int k : {2, 3, 4, 5, 705}) rows[k] = kindOfFamily(1);
  rows[3].sizeClass = 6;
  rows[4].scoutKind = 2;
  rows[5].sizeClass = 12;
  kinds(rows);
  // Parts 2 and 3, colour 5 of custom kind 1: icon 2048 + 588 + 2 * 84 + 3 * 12 + 5.
  CUSTOMMONSTER_PARAM* custom = SynGame_GetCustomMonsterData(0);
  ASSERT_NE(custom, nullptr);
  *custom = CUSTOMMONSTER_PARAM{};
  // Kind 1 selects the second set, so the sum is 2845 and the name cb02_05. The second part, 3,
  // counts in the number only.
  custom->kind = 1;
  custom->parts_id[0] = 2;
  custom->parts_id[1] = 3;
  custom->parts_color[0] = 5;
  struct Case {
    int kind;
    short icon;
    const char* path;
  };
  // Kind 3 lets a chosen icon replace its own. Kind 4 has a scout kind, and that wins even over
  // the chosen icon 9.
  const Case cases[] = {
      {3, 0, "rom:/data/MonsterIcon/ic_0003.limg"},
      {3, 7, "rom:/data/MonsterIcon/ic_0007.limg"},
      {4, 0, "rom:/data/MonsterIcon/ic_0002.limg"},  // its scout kind's icon
      {4, 9, "rom:/data/MonsterIcon/ic_0002.limg"},
      {705, 0, "rom:/data/MonsterIcon/ic_cb02_05.limg"},
  };
  for (const Case& c : cases) {
    // A new pane has an empty cache, so the path in the slot must come from this load and not from
    // an earlier row.
    MonsterIconPane pane;
    const int slot = pane.MonsterIconLoad(c.kind, c.icon);
    ASSERT_GE(slot, 0) << c.kind;
    EXPECT_EQ(narrow(pane.GetCache().GetPath(slot)), c.path) << c.kind << " icon " << c.icon;
  }
  EXPECT_EQ(MonsterIconPane::GetIconSize(2, nullptr), 0);
  EXPECT_EQ(MonsterIconPane::GetIconSize(3, nullptr), 2);
  EXPECT_EQ(MonsterIconPane::GetIconSize(5, nullptr), -1) << "four units do not fit";
  *custom = CUSTOMMONSTER_PARAM{};
}

TEST_F(OldMenuFilesTest, OneSquareIconValuesComeFromTheTable) {
  OneSquareMonsterIcon icons;
  EXPECT_EQ(icons.GetValue(11), 2);
  EXPECT_EQ(icons.GetValue(21), 4);
  // 1 is also the answer for an unknown key, so a 1 does not tell whether the key was found.
  EXPECT_EQ(icons.GetValue(1), 1);
  EXPECT_EQ(icons.GetValue(99), 1) << "not in the table";
}

TEST_F(OldMenuFilesTest, LayoutFilesAreReadWholeAndBuildNothing) {
  auto set = tirro::LayoutResource::LoadAndAdd(u"rom:/data/Layout/common/plane.arc");
  ASSERT_NE(set->Reader(), nullptr);
  EXPECT_NE(set->Reader()->Buf(), nullptr);
  EXPECT_FALSE(set->IsLoading());
  // The reader exists even when the file does not, so a caller has to test Buf() and not Reader().
  auto missing = tirro::LayoutResource::LoadAndAdd(u"rom:/data/Layout/none.arc");
  EXPECT_EQ(missing->Reader()->Buf(), nullptr) << "a failed reader, nothing else";
  MenuPageIcon page;
  ASSERT_NE(page.GetResourceSet()->Reader(), nullptr);
  EXPECT_NE(page.GetResourceSet()->Reader()->Buf(), nullptr);
}

TEST(LayoutShimTest, EveryQueryAnswersNone) {
  tirro::LayoutClonePane clone;
  clone.RegistLauoutName("frame_005");
  EXPECT_STREQ(clone.GetLayoutName(nullptr), "frame_005");
  EXPECT_STREQ(clone.GetLayoutName("other"), "other");

  tirro::LayoutBase layout("plane");
  for (const char* name : {"in", "out", ""}) EXPECT_EQ(layout.AddAnimation(name, true), -1);

  // Counts how often Build() reaches BuildInner(): once for the base font, and not at all for the
  // font made from it under a name.
  struct CountingFont : tirro::FontBase {
    CountingFont() = default;
    CountingFont(const FontBase& other, const char* name) : FontBase(other, name) {}
    bool BuildInner() override {
      ++built;
      return true;
    }
    int built = 0;
  };
  CountingFont base;
  CountingFont named(base, "a font name longer than thirty-one characters");
  named.Build();
  EXPECT_EQ(named.built, 0) << "a named font is built already";
  EXPECT_EQ(std::string(named.Name()).size(), 31u);
  base.Build();
  EXPECT_EQ(base.built, 1);

  // A menu on a layout manager gets resource 0 and no layout.
  StaticInstance::mLayoutLower = std::make_unique<tirro::LayoutManager>();
  {
    // The inner scope ends the menu before the manager it was made on is reset below.
    MenuLowerEmpty menu(49);
    EXPECT_EQ(menu.LoadLayout(u"rom:/data/Layout/common/plane.arc", "plane", true, false, false), nullptr);
    EXPECT_EQ(menu.GetLayoutResource(), 0u);
    EXPECT_EQ(menu.GetLayoutHandle(), kNoLayoutHandle);
    EXPECT_EQ(menu.GetLayout(), nullptr);
    EXPECT_FALSE(menu.SetLytAnimFlg(true));
  }
  StaticInstance::mLayoutLower.reset();
  MenuLowerEmpty without(49);
  EXPECT_EQ(without.LoadLayout(u"rom:/data/Layout/common/plane.arc", "plane", true, false, false), nullptr);
  EXPECT_EQ(without.GetLayoutResource(), kNoLayoutHandle) << "no manager: nothing stored";
}

TEST(MenuPlateTest, PlatesFollowTheMonsterSizeAndTheManagerHoldsFour) {
  MenuPlateText004Manager plates;
  plates.Init(nullptr);
  MONSTER_INFO small{};
  small.kind = 1;
  const int size = SynGame_GetMonsterDataSize(small.kind, &small.optional_feat);
  ASSERT_GE(size, 0);
  // Plates exist for sizes 0 to 3 only; a larger monster would get no plate and make the checks
  // below meaningless.
  ASSERT_LE(size, 3);
  for (int i = 0; i < MenuPlateText004Manager::kPlateNum; ++i) EXPECT_EQ(plates.AddCreatePlate(&small), i);
  EXPECT_EQ(plates.AddCreatePlate(&small), -1) << "a fifth plate is not made";
  EXPECT_EQ(plates.GetPlateCount(), 4);
  ASSERT_NE(plates.GetPlate(0), nullptr);
  EXPECT_EQ(plates.GetPlate(0)->GetPlateSize(), size);
  EXPECT_FALSE(plates.GetPlate(0)->OwnsResource()) << "the shared resource stays the manager's";
  EXPECT_EQ(plates.GetPlate(4), nullptr);
  plates.DeletePlateAll();
  EXPECT_EQ(plates.AddCreatePlate(&small), 0) << "starts again at slot 0";

  for (unsigned char s = 0; s < 4; ++s) {
    auto plate = plates.CreatePlate(s);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->GetPlateSize(), s);
    EXPECT_STREQ(plate->GetPaneName(21), "tb_sex");
  }
  EXPECT_EQ(plates.CreatePlate(4), nullptr);

  // The handle decides ownership. Without one the plate counts the resource as its own; with one,
  // such as 5, the resource belongs to whoever passed it.
  MenuPlateText_004G own(nullptr, kNoLayoutHandle, nullptr);
  EXPECT_TRUE(own.OwnsResource());
  MenuPlateText_004G shared(nullptr, 5, nullptr);
  EXPECT_FALSE(shared.OwnsResource());
  MenuCornerCursor cursor(nullptr);
  cursor.PlayAnimation();  // no layout: nothing to touch
  EXPECT_FALSE(shared.GetVisible());
}

}  // namespace
