#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CrestFixture.h"
#include "../Coupling/BreedingScreenFixture.h"
#include "Battle/FeatTbl.h"
#include "Corvane/Coupling/Menu/Crest/Confirm.h"
#include "Corvane/Coupling/Menu/Crest/FeatInfoWindow.h"
#include "Corvane/Coupling/Menu/Crest/Rules.h"
#include "Corvane/Coupling/Menu/Crest/SelectFeat.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Feat.h"
#include "Battle/ItemTbl.h"
#include "GameData/Item.h"
#include "GameData/SynGameMonster.h"
#include "tovix2d/2d/Label.h"

namespace {

namespace Crest = Corvane::Coupling::Menu::Crest;
using Corvane::Menu::Choice::Item::TwoTap;

// The trait choice over the sample data: a kept monster of the first sample kind with that many
// candidates, and a crest of that upgrade count.
class CrestSelectFeatTest : public BreedingScreenTest {
protected:
  void SetUp() override {
    BreedingScreenTest::SetUp();
    ASSERT_TRUE(Item_ReadItemTbl(0));
    ASSERT_EQ(Feat_ReadFeatTbl(), 1);
    m_manager = hudManager();
  }
  void TearDown() override {
    m_manager->popAll();
    m_manager->removeFromParent();
    m_manager = nullptr;
    Feat_ReleaseFeatTbl();
    Item_ReleaseTbl();
    BreedingScreenTest::TearDown();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      m_manager->update();
    }
  }
  Corvane::Menu::Base* top() const {
    const int32_t n = m_manager->getMenuCount();
    return n > 0 ? m_manager->getMenu(n - 1) : nullptr;
  }
  static MONSTER_INFO* keptWith(size_t n) { return cresttest::keptWith(n); }
  static unsigned crestOfGrade(int grade) {
    for (unsigned c = 601; c <= 620; ++c) {
      const CRESTDATA_STRC* d = getCrestData(static_cast<int>(c));
      if (d != nullptr && d->grade == grade) return c;
    }
    return 0;
  }
  Crest::SelectFeat& open(const MONSTER_INFO& m, unsigned crest) {
    m_manager->push(Crest::SelectFeat::create(m, crest));
    for (int i = 0; i < 60 && !(top() != nullptr && top()->isEnable()); ++i) step();
    auto* s = dynamic_cast<Crest::SelectFeat*>(top());
    EXPECT_NE(s, nullptr);
    return *s;
  }
  std::string remaining(Crest::SelectFeat& s) {
    return Tovix2dEx::child<tovix2d::Label>(s, "node_lab_skill", "lab_value").getString();
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

TEST_F(CrestSelectFeatTest, ChoosingTwiceCountsOnceAndTheLastChoiceConfirms) {
  MONSTER_INFO* m = keptWith(2);
  ASSERT_NE(m, nullptr) << "a sample kind with two traits to strengthen";
  const unsigned crest = crestOfGrade(3);
  ASSERT_NE(crest, 0u);
  Crest::SelectFeat& s = open(*m, crest);
  ASSERT_EQ(s.getSelectNum(), 2);
  ASSERT_EQ(s.getCandidates().size(), 2u);
  EXPECT_EQ(remaining(s), "3");
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(s, "prefab_header", "lab_index01").getString(),
            Corvane::Ui::Utils::message(4, 84, 0));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(s, "node_lab_skill", "lab_022_035_remaining").getString(),
            Corvane::Ui::Utils::message(4, 13, 212));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(s, "node_lab_skill", "lab_022_075_kosu").getString(),
            Corvane::Ui::Utils::message(4, 13, 213));

  struct Tap {
    unsigned row;
    int kind;
    std::vector<int> chosen;
    const char* remaining;
  };
  const int a = s.getCandidates()[0];
  const int b = s.getCandidates()[1];
  // The same trait twice counts once; releasing it frees the place.
  for (const Tap& t : {Tap{0, TwoTap::Decision, {a}, "2"}, Tap{0, TwoTap::Decision, {a}, "2"},
                       Tap{0, TwoTap::Cancel, {}, "3"}, Tap{1, TwoTap::Decision, {b}, "2"}}) {
    s.tapRow(t.row, t.kind);
    step();
    EXPECT_EQ(s.getChosen(), t.chosen) << t.row << " " << t.kind;
    EXPECT_EQ(remaining(s), t.remaining);
    EXPECT_EQ(top(), &s);
  }
  // The second choice opens the confirmation by itself, the crest's count still showing 1.
  s.tapRow(0, TwoTap::Decision);
  step();
  EXPECT_EQ(remaining(s), "1");
  EXPECT_FALSE(s.isEnable());
  for (int i = 0; i < 60 && dynamic_cast<Crest::Confirm*>(top()) == nullptr; ++i) step();
  auto* c = dynamic_cast<Crest::Confirm*>(top());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->getStrengthened(), std::vector<int>({b, a}));

  // Back from the confirmation clears every choice.
  for (int i = 0; i < 30 && !c->isEnable(); ++i) step();
  c->setBackProc();
  for (int i = 0; i < 60 && !(top() == &s && s.isEnable()); ++i) step();
  ASSERT_EQ(top(), &s);
  step(20);
  EXPECT_TRUE(s.getChosen().empty());
  EXPECT_EQ(remaining(s), "3");
  // A tap while the screen is off (pushing the next one) changes nothing.
  s.enable(false);
  s.tapRow(0, TwoTap::Decision);
  EXPECT_TRUE(s.getChosen().empty());
}

// A kind whose one trait to strengthen is also the bonus of the crest it bears lists that trait
// twice; a crest of three then asks for the one trait it can take, and the choice completes.
TEST_F(CrestSelectFeatTest, ATraitListedTwiceIsChosenOnceAndTheChoiceCompletes) {
  // A sample kind with one trait to strengthen, bearing a crest that adds just that trait.
  MONSTER_INFO* m = nullptr;
  for (int kind = 1; kind < 400 && m == nullptr; ++kind) {
    MONSTER_INFO probe{};
    probe.kind = static_cast<decltype(probe.kind)>(kind);
    probe.step = 1;
    if (Crest::getSelectMonsterListNoSpFeat(probe).size() != 1) continue;
    for (int crest = 601; crest <= 620; ++crest) {
      probe.optional_feat.crest_id = static_cast<uint16_t>(crest);
      const std::vector<int> listed = Crest::getSelectMonsterListNoSpFeat(probe);
      if (listed.size() == 2 && listed[0] == listed[1]) {
        m = SynGame_GetMonsterInfo(SynGame_AddMonster(kind, 0));
        m->optional_feat.crest_id = static_cast<uint16_t>(crest);
        break;
      }
    }
  }
  ASSERT_NE(m, nullptr) << "a sample kind whose trait is a crest's bonus too";
  const int trait = Crest::getSelectMonsterListNoSpFeat(*m).front();
  ASSERT_EQ(Crest::getSelectMonsterListNoSpFeat(*m), std::vector<int>({trait, trait}));
  Crest::SelectFeat& s = open(*m, crestOfGrade(3));
  EXPECT_EQ(s.getSelectNum(), 1);
  EXPECT_EQ(s.getCandidates().size(), 2u) << "both rows are listed";
  s.tapRow(1, TwoTap::Decision);
  step();
  for (int i = 0; i < 60 && dynamic_cast<Crest::Confirm*>(top()) == nullptr; ++i) step();
  auto* c = dynamic_cast<Crest::Confirm*>(top());
  ASSERT_NE(c, nullptr) << "the confirmation opens";
  EXPECT_EQ(c->getStrengthened(), std::vector<int>({trait}));
}

// The row in focus shows its trait beside its SP form; without a focus both are hidden.
TEST_F(CrestSelectFeatTest, TheRowInFocusShowsItsTraitAndItsStrengthenedForm) {
  MONSTER_INFO* m = keptWith(2);
  ASSERT_NE(m, nullptr);
  Crest::SelectFeat& s = open(*m, crestOfGrade(2));
  ASSERT_NE(s.getList(), nullptr);
  // The names the two info windows show, the trait's first; empty while hidden.
  const auto shown = [&s] {
    std::vector<std::string> out;
    Tovix2dEx::foreachChild<Crest::FeatInfoWindow>(s, [&out](Crest::FeatInfoWindow& w) {
      out.push_back(w.isVisible() ? Tovix2dEx::child<tovix2d::Label>(w, "lab_index").getString() : std::string());
      return false;
    });
    return out;
  };
  const auto arrow = [&s] { return Tovix2dEx::child(s, "node_icon_arrow").isVisible(); };
  const std::vector<std::string> hidden = {"", ""};
  EXPECT_EQ(shown(), hidden);
  EXPECT_FALSE(arrow());
  for (unsigned row : {1u, 0u}) {
    const int trait = s.getCandidates()[row];
    s.getList()->select(row, true);
    step();
    EXPECT_EQ(shown(), std::vector<std::string>({Corvane::Ui::Utils::getTokuseiName(trait),
                                                 Corvane::Ui::Utils::getTokuseiName(trait + 500)}))
        << row;
    EXPECT_TRUE(arrow());
  }
  s.getList()->select(0, false);
  step();
  EXPECT_EQ(shown(), hidden);
  EXPECT_FALSE(arrow());
}

}  // namespace
