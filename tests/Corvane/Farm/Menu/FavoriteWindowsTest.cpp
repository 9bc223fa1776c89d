/*
 * Runs the favourite party preview and the ten-row favourite list inside a scene, with monsters
 * and records put into the save data first. Each test builds one widget, lets a frame pass,
 * changes the team or the selection, then reads back positions, labels and visibility. The fixture
 * holds both widgets so that TearDown can detach them before the messages and the scene go.
 */
#include "Corvane/Farm/Menu/Favorite/WinFavorite.h"

#include <cstring>
#include <string>

#include "Corvane/Farm/Menu/Favorite/Win2ListFavoriteTeam.h"
#include "Corvane/Menu/DescriptAndButton.h"
#include "Corvane/Menu/MonsterPlateAndSimpleStatus.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameParty.h"
#include "FarmMenuFixture.h"
#include "Script/SynMsg.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace {

using Corvane::Farm::Menu::Favorite::Win2ListFavoriteTeam;
using Corvane::Farm::Menu::Favorite::WinFavorite;

class FavoriteWindowsTest : public MonsterPlateTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(
        buildSampleData("corvane-favourite-windows-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MonsterPlateTest::SetUp();
    SynMsg_SetResident();
  }
  void TearDown() override {
    // A test makes only one of the two widgets, so the other pointer is still null here.
    if (preview) preview->removeFromParent();
    preview = nullptr;
    if (list) list->removeFromParent();
    list = nullptr;
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }
  // Runs a frame before returning, so callers can measure the holders at once. Call it once per
  // test: a second call would replace the pointer and leave the first preview in the scene.
  WinFavorite& make() {
    preview = WinFavorite::create();
    scene->addChild(preview.get());
    frame();
    return *preview;
  }
  // Counts the plates' own visible flags; a hidden parent would not lower the number.
  int shownPlates() {
    int n = 0;
    for (int k = 0; k < 4; ++k) n += preview->plate(k).isVisible() ? 1 : 0;
    return n;
  }

  tovix2d::RefPtr<WinFavorite> preview;
  tovix2d::RefPtr<Win2ListFavoriteTeam> list;
};

// Shown members are packed to the left, then the row is centred by half a spacing per gap.
TEST_F(FavoriteWindowsTest, PreviewCentresTheShownMembers) {
  keep(0, 1, 1);
  keep(1, 2, 1);
  WinFavorite& w = make();
  // Taken before any team is set, so these are the unshifted positions. Expected values are built
  // from them, and the scene's layout can change without breaking the test.
  const float x0 = w.holder(0).getPositionX();
  const float step = w.holder(1).getPositionX() - x0;
  const float y0 = w.holder(0).getPositionY();
  struct Case {
    const char* name;
    unsigned int uids[4];
    int shown;
    // Equals (4 - shown) / 2. With two shown it is 1, so holder 0 lands on x0 + step and holder 1
    // on x0 + 2 * step.
    float shift;  // in spacings
  };
  const Case cases[] = {
      {"places 1 and 3", {0, 1, 0, 2}, 2, 1.0f},
      {"four unknown uids", {7, 8, 9, 10}, 0, 2.0f},
      {"one member", {2, 0, 0, 0}, 1, 1.5f},
  };
  // One widget serves all the cases, so each shift must start from the original positions. If
  // shifts added up, the second case would end at 3 spacings instead of 2.
  for (const Case& c : cases) {
    w.setTeamMember(c.uids);
    EXPECT_EQ(shownPlates(), c.shown) << c.name;
    EXPECT_FLOAT_EQ(w.holder(0).getPositionX(), x0 + step * c.shift) << c.name;
    EXPECT_FLOAT_EQ(w.holder(1).getPositionX(), x0 + step * (c.shift + 1)) << c.name;
    EXPECT_FLOAT_EQ(w.holder(0).getPositionY(), y0) << c.name;
  }
}

TEST_F(FavoriteWindowsTest, PreviewShowsAUsedRecordAndIgnoresOthers) {
  keep(0, 1, 1);
  keep(1, 2, 1);
  setFavoriteRecord(0, u"Aces", {1, 2});
  setFavoriteRecord(1, u"", {1});
  WinFavorite& w = make();
  w.setTeam(0);
  auto& label = Tovix2dEx::child<tovix2d::Label>(w, "lab_favorite");
  EXPECT_EQ(label.getString(), "Aces");
  EXPECT_EQ(shownPlates(), 2);
  // Record 1 has a kept member but no name, and -1 and 10 are out of range. Each call must leave
  // the name and plates of record 0 in place.
  for (int index : {1, -1, 10}) {
    w.setTeam(index);
    EXPECT_EQ(label.getString(), "Aces") << index;
    EXPECT_EQ(shownPlates(), 2) << index;
  }
  w.setIconAndText(1, "Standby");
  EXPECT_TRUE(Tovix2dEx::child(w, "spr_icon_party_standby").isVisible());
  // Setting a plain name also hides the icon that setIconAndText had shown.
  w.setTeamName(std::string("Plain"));
  EXPECT_FALSE(Tovix2dEx::child(w, "spr_icon_party_standby").isVisible());
  // Kind 1 is the standby row's icon, any other kind the party's.
  auto& icon = Tovix2dEx::child<tovix2d::Sprite>(w, "spr_icon_party_standby");
  struct Case {
    int kind;
    const char* file;
  };
  // 0 and 2 lie on either side of 1, so the standby icon must depend on equality, not on a
  // threshold.
  for (const Case& c : {Case{1, "icon_standby_01.png"}, Case{0, "icon_party_02.png"}, Case{2, "icon_party_02.png"}}) {
    w.setIconAndText(c.kind, "Row");
    tovix2d::SpriteFrame* frame = tovix2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.file);
    ASSERT_NE(frame, nullptr) << c.file;
    EXPECT_TRUE(icon.isFrameDisplayed(frame)) << c.kind;
  }
}

TEST_F(FavoriteWindowsTest, ListDescribesTheSelectedRecord) {
  keep(0, 1, 1);
  setFavoriteRecord(0, u"", {});
  setFavoriteRecord(1, u"Aces", {1});
  // Uid 1 is kept and 55 is not; one missing member is enough to make the record lacking.
  setFavoriteRecord(2, u"Gone", {1, 55});
  list = Win2ListFavoriteTeam::create(
      Tovix2dEx::CreatorHelper::InitializationParameter("2D/scene/common/kz_win_2list_description_btn.ccreator"));
  std::vector<int> selected;
  // Registered before the list enters the scene, so the final comparison also proves that neither
  // entering nor the first frame reports a selection.
  list->setSelectCallback([&](int i) { selected.push_back(i); });
  scene->addChild(list.get());
  frame();
  // There is a row for each index 0-9, though only three records were written.
  EXPECT_EQ(list->getList()->getItems().size(), 10u);
  struct Case {
    int index;
    uint16_t description;
  };
  // Message 39 describes an empty record, 40 a complete one and 41 a lacking one.
  for (const Case& c : {Case{0, 39}, Case{1, 40}, Case{2, 41}}) {
    list->getList()->select(static_cast<uint32_t>(c.index), true);
    frame();
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*list->getDescription(), "lab_description").getString(),
              Corvane::Ui::Utils::message(4, 22, c.description))
        << c.index;
    EXPECT_TRUE(list->isDecideAllowed()) << c.index << ": even an empty row can be decided";
  }
  EXPECT_EQ(selected, (std::vector<int>{0, 1, 2}));
}

}  // namespace
