/*
 * Drives the root window of the monster search filter through the menu manager, from opening it to
 * the pair of conditions it hands back. open creates the root and pushes it, choose decides one of
 * its entries and returns the window then on top, and each result lands in decided. Entries 0, 1
 * and 2 open the family, skill and trait windows, and entry 4 clears the filter. The tests also
 * check that the root ignores input while another window lies over it.
 */
#include "Corvane/Menu/MonsterSearchCondition/Root.h"

#include <array>
#include <vector>

#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/FeatList.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/WindowBase.h"
#include "Corvane/Ui/Utils.h"
#include "Corvane/Menu/MonsterSearchCondition/Type.h"
#include "Corvane/Menu/SkillList.h"
#include "FilterFixture.h"
#include "GameData/EnmyKind.h"
#include "romgen/EnmyKindTblWriter.h"

namespace {

using Corvane::Menu::MonsterSearchCondition::Root;
using Corvane::Menu::MonsterSearchCondition::Type;
using Pair = std::array<Result, 2>;

// Adds the root window and a record of its callbacks to the fixture's tables and manager.
class RootTest : public FilterWindowTest {
protected:
  // Makes a new manager on each call and puts it in the fixture's field. The 40 frames let the
  // window finish opening before the test acts on it.
  Root& open(const Result& current, bool library = false) {
    root = Root::create(current, library);
    // The callback passes a raw array of two, which a vector cannot hold and EXPECT_EQ would not
    // compare by value, so it is copied into a Pair.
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

  // Held here so that a test can still compare it with top() or query it while other windows open
  // and close.
  tovix2d::RefPtr<Root> root;
  // One entry per callback, in order. It is not emptied by open, so a test that opens the root
  // more than once looks at back().
  std::vector<Pair> decided;
};

// Starts from skill 3, so that the two empty records can only come from the clear entry and not
// from a filter that was empty already.
TEST_F(RootTest, ClearReturnsTwoEmptyRecordsAndCloses) {
  open({2, 3});
  ASSERT_EQ(top(), root.get());
  EXPECT_NE(root->getBackButton(), nullptr);
  choose(4);
  ASSERT_EQ(decided.size(), 1u);
  EXPECT_EQ(decided[0], (Pair{Result{0, 0}, Result{0, 0}}));
  EXPECT_EQ(manager->getMenuCount(), 0);
}

// The family replaces the skill that was set before instead of joining it as a second condition.
// Row 4 of the family window comes back as id 5.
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
  // Kind 2 is a skill and kind 3 a trait. The last two cases carry a number that does exist in the
  // opened list but belongs to the other kind, so matching by id alone would wrongly select a row.
  const Case cases[] = {
      {{2, 3}, 1, 3},    // skill 3 in the skill list
      {{3, 41}, 1, 0},   // a trait is no skill
      {{3, 41}, 2, 41},  // trait 41 in the trait list
      {{2, 3}, 2, 0},
      {{2, 40}, 2, 0},  // a skill's number that is also a listed trait's
      {{3, 3}, 1, 0},   // a trait's number that is also a listed skill's
  };
  for (const Case& c : cases) {
    open(c.current);
    Corvane::Menu::Base* list = choose(c.entry);
    ASSERT_NE(list, root.get());
    Corvane::Menu::LibraryListBase* base = findList(*list);
    ASSERT_NE(base, nullptr);
    const auto at = base->listWidget()->getFirstSelectIndex();
    // No selected row reads as 0, which is free for this because the listed ids are nonzero.
    EXPECT_EQ(at ? base->ids()[*at] : 0, c.selected) << c.current << " entry " << c.entry;
    // The windows are closed and the manager is taken off the HUD layer before the next open
    // creates another one.
    manager->popAll();
    manager->removeFromParent();
    manager = nullptr;
  }
  // Neither the preselection nor closing by popAll may count as a decision.
  EXPECT_TRUE(decided.empty());
}

TEST_F(RootTest, BackFromTheRootOrAnOpenedWindowCallsNothing) {
  open({0, 0});
  choose(0);
  ASSERT_NE(top(), root.get());
  auto* type = dynamic_cast<Type*>(top());
  ASSERT_NE(type, nullptr);
  ASSERT_NE(type->getBackButton(), nullptr);
  // The first cancel closes only the family window; the second, on the root, empties the manager.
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
  // The kind has one trait that is found, 41, and one that is not, 42. Trait 40 is found but
  // belongs to no kind in the table.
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
  // Without the flag both found traits are offered. With it 40 drops out, as no joined kind has
  // it, and 42 stays out because it is not found.
  for (const Case& c : {Case{false, {40, 41}}, Case{true, {41}}}) {
    open({0, 0}, c.library);
    Corvane::Menu::LibraryListBase* base = findList(*choose(2));
    ASSERT_NE(base, nullptr);
    // A sorted copy keeps the comparison independent of the list's own order.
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

// Every text label under a node.
std::vector<std::string> texts(tovix2d::Node& node) {
  std::vector<std::string> out;
  Tovix2dEx::foreachChild<tovix2d::Label>(node, [&](tovix2d::Label& l) {
    out.push_back(l.getString());
    return false;
  });
  return out;
}

// The whole text of a label has to match, not a part of it.
bool shows(tovix2d::Node& node, const std::string& text) {
  const std::vector<std::string> all = texts(node);
  return std::find(all.begin(), all.end(), text) != all.end();
}

// The root names itself and its five entries; the skill list opens over it as every window the
// root opens does, the root ignoring its entries meanwhile; a skill comes back as a skill filter
// with the decide sound.
TEST_F(RootTest, TheSkillEntryOpensTheSkillListOverTheRootAndItsPickComesBackAsASkill) {
  open({0, 0});
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*root, "prefab_header"), "lab_index01").getString(),
            Corvane::Ui::Utils::message(4, 18, 0));
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(*root, "lab_comment").getString(), Corvane::Ui::Utils::message(4, 18, 2));
  const auto& rows = root->getChoice()->getItems();
  ASSERT_EQ(rows.size(), 5u);
  // Entry i shows message 3 + i, so the five entries use messages 3 to 7.
  for (unsigned short i = 0; i < 5; ++i) {
    EXPECT_TRUE(shows(*rows[i]->getTopNode(), Corvane::Ui::Utils::message(4, 18, static_cast<unsigned short>(3 + i))))
        << "entry " << i;
  }
  // If the messages all came back alike, for instance empty, the checks of the entries above would
  // prove nothing.
  EXPECT_NE(Corvane::Ui::Utils::message(4, 18, 3), Corvane::Ui::Utils::message(4, 18, 4));

  Corvane::Menu::Base* list = choose(1);
  ASSERT_NE(dynamic_cast<Corvane::Menu::SkillList*>(list), nullptr);
  EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*list, "prefab_header"), "lab_index01").getString(),
            Corvane::Ui::Utils::message(4, 18, 9));
  for (Corvane::Menu::Base* w : {static_cast<Corvane::Menu::Base*>(root.get()), list}) {
    EXPECT_EQ(w->m_openEffect, 3);
    EXPECT_EQ(w->m_closeEffect, 3);
    EXPECT_TRUE(w->m_forceBackButton);
    EXPECT_TRUE(w->m_keepLowerVisible);
    EXPECT_TRUE(w->m_ownTouchBlock);
  }
  EXPECT_FALSE(root->isEnable());
  // Deciding a row directly bypasses touch input, so this shows that the disabled root itself
  // refuses to open a second window.
  decideRow(*root->getChoice(), 0);
  run(40);
  EXPECT_EQ(top(), list) << "a disabled root opens nothing";

  Corvane::Menu::LibraryListBase* base = findList(*list);
  ASSERT_NE(base, nullptr);
  // A positive id means a found entry, and an unfound one would hand over nothing.
  const int first = base->ids().front();
  ASSERT_GT(first, 0);
  // Counting before and after leaves out the sounds of the earlier choices. The second count is
  // taken before any further frame runs, so the sound has to start with the decision itself.
  const std::vector<uint32_t> before = soundkit::startedIds();
  decideRow(*base->listWidget(), 0);
  const std::vector<uint32_t> after = soundkit::startedIds();
  const uint32_t decideSe = Corvane::Menu::Se::getSeId(Corvane::Menu::Se::Decide);
  EXPECT_EQ(std::count(after.begin(), after.end(), decideSe) - std::count(before.begin(), before.end(), decideSe), 1);
  run(40);
  ASSERT_EQ(decided.size(), 1u);
  EXPECT_EQ(decided[0], (Pair{Result{Result::Skill, first}, Result{0, 0}}));
  EXPECT_EQ(manager->getMenuCount(), 0);
}

// Back from the family window: the root's entries answer a finger again.
TEST_F(RootTest, BackFromAnOpenedWindowLeavesTheRootsEntriesAnsweringTouches) {
  open({0, 0});
  choose(0);
  ASSERT_NE(top(), root.get());
  dynamic_cast<Corvane::Menu::WindowBase&>(*top()).getBackButton()->callCancel();
  run(40);
  ASSERT_EQ(top(), root.get());
  // A tap goes through touch handling, which decideRow skips, so this also fails if the entries
  // look enabled but no longer receive touches.
  tapNode(*root->getChoice()->getItems()[0]->getRootNode());
  run(40);
  EXPECT_NE(dynamic_cast<Type*>(top()), nullptr);
}

}  // namespace
