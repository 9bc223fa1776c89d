/*
 * Drives the monster filter from the list's sort button to the filtered grid through row decisions
 * and taps, never calling the filter callback by hand. The fixture writes two small skill tables
 * and records skill 40 as found, which gives the custom window one skill to offer. The test goes
 * from list button to root window to custom window to decision button, running frames in between
 * so that each window is on top before it is used. At the end it checks the uid left in the grid,
 * the caption beside the button and two texts in the macro message buffer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "../MonsterListFixture.h"
#include "App/StaticInstance.h"
#include "Corvane/Menu/LibraryListBase.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterSearchCondition/CustomChoice.h"
#include "Corvane/Menu/MonsterSearchCondition/CustomChoiceList.h"
#include "Corvane/Menu/MonsterSearchCondition/CustomChoiceType.h"
#include "Corvane/Menu/MonsterSearchCondition/Root.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/LibraryParameterManager.h"
#include "GameData/Skill.h"
#include "GameData/SynGameLibrary.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Script/SynMsg.h"
#include "romgen/SkillLibTblWriter.h"
#include "romgen/SkillTblWriter.h"

namespace {

using Corvane::Menu::MonsterList;
using namespace Corvane::Menu::MonsterSearchCondition;

// Depth-first: the node itself is tested before its children, and the first match in child order
// wins. Null means that no node of the tree is a T.
template <class T>
T* findNode(tovix2d::Node& node) {
  if (auto* t = dynamic_cast<T*>(&node)) return t;
  for (tovix2d::Node* child : node.getChildren()) {
    if (T* t = findNode<T>(*child)) return t;
  }
  return nullptr;
}

// decide() takes no index and acts on the current selection, so the row has to be selected first.
void decideRow(Corvane::Menu::List::Basic& list, uint32_t index) {
  list.select(index, true);
  list.decide();
}

// Compares raw message bytes with the macro buffer from `offset` on. The n > 0 test matters
// because memcmp over zero bytes returns 0, so an empty message would otherwise match anything.
bool slotHolds(int offset, unsigned short number) {
  const unsigned char* expected = GetMessageStartPoint(4, 18, number);
  const int n = static_cast<int>(MsgLen(expected));
  return n > 0 && std::memcmp(GetMcrMesBuf() + offset, expected, static_cast<size_t>(n)) == 0;
}

// A monster grid of the farm whose filter button opens the filter root, as the game's lists do.
class FilterShownTest : public MonsterListTest {
protected:
  // Each table file is written before the loader that reads it. Both tables are sized 41 so that
  // index 40 is their last row.
  void SetUp() override {
    MonsterListTest::SetUp();
    writeParam("SkillTbl.bin", romgen::SkillTblWriter(41).bytes());
    ASSERT_TRUE(Skill_ReadSkillTblData());
    std::vector<romgen::SkillLibRow> skills(41);
    skills[40] = {1, 1, 1, 0, 0, 0};
    writeParam("SkillLibTbl.bin", romgen::SkillLibTblWriter::bytes(skills));
    ASSERT_TRUE(CreateLibParamMgr()->LoadSkillParameter());
    SynGame_SetSkillFoundRecord(40);
  }
  // Runs even when an ASSERT ended SetUp or the test early, hence the null checks. The windows
  // leave the scene before the skill tables they were built from are released.
  void TearDown() override {
    if (manager != nullptr) manager->removeFromParent();
    if (list != nullptr) list->removeFromParent();
    manager = nullptr;
    list = nullptr;
    DestroyLibParamMgr();
    Skill_ReleaseSkillTblData();
    MonsterListTest::TearDown();
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      manager->update();
      frame();
    }
  }
  // Needs at least one open menu: with a count of 0 the index would be -1.
  Corvane::Menu::Base* top() const { return manager->getMenu(manager->getMenuCount() - 1); }

  tovix2d::RefPtr<Corvane::Menu::Manager> manager;
  tovix2d::RefPtr<MonsterList> list;
};

// The three monsters tell "both conditions" from "either": a has the family and the skill, b the
// skill alone, c the family alone. Only uid 1 may remain, while an "or" would keep all three.
TEST_F(FilterShownTest, AFamilyAndASkillCombinedInTheCustomWindowFilterTheGrid) {
  // Uids 1 and 3 of family 1, 2 of family 3; 1 and 2 hold skill 40.
  MONSTER_INFO& a = keep(0, 1, 1);
  MONSTER_INFO& b = keep(1, 2, 6);
  MONSTER_INFO& c = keep(2, 3, 2);
  a.skill[0].id = 40;
  b.skill[1].id = 40;
  list = MonsterList::create({&a, &b, &c});
  list->setPosition(375, 667);
  tovix2d::Node& hud = *StaticInstance::mSceneRenderTree->getHudLayer();
  hud.addChild(list.get());
  manager = Corvane::Menu::Manager::create();
  hud.addChild(manager.get());
  list->setSearchButtonCallback([this](const Result& current) {
    tovix2d::RefPtr<Root> root = Root::create(current, false);
    // The root reports two conditions at once and both go to the list, which is what lets a family
    // and a skill apply together.
    root->setCallback([this](const Result (&pair)[2]) { list->setSearchCondition(pair[0], pair[1], true); });
    manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(root.get()));
  });
  frame();
  tapNode(at(at(*list, "node_btn_sort01"), "spr_btn_sort01"));
  run(40);
  auto* root = dynamic_cast<Root*>(top());
  ASSERT_NE(root, nullptr);

  decideRow(*root->getChoice(), 3);
  run(40);
  auto* custom = dynamic_cast<CustomChoice*>(top());
  ASSERT_NE(custom, nullptr);
  // A notice window on the scene is closed here, and the 30 frames after it let it go before the
  // rows are decided.
  Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [](Corvane::Menu::Window::NoticeWindow& w) {
    w.close();
    return false;
  });
  run(30);
  // Row 0 is family 1, as rows count from 0 and families from 1.
  decideRow(*findNode<CustomChoiceType>(*custom)->getChoice(), 0);
  auto* skills = findNode<Corvane::Menu::LibraryListBase>(*findNode<CustomChoiceSkillList>(*custom));
  ASSERT_EQ(skills->ids(), std::vector<int>{40});
  decideRow(*skills->listWidget(), 0);
  tapNode(Tovix2dEx::child(*custom, "node_btn_decision"));
  run(40);
  EXPECT_EQ(manager->getMenuCount(), 0) << "the custom window and the root both close";

  std::vector<uint32_t> uids;
  for (const MONSTER_INFO* m : list->getMonsterList()) uids.push_back(m->uid);
  EXPECT_EQ(uids, std::vector<uint32_t>{1});
  auto& caption = Tovix2dEx::child<tovix2d::Label>(at(at(*list, "node_btn_sort01"), "node_sort"), "lab_sort_type01");
  EXPECT_EQ(caption.getString(), Corvane::Ui::Utils::message(4, 18, 11));
  EXPECT_EQ(caption.getString(), "Family and Skill");
  // The two slots start 32 bytes apart. Message 12 is also the caption of the custom window's
  // family page.
  EXPECT_TRUE(slotHolds(0, 12));
  EXPECT_TRUE(slotHolds(32, 13));
}

}  // namespace
