#include "Corvane/Menu/MonsterSearchCondition/Root.h"

#include <array>
#include <vector>

#include "Corvane/Menu/FeatList.h"
#include "Corvane/Menu/MonsterSearchCondition/Type.h"
#include "Corvane/Menu/SkillList.h"
#include "FilterFixture.h"
#include "GameData/EnmyKind.h"
#include "romgen/EnmyKindTblWriter.h"

namespace {

using Corvane::Menu::MonsterSearchCondition::Root;
using Corvane::Menu::MonsterSearchCondition::Type;
using Pair = std::array<Result, 2>;

class RootTest : public FilterWindowTest {
protected:
  Root& open(const Result& current, bool library = false) {
    root = Root::create(current, library);
    root->setCallback([this](const Result (&pair)[2]) { decided.push_back({pair[0], pair[1]}); });
    hudManager().push(tovix2d::RefPtr<Corvane::Menu::Base>(root.get()));
    run(40);
    return *root;
  }
  // Chooses a root entry and lets the window it opens come in.
  Corvane::Menu::Base* choose(uint32_t entry) {
    decideRow(*root->getChoice(), entry);
    run(40);
    return top();
  }

  tovix2d::RefPtr<Root> root;
  std::vector<Pair> decided;
};

TEST_F(RootTest, ClearReturnsTwoEmptyRecordsAndCloses) {
  open({2, 3});
  ASSERT_EQ(top(), root.get());
  EXPECT_NE(root->getBackButton(), nullptr);
  choose(4);
  ASSERT_EQ(decided.size(), 1u);
  EXPECT_EQ(decided[0], (Pair{Result{0, 0}, Result{0, 0}}));
  EXPECT_EQ(manager->getMenuCount(), 0);
}

TEST_F(RootTest, AFamilyOverATwoConditionFilterReturnsTheFamilyAlone) {
  open({2, 3});
  auto* type = dynamic_cast<Type*>(choose(0));
  ASSERT_NE(type, nullptr);
  EXPECT_FALSE(root->isEnable());
  decideRow(*type->getChoice(), 4);
  run(40);
  ASSERT_EQ(decided.size(), 1u);
  EXPECT_EQ(decided[0], (Pair{Result{1, 5}, Result{0, 0}}));
  EXPECT_EQ(manager->getMenuCount(), 0) << "both windows close";
}

TEST_F(RootTest, AFilterIsPreselectedInTheListOfItsOwnKindOnly) {
  struct Case {
    Result current;
    uint32_t entry;
    int selected;  // the selected id, 0: none
  };
  const Case cases[] = {
      {{2, 3}, 1, 3},    // skill 3 in the skill list
      {{3, 41}, 1, 0},   // a trait is no skill
      {{3, 41}, 2, 41},  // trait 41 in the trait list
      {{2, 3}, 2, 0},
  };
  for (const Case& c : cases) {
    open(c.current);
    Corvane::Menu::Base* list = choose(c.entry);
    ASSERT_NE(list, root.get());
    Corvane::Menu::LibraryListBase* base = findList(*list);
    ASSERT_NE(base, nullptr);
    const auto at = base->listWidget()->getFirstSelectIndex();
    EXPECT_EQ(at ? base->ids()[*at] : 0, c.selected) << c.current << " entry " << c.entry;
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
  }
  EXPECT_TRUE(decided.empty());
}

TEST_F(RootTest, BackFromTheRootOrAnOpenedWindowCallsNothing) {
  open({0, 0});
  choose(0);
  ASSERT_NE(top(), root.get());
  auto* type = dynamic_cast<Type*>(top());
  ASSERT_NE(type, nullptr);
  ASSERT_NE(type->getBackButton(), nullptr);
  type->getBackButton()->callCancel();
  run(40);
  ASSERT_EQ(top(), root.get());
  EXPECT_TRUE(root->isEnable()) << "the root reacts again";
  root->getBackButton()->callCancel();
  run(40);
  EXPECT_EQ(manager->getMenuCount(), 0);
  EXPECT_TRUE(decided.empty());
}

TEST_F(RootTest, TheLibraryFlagOffersTheTraitsOfJoinedKinds) {
  romgen::EnmyKindTblWriter kinds;
  romgen::EnmyKindRow row;
  row.rank = 3;
  row.family = 1;
  row.sizeClass = 0;
  row.libraryNo = 1;
  row.modelName = "m001";
  row.feat[0] = 41;
  row.feat[1] = 42;
  kinds.set(1, row);
  writeParam("EnmyKindTbl.bin", kinds.bytes());
  ASSERT_EQ(EnmyKind_ReadEnmyKindTbl(), 1);
  SynGame_SetMonsterNakamaRecord(1, 0);
  struct Case {
    bool library;
    std::vector<int> ids;
  };
  for (const Case& c : {Case{false, {40, 41}}, Case{true, {41}}}) {
    open({0, 0}, c.library);
    Corvane::Menu::LibraryListBase* base = findList(*choose(2));
    ASSERT_NE(base, nullptr);
    std::vector<int> ids = base->ids();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, c.ids) << "library " << c.library;
    decideRow(*base->listWidget(), 0);
    run(40);
    ASSERT_FALSE(decided.empty());
    EXPECT_EQ(decided.back()[0].kind, Result::Trait);
    EXPECT_EQ(manager->getMenuCount(), 0);
  }
  EnmyKind_ReleaseEnmyKindTbl();
}

}  // namespace
