/*
 * Checks the window that uses one action on a party member, through real taps on its plates. A tap
 * on a valid target pays the MP, plays a sound and leaves the window open for another use; without
 * enough MP it changes nothing and shows a notice. Each test reads the outcome from the save, from
 * the sounds started since the last tap and from the message box in the scene.
 */
#include "Corvane/Field/Menu/Skill/Monster/UseSkill.h"

#include <algorithm>
#include <string>
#include <vector>

#include "../../../../Menu/MonsterPlateFixture.h"
#include "Battle/Action.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "Script/MsgHooks.h"
#include "Script/SynMsg.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "romgen/ActTblWriter.h"

namespace {

using Corvane::Field::Menu::Skill::Monster::UseSkill;
namespace Se = Corvane::Menu::Se;

constexpr int kHeal = 47;
constexpr int kRevive = 49;

// Party: 11 the user, 12 wounded, 13 dead, 14 unhurt. 47 heals 30 for 3 MP; 49 revives for 10 MP.
class UseSkillTest : public MonsterPlateTest {
protected:
  static void SetUpTestSuite() {
    ASSERT_NO_FATAL_FAILURE(buildSampleData("corvane-use-skill-", {"scenes", "fonts", "textures", "messages"}, &s_root));
  }
  void SetUp() override {
    MonsterPlateTest::SetUp();
    // The failed revival's text names its target through the message macros.
    SynMsg_SetResident();
    ConnectMessageHooks();
    // Has to come before open, as the window works with the loaded action table.
    writeActions(100);
    keep(0, 11, 1);
    keep(1, 12, 1).prm.hp = 10;
    MONSTER_INFO& dead = keep(2, 13, 1);
    dead.prm.hp = 0;
    dead.prm.death = 1;
    keep(3, 14, 1);
    setParty({11, 12, 13, 14});
  }
  void TearDown() override {
    // The window may be absent if a test stops before open, so it is checked first.
    if (m_window) m_window->removeFromParent();
    m_window = nullptr;
    Action_ReleaseActTbl();
    SynMsg_ReleaseResident();
    MonsterPlateTest::TearDown();
  }
  // The chance of a revival goes into valMin, 100 from SetUp and 0 for the failing case. It
  // rewrites and reloads the whole file, so a test may call it again before opening the window.
  void writeActions(int reviveChance) {
    romgen::ActTblWriter acts;
    for (int id = 0; id < 300; ++id) acts.set(id, romgen::ActRow{});
    romgen::ActRow heal;
    heal.effectKind = 2;
    heal.mp = 3;
    heal.valMin = heal.valMax = 30;
    acts.set(kHeal, heal);
    romgen::ActRow revive;
    revive.effectKind = 3;
    revive.mp = 10;
    revive.valMin = reviveChance;
    revive.valMax = 50;
    revive.prmLo = 10;
    revive.prmHi = 110;
    acts.set(kRevive, revive);
    writeParam("ActTbl.bin", acts.bytes());
    ASSERT_EQ(Action_ReadActTbl(), 1);
  }
  // No manager runs here, so setup and enable are called by hand, and one frame passes before the
  // plates are tapped. m_window holds just the latest window; remove it from the scene before
  // opening another.
  UseSkill& open(int action) {
    m_window = UseSkill::create(11, action);
    scene->addChild(m_window.get());
    m_window->setup();
    m_window->enable(true);
    frame();
    return *m_window;
  }
  void touch(int k) {
    // A new player for each tap, so that sounds counts what this tap started and nothing from
    // earlier ones.
    soundkit::freshSoundPlayer();
    tapNode(m_window->plate(k).touchAreaNode());
    frame();
  }
  int sounds(Se::eID id) const {
    int n = 0;
    for (uint32_t s : soundkit::startedIds()) n += s == se(id) ? 1 : 0;
    return n;
  }
  // Counts visible boxes only, so a hidden one left in the scene does not matter.
  int notices() {
    int n = 0;
    Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&](Corvane::Menu::Window::NoticeWindow& w) {
      n += w.isVisible() ? 1 : 0;
      return false;
    });
    return n;
  }
  static MONSTER_INFO& at(uint32_t uid) { return *SynGame_GetMonsterInfo(uid); }
  // A label of the message box shown.
  std::string noticeLabel(const char* name) {
    std::string text = "<none>";
    Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&](Corvane::Menu::Window::NoticeWindow& w) {
      if (!w.isVisible()) return false;
      auto* label = Tovix2dEx::findChild<tovix2d::Label>(w, name);
      text = label != nullptr ? label->getString() : "<no label>";
      return true;
    });
    return text;
  }
  // The box's text as the game message draws it, letter by letter, without the spaces.
  std::string drawnText() {
    std::string out = "<none>";
    Tovix2dEx::foreachChild<Corvane::Menu::Window::NoticeWindow>(*scene, [&](Corvane::Menu::Window::NoticeWindow& w) {
      if (!w.isVisible()) return false;
      out.clear();
      auto& text = Tovix2dEx::child<tovix2d::Label>(w, "lab_text");
      if (tovix2d::Node* holder = text.getChildByName("node_MenuUtilsGameMessage")) {
        Tovix2dEx::foreachChild<tovix2d::Label>(*holder, [&out](tovix2d::Label& piece) {
          out += piece.getString();
          return false;
        });
      }
      return true;
    });
    return letters(out);
  }
  // Spaces and line breaks depend on how the text is laid out, so they are removed and expected
  // texts are written without them.
  static std::string letters(std::string s) {
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\n'; }), s.end());
    return s;
  }

  tovix2d::RefPtr<UseSkill> m_window;
};

TEST_F(UseSkillTest, OnlyValidTargetsCanBeTapped) {
  struct Case {
    int action;
    std::vector<bool> tappable;  // plates 0 to 3
  };
  // Plates 0 to 3 stand for 11 to 14. Healing accepts just the wounded 12, not the unhurt or the
  // dead, and reviving accepts just the dead 13.
  const Case cases[] = {{kHeal, {false, true, false, false}}, {kRevive, {false, false, true, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    UseSkill& w = open(c.action);
    tovix2d::Node* header = Tovix2dEx::findChild(w, "node_header");
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->isVisible()) << "the user with the action stands in its place";
    for (int k = 0; k < 4; ++k) EXPECT_EQ(w.canSelectIcon(at(11 + static_cast<uint32_t>(k)).uid), c.tappable[k]) << k;
    // Takes the window out before the next case opens its own, or two would stand in the scene.
    m_window->removeFromParent();
  }
}

TEST_F(UseSkillTest, UsesRepeatUntilTheMpRunsOutThenTheTapIsRefused) {
  // 5 MP pay for one use at 3 and leave 2, which is too little for the second.
  at(11).prm.mp = 5;
  UseSkill& w = open(kHeal);
  touch(1);
  EXPECT_EQ(at(12).prm.hp, 40);
  EXPECT_EQ(at(11).prm.mp, 2);
  EXPECT_EQ(sounds(Se::Recovery), 1);
  EXPECT_EQ(notices(), 0);
  EXPECT_TRUE(w.isEnable());
  touch(1);
  EXPECT_EQ(at(12).prm.hp, 40) << "nothing changes without MP";
  EXPECT_EQ(at(11).prm.mp, 2);
  EXPECT_EQ(sounds(Se::Ng), 1);
  // The second tap began with a new player, so the sound of the first is no longer counted.
  EXPECT_EQ(sounds(Se::Recovery), 0);
  EXPECT_EQ(notices(), 1);
  EXPECT_TRUE(w.isEnable());
}

// The last use may spend every point; the refusal after it is told under the action's name.
TEST_F(UseSkillTest, MpEqualToTheCostStillPaysThenTheRefusalIsTold) {
  // 3 MP against a cost of 3 is the border: the use goes through and leaves 0. The recovery effect
  // is on offer before it and gone after it, without a new window.
  at(11).prm.mp = 3;
  UseSkill& w = open(kHeal);
  EXPECT_TRUE(w.isDispRecoveryEffect());
  touch(1);
  EXPECT_EQ(at(12).prm.hp, 40);
  EXPECT_EQ(at(11).prm.mp, 0);
  EXPECT_FALSE(w.isDispRecoveryEffect());
  touch(1);
  EXPECT_EQ(at(12).prm.hp, 40);
  EXPECT_EQ(sounds(Se::Ng), 1);
  EXPECT_EQ(drawnText(), "NotenoughMP.");
  EXPECT_FALSE(Corvane::Ui::Utils::getActionName(kHeal).empty());
  EXPECT_EQ(noticeLabel("lab_index"), Corvane::Ui::Utils::getActionName(kHeal));
}

TEST_F(UseSkillTest, FailedRevivalCostsTheMpAndTellsWhom) {
  // A chance of 0 makes the revival fail each time, so the test does not depend on a random
  // number.
  writeActions(0);
  const std::vector<unsigned char> name = Corvane::Ui::Utils::utf8toMes("Ember");
  // Gives the target a name the message can show. The copy does not check its bounds, so the name
  // has to stay short enough for the field.
  std::copy(name.begin(), name.end() - 2, at(13).name);
  UseSkill& w = open(kRevive);
  touch(2);
  EXPECT_NE(at(13).prm.death, 0);
  // The 10 MP are gone from 20 although nobody was revived, and the sound is that of a use, not of
  // a refusal.
  EXPECT_EQ(at(11).prm.mp, 10);
  EXPECT_EQ(sounds(Se::Recovery), 1);
  EXPECT_EQ(notices(), 1);
  EXPECT_EQ(drawnText(), "Emberdidnotcomeback.");
  EXPECT_TRUE(w.isEnable());
}

}  // namespace
