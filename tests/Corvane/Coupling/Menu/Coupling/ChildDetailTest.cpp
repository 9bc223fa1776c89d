/*
 * Opens a ChildDetail plate in a test scene, taps or swipes it, and reads the outcome from its
 * page numbers, label texts and node visibility. SetUp first builds a trait table in memory and a
 * kind table on disk, so the expected results rest on records written here plus the sample scenes
 * and messages. Each test goes through open(), which stores the plate in m_plate, and the reading
 * helpers all work on that member. TearDown takes the plate out of the scene before it releases
 * the tables.
 */
#include "Corvane/Coupling/Menu/Coupling/ChildDetail.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../../Menu/MenuWidgetFixture.h"
#include "Battle/FeatTbl.h"
#include "Corvane/Menu/MonsterStatus/Resistance.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/EnmyKindMax.h"
#include "GameData/Feat.h"
#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Script/SynMsg.h"
#include "romgen/EnmyKindTblWriter.h"
#include "romgen/FeatTblWriter.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Coupling::Menu::Coupling::ChildDetail;

class ChildDetailTest : public MenuWidgetTest {
protected:
  static constexpr int kMany = 1;  // all thirty resistances at level 0

  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-child-detail-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MenuWidgetTest::SetUp();
    SynMsg_SetResident();
    // Kept in a member so that it lasts through the test body; TearDown resets it once the plate
    // has left the scene.
    m_pack = std::make_unique<Corvane::Menu::Texture::ResidentTexturePack>();
    // Two named traits: the kind's own innate one and one that only a choice gives.
    for (int t = 1; t < 1000 && m_chosen == 0; ++t) {
      // The conditional below is an lvalue: the first named id goes to m_innate and the second to
      // m_chosen, which ends the loop. If ids 5 and 9 were the first with names, m_innate would be
      // 5 and m_chosen 9.
      if (Corvane::Ui::Utils::getTokuseiName(t).empty()) continue;
      (m_innate == 0 ? m_innate : m_chosen) = t;
    }
    // With fewer than two named traits m_chosen stays 0. A fatal failure here skips the test body
    // but still runs TearDown, which therefore checks m_plate for null.
    ASSERT_NE(m_chosen, 0) << "the sample messages name two traits";
    romgen::FeatTblWriter feats(1000);
    romgen::FeatRow innate;
    innate.innate = true;
    feats.set(m_innate, innate);
    // This row keeps its defaults, so the two traits differ only in the innate flag set above.
    feats.set(m_chosen, romgen::FeatRow{});
    // The table is passed on as a raw pointer, so its bytes must sit in a member: a local buffer
    // would be gone before the test body runs.
    m_feats = feats.bytes();
    Feat_SetFeatTbl(m_feats.data());
    romgen::EnmyKindTblWriter kinds;
    romgen::EnmyKindRow many;
    many.rank = 2;
    // Only the innate trait belongs to the kind. The chosen one can reach a child solely through
    // its optional_feat.
    many.feat = {static_cast<uint16_t>(m_innate), 0, 0, 0, 0, 0, 0, 0};
    kinds.set(kMany, many);
    std::filesystem::create_directories(s_root / "Param");
    {
      const std::vector<unsigned char> bytes = kinds.bytes();
      // The inner block closes the stream, and so flushes the file, before the table is read
      // further down.
      std::ofstream out(s_root / "Param" / "EnmyKindTbl.bin", std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Lookups cached before the file existed could otherwise hide it from the read that follows.
    tovix2d::FileUtils::getInstance()->purgeCachedEntries();
    ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  }
  void TearDown() override {
    if (m_plate != nullptr) m_plate->removeFromParent();
    Feat_SetFeatTbl(nullptr);
    EnmyKind_ReleaseEnmyKindTbl();
    m_pack.reset();
    SynMsg_ReleaseResident();
    MenuWidgetTest::TearDown();
  }

  // Everything not set here stays zero, so the monster has no optional traits until a test adds
  // them.
  static MONSTER_INFO monster(int kind, int sex) {
    MONSTER_INFO m{};
    m.kind = static_cast<decltype(m.kind)>(kind);
    m.step = 1;
    m.sex = static_cast<uint8_t>(sex);
    m.prm.level = 1;
    return m;
  }
  // Only the returned count matters and the list is dropped. The count can be -1 for a kind
  // without entries, so it must not be taken as a size unchecked.
  static int toleranceNum(int kind) {
    std::vector<unsigned char> list;
    return Corvane::Menu::MonsterStatus::createToleranceList(list, monster(kind, 0));
  }
  // Takes a plate from any of the create functions. The member holds a reference, so the plate
  // outlives its removal from the scene, but a second call replaces it. Tests that open several
  // plates therefore remove the earlier one first, since TearDown only knows the last.
  ChildDetail& open(tovix2d::RefPtr<ChildDetail> plate, const MONSTER_INFO& m, bool buttons) {
    m_plate = std::move(plate);
    m_plate->setPosition(375, 667);
    scene->addChild(m_plate.get());
    m_plate->setMonster(m, buttons);
    frame();
    return *m_plate;
  }
  std::string pageText() { return Tovix2dEx::child<tovix2d::Label>(*m_plate, "lab_page").getString(); }
  // A slot counts when the first child of its holder is visible. An empty holder does not count,
  // and the visibility of the holder itself or of the page around it is not considered.
  int visibleSlots() {
    int n = 0;
    for (int i = 1; i <= 20; ++i) {
      char name[32];
      std::snprintf(name, sizeof(name), "node_list_characteristic%02d", i);
      const auto& children = Tovix2dEx::child(*m_plate, name).getChildren();
      if (!children.empty() && children.front()->isVisible()) ++n;
    }
    return n;
  }
  // Empty labels are skipped and the order is kept, so the result compares directly with a list of
  // expected names.
  std::vector<std::string> traitLabels() {
    std::vector<std::string> out;
    for (int i = 1; i <= 10; ++i) {
      char name[32];
      std::snprintf(name, sizeof(name), "lab_ability_type%02d", i);
      const std::string s = Tovix2dEx::child<tovix2d::Label>(*m_plate, name).getString();
      if (!s.empty()) out.push_back(s);
    }
    return out;
  }
  void arrow(const char* name) { tapNode(Tovix2dEx::child(*m_plate, name)); }
  // Position 0 the status page, else 1 + resistance sub-page.
  int position() const { return m_plate->getPage() == 0 ? 0 : 1 + m_plate->getSubPage(); }

  tovix2d::RefPtr<ChildDetail> m_plate;
  int m_innate = 0;
  int m_chosen = 0;
  std::vector<unsigned char> m_feats;
  std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> m_pack;
};

TEST_F(ChildDetailTest, ResistanceSubPagesHoldTwentySlotsAndCountFromOne) {
  const int kind = kMany;
  const int n = toleranceNum(kind);
  ASSERT_GT(n, 20) << "more than one sub-page";
  // Rounds up: 20 entries give 39 / 20 = 1 page, 21 give 40 / 20 = 2, and 30 give 49 / 20 = 2.
  const int pages = (n + 19) / 20;
  open(ChildDetail::create(), monster(kind, 0), true);
  EXPECT_TRUE(m_plate->isVisible());
  EXPECT_TRUE(Tovix2dEx::child(*m_plate, "node_plt_detail").isVisible());
  arrow("node_pager_left");
  EXPECT_EQ(position(), pages) << "from the status page the left arrow goes to the last sub-page";
  EXPECT_TRUE(Tovix2dEx::child(*m_plate, "node_plt_resistance").isVisible());
  EXPECT_FALSE(Tovix2dEx::child(*m_plate, "node_plt_detail").isVisible());
  EXPECT_EQ(pageText(), std::to_string(pages) + "/" + std::to_string(pages));
  // The last sub-page holds the remainder, for 30 entries 30 - 20 = 10. Subtracting the full pages
  // instead of using n % 20 also gives 20, not 0, when the last page is full.
  EXPECT_EQ(visibleSlots(), n - (pages - 1) * 20);
  arrow("node_pager_right");
  EXPECT_EQ(position(), 0) << "right from the last sub-page wraps to the status page";
  arrow("node_pager_right");
  EXPECT_EQ(position(), 1);
  EXPECT_EQ(pageText(), "1/" + std::to_string(pages));
  EXPECT_EQ(visibleSlots(), 20);
}

TEST_F(ChildDetailTest, MoveOfMoreThanFiftyPointsIsASwipe) {
  struct Case {
    float dx;
    int position;  // of P + 1 positions, from the status page
    bool last;
  };
  // The limit is exclusive: 50 points either way stay on the status page, while 51 turn it. Moving
  // right acts like the left arrow and wraps to the last sub-page, moving left goes to the first.
  // Where last is set, the position field is ignored.
  const Case cases[] = {{50, 0, false}, {-50, 0, false}, {51, 0, true}, {-51, 1, false}};
  const int kind = kMany;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dx);
    // A new plate for each case, so that every swipe starts from the status page.
    open(ChildDetail::create(), monster(kind, 0), true);
    const tovix2d::Vec2 p = middle(Tovix2dEx::child(*m_plate, "node_plt_detail")) + tovix2d::Vec2(0, -200);
    // Press, move and release each get a frame of their own, and the release is at the point the
    // move reached.
    down(1, p);
    frame();
    move(1, p + tovix2d::Vec2(c.dx, 0));
    frame();
    up(1, p + tovix2d::Vec2(c.dx, 0));
    frame();
    EXPECT_EQ(position(), c.last ? (toleranceNum(kind) + 19) / 20 : c.position);
    m_plate->removeFromParent();
  }
}

TEST_F(ChildDetailTest, WithoutResistancesTheArrowsLeadBackToTheStatusPage) {
  // An empty record has no resistance entry.
  ASSERT_EQ(toleranceNum(0), -1);
  // The count of -1 must act as no sub-pages at all: both arrows end on position 0 rather than on
  // an empty page.
  open(ChildDetail::create(), monster(0, 2), true);
  arrow("node_pager_left");
  EXPECT_EQ(position(), 0);
  arrow("node_pager_right");
  EXPECT_EQ(position(), 0);
}

// Sex 2 is left to the kind and 3 the candidate's sex before the choice: neither has a mark, and
// the "Sex" caption goes with the mark rather than captioning nothing.
TEST_F(ChildDetailTest, SexPicksTheRankVariant) {
  struct Case {
    int sex;
    bool withIcon;
  };
  // isVisible() tells only a node's own flag, so a node under a hidden parent would still pass.
  // The walk checks each ancestor up to the plate, which is itself left out.
  auto shown = [this](const tovix2d::Node& node) {
    for (const tovix2d::Node* n = &node; n != nullptr && n != m_plate.get(); n = n->getParent()) {
      if (!n->isVisible()) return false;
    }
    return true;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
    open(ChildDetail::create(), monster(1, c.sex), false);
    EXPECT_EQ(Tovix2dEx::child(*m_plate, "node_rank_icon_plus").isVisible(), c.withIcon) << c.sex;
    EXPECT_EQ(Tovix2dEx::child(*m_plate, "node_rank").isVisible(), !c.withIcon) << c.sex;
    const tovix2d::Node& caption = Tovix2dEx::child(*m_plate, "lab_caption_sex");
    const tovix2d::Node& mark = Tovix2dEx::child(*m_plate, "spr_ic_gender_male");
    EXPECT_EQ(shown(caption), c.withIcon) << c.sex;
    EXPECT_EQ(shown(mark), c.withIcon) << c.sex;
    // Caption and mark are compared in world space because positions local to different parents
    // could not be compared.
    const tovix2d::Vec2 over = caption.convertToWorldSpaceAR(tovix2d::Vec2(0, 0));
    const tovix2d::Vec2 under = mark.convertToWorldSpaceAR(tovix2d::Vec2(0, 0));
    EXPECT_NEAR(over.x, under.x, 1.0f) << "the caption stands over its mark";
    EXPECT_GT(over.y, under.y) << "the caption stands over its mark";
    // The false passed to open() hides the whole button set.
    EXPECT_FALSE(Tovix2dEx::child(*m_plate, "node_button_set").isVisible());
    m_plate->removeFromParent();
  }
}

// A chosen trait need not be innate: the plate after the choices shows it, the others filter it.
TEST_F(ChildDetailTest, AfterTheChoicesEveryTraitIsListed) {
  MONSTER_INFO m = monster(kMany, 0);
  m.optional_feat.oldFeat = static_cast<uint16_t>(m_innate);
  m.optional_feat.newFeat = static_cast<uint16_t>(m_chosen);
  FEAT traits{};
  // Both expected lists are taken from this one result, so they follow its order of traits.
  const int count = Feat_SetMasterFeature(m.kind, m.step, m.couple_plus, &m.optional_feat, &m.prm.equip_info, &m,
                                          &traits);
  std::vector<std::string> every, innate;
  for (int i = 0; i < count; ++i) {
    const std::string name = Corvane::Ui::Utils::getTokuseiName(traits.id[i]);
    // The plate has ten trait labels, so each list stops at ten names.
    if (every.size() < 10) every.push_back(name);
    if (Feat_IsCongenitalFeat(traits.id[i]) && !Feat_IsDuplicationFeat(traits.id[i]) && innate.size() < 10) {
      innate.push_back(name);
    }
  }
  // If the lists were equal, the two kinds of plate could not be told apart and the checks below
  // would prove nothing.
  ASSERT_NE(every, innate) << "the chosen trait is among the child's traits";
  open(ChildDetail::createForCouplingAfter("2D/scene/mix/kz_plt_child_detail.ccreator"), m, false);
  EXPECT_EQ(traitLabels(), every);
  m_plate->removeFromParent();
  open(ChildDetail::createForCouplingBefore(), m, false);
  EXPECT_EQ(traitLabels(), innate);
}

TEST_F(ChildDetailTest, CloseHidesOnceThePressOfTheButtonHasEnded) {
  int closed = 0, decided = 0;
  open(ChildDetail::create(), monster(1, 0), true);
  m_plate->setCloseCallback([&] { ++closed; });
  m_plate->setDecideCallback([&] { ++decided; });
  // Leaves the status page first, so that getPage() being 0 at the end shows that closing resets
  // the page.
  arrow("node_pager_right");
  tovix2d::Node& button = Tovix2dEx::child(*m_plate, "node_btn_close");
  tapNode(button);
  EXPECT_EQ(closed, 1);
  // The callback has already run here, but the plate may hide only after the press animation.
  // Visibility is checked only while an action still runs, as the tap itself may have used up its
  // frames.
  if (button.getNumberOfRunningActions() > 0) {
    EXPECT_TRUE(m_plate->isVisible());
  }
  frames(20);
  EXPECT_FALSE(m_plate->isVisible());
  EXPECT_EQ(m_plate->getPage(), 0);
  tapNode(Tovix2dEx::child(*m_plate, "node_btn_decision"));
  EXPECT_EQ(decided, 0) << "a hidden plate with disabled buttons";
}

TEST_F(ChildDetailTest, DecisionDisablesBothButtons) {
  int closed = 0, decided = 0;
  open(ChildDetail::create(), monster(1, 0), true);
  m_plate->setCloseCallback([&] { ++closed; });
  m_plate->setDecideCallback([&] { ++decided; });
  tapNode(Tovix2dEx::child(*m_plate, "node_btn_decision"));
  // After the first decision neither a second tap nor the close button may report anything, so
  // decided stays at 1 and closed at 0. The plate does not hide itself on a decision.
  tapNode(Tovix2dEx::child(*m_plate, "node_btn_decision"));
  tapNode(Tovix2dEx::child(*m_plate, "node_btn_close"));
  EXPECT_EQ(decided, 1);
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(m_plate->isVisible());
}

}  // namespace
