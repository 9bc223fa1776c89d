/*
 * Opens the root menu over a blank display and checks what it shows and what each tap leads to:
 * headers, party power, the screens behind the commands, full recovery, key information and the
 * shortcut registration. The tests prepare the party, flags and keys first and open the menu after
 * that, so the new window is built from that state. Tests with several cases usually open a fresh
 * root menu for each and go back to the display in between. Sounds are counted per tap, because
 * tapIn starts with a new sound player.
 */
#include "Corvane/Field/Menu/Window/RootMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Corvane/Field/Menu/Communication/Main.h"
#include "Corvane/Field/Menu/Door/Detail/PageControl.h"
#include "Corvane/Field/Menu/Library/Main.h"
#include "Corvane/Field/Menu/Shortcut/ShortcutRegist.h"
#include "Corvane/Field/Menu/Skill/Monster/SelectMenu.h"
#include "Corvane/Field/Menu/Skill/MonsterSelect.h"
#include "Corvane/Field/Menu/Skill/Player/SkillMenu.h"
#include "Corvane/Field/Menu/Tactics/Main.h"
#include "Corvane/Field/Menu/Travel/Main.h"
#include "Corvane/Menu/Config/Main.h"
#include "Corvane/Menu/PartyAndStandbyWindow.h"
#include "Corvane/Menu/SaveLoad/SaveMenu.h"
#include "Corvane/Menu/Window/TitleAndMonsterStatus.h"
#include "GameData/KeyRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "RootMenuFixture.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldKeyPlayStatus.h"

namespace {

using Corvane::Field::Menu::Window::RootMenu;
namespace Se = Corvane::Menu::Se;

// The index is the command id, so command(8) taps "node_save". The registration screen uses the
// same node names, which lets its test share this table.
constexpr const char* kCommandNodes[12] = {
    "node_item", "node_technique", "node_equip",         "node_strategy",         "node_skill",   "node_travel",
    "node_full", "node_library",   "node_save",          "node_communication",    "node_technique_player", "node_recovery"};

class RootMenuTest : public FieldMenuStackTest {
protected:
  RootMenu& open() {
    // Each call makes a new window. m_root keeps it alive after it has left the stack, so it can
    // still be inspected.
    m_root = RootMenu::create();
    push(m_root);
    return *m_root;
  }
  Corvane::Menu::Base& top() {
    return ::refOfThrow(manager->getMenu(manager->getMenuCount() - 1), "top", "RootMenuTest", __LINE__, "top");
  }
  Corvane::Menu::PartyAndStandbyWindow& party() {
    Corvane::Menu::PartyAndStandbyWindow* found = nullptr;
    Tovix2dEx::foreachChild<Corvane::Menu::PartyAndStandbyWindow>(*m_root, [&found](Corvane::Menu::PartyAndStandbyWindow& w) {
      found = &w;
      return true;
    });
    return ::refOfThrow(found, "party window", "RootMenuTest", __LINE__, "party");
  }
  // Takes off everything but the display, so that the next case can open a root menu of its own.
  void backToDisplay() {
    while (manager->getMenuCount() > 1) manager->pop();
    settle();
  }
  bool visible(const char* name) { return Tovix2dEx::child(*m_root, name).isVisible(); }
  void command(int id) { tapIn(*m_root, kCommandNodes[id]); }

  tovix2d::RefPtr<RootMenu> m_root;
};

TEST_F(RootMenuTest, HeaderFollowsTheCommunicationFlagAndShowsTheGold) {
  struct Case {
    bool flag;
    const char* shown;
    const char* hidden;
  };
  member(0, 11);
  SynGame_AddGold(1234);
  for (const Case c : {Case{false, "node_header", "node_header_communication"},
                       Case{true, "node_header_communication", "node_header"}}) {
    SCOPED_TRACE(c.shown);
    // Set before open(), as the window is built from the state it finds.
    SynGame_SetEvtBitFlg(1851, c.flag ? 1 : 0);
    open();
    EXPECT_TRUE(visible(c.shown));
    EXPECT_FALSE(visible(c.hidden));
    // The label is looked up inside the header that is shown, so the gold is checked in the right
    // one of the two.
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*m_root, c.shown), "lab_gold_number").getString(),
              "1234");
    backToDisplay();
  }
}

TEST_F(RootMenuTest, CommandsPushTheirScreenWhoseBackReturnsHereAndCloseToTheDisplay) {
  struct Case {
    int id;
    // A plain function that tests the screen's class by dynamic_cast; the lambdas in the table
    // capture nothing and so convert to it.
    bool (*is)(Corvane::Menu::Base&);
    // The travel tips' scene has a close button and no back button: its back closes.
    bool backHere = true;
    // The encyclopedia opens its own pages over it, whose back is its own.
    bool pushOnly = false;
  };
  // Several of these commands refuse when there is no monster, so the party needs one.
  member(0, 11);
  const Case cases[] = {
      {7, [](Corvane::Menu::Base& m) { return dynamic_cast<Corvane::Field::Menu::Library::Main*>(&m) != nullptr; },
       true, true},
      {1, [](Corvane::Menu::Base& m) { return dynamic_cast<Corvane::Field::Menu::Skill::Monster::SelectMenu*>(&m) != nullptr; }},
      {3, [](Corvane::Menu::Base& m) { return dynamic_cast<Corvane::Field::Menu::Tactics::Main*>(&m) != nullptr; }},
      {4, [](Corvane::Menu::Base& m) { return dynamic_cast<Corvane::Field::Menu::Skill::MonsterSelect*>(&m) != nullptr; }},
      {5, [](Corvane::Menu::Base& m) { return dynamic_cast<Corvane::Field::Menu::Travel::Main*>(&m) != nullptr; },
       false},
      {6, [](Corvane::Menu::Base& m) { return dynamic_cast<Corvane::Menu::Config::Main*>(&m) != nullptr; }},
      {8, [](Corvane::Menu::Base& m) { return dynamic_cast<Corvane::Menu::SaveLoad::SaveMenu*>(&m) != nullptr; }},
      {9, [](Corvane::Menu::Base& m) { return dynamic_cast<Corvane::Field::Menu::Communication::Main*>(&m) != nullptr; }},
      {10, [](Corvane::Menu::Base& m) { return dynamic_cast<Corvane::Field::Menu::Skill::Player::SkillMenu*>(&m) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    open();
    command(c.id);
    // Taken before the back key and not used after it, since the screen leaves the stack then.
    Corvane::Menu::Base& screen = top();
    ASSERT_TRUE(c.is(screen));
    EXPECT_EQ(sounds(Se::Decide), 1);
    EXPECT_EQ(screen.m_menuId, 3);
    // 1 is the id of the blank display, so a close skips the root menu while back returns to it.
    EXPECT_EQ(screen.m_closeTargetId, 1);
    EXPECT_FALSE(m_root->isVisible()) << "the root menu hides below its screen";
    settle();
    if (c.pushOnly) {
      // Its own back is not tried here; the stack is cleared for the next case.
      backToDisplay();
      continue;
    }
    // Answer what the screen explains on its first opening (command 4), as a player would.
    for (int i = 0; i < 4 && box() != nullptr; ++i) ASSERT_NO_FATAL_FAILURE(closeBox());
    // An open box would take the back key in place of the screen, so none may be left.
    ASSERT_EQ(box(), nullptr);
    pressBackKey();
    step(2);
    settle();
    if (!c.backHere) {
      EXPECT_EQ(manager->getMenuCount(), 1) << "its close returns to the display";
      continue;
    }
    // Compared by address: it must be the same root menu, not a new one of the same class.
    EXPECT_EQ(&top(), m_root.get()) << "back returns to the root menu";
    EXPECT_TRUE(m_root->isEnable());
    EXPECT_TRUE(m_root->isVisible());
    backToDisplay();
  }
}

TEST_F(RootMenuTest, PartyPowerFollowsThePageShown) {
  member(0, 11);  // nobody on standby: its power is none
  open();
  // Flag 1851 is not set in this test, so the plain header is the one in use.
  auto& star = Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*m_root, "node_header"), "lab_star");
  // The text shown for a power of none, which serves as the mark to compare with on both pages.
  const std::string none = Corvane::Ui::Utils::message(4, 2, 35);
  EXPECT_NE(star.getString(), none) << "the party's power first";
  tapIn(party(), "node_pnl_standby");
  EXPECT_EQ(star.getString(), none) << "the standby page shows the standby's power";
  tapIn(party(), "node_pnl_party");
  // Going back to the party page must bring the number back, so the label follows the page in both
  // directions.
  EXPECT_NE(star.getString(), none);
}

TEST_F(RootMenuTest, APlateOpensItsMonstersStatusOverTheRootMenu) {
  member(0, 11);
  open();
  Corvane::Menu::MonsterPlateAndSimpleStatus* plate = nullptr;
  Tovix2dEx::foreachChild<Corvane::Menu::MonsterPlateAndSimpleStatus>(party(), [&plate](Corvane::Menu::MonsterPlateAndSimpleStatus& p) {
    plate = &p;
    return true;
  });
  ASSERT_NE(plate, nullptr);
  // The plate supplies its touch area itself, so the node is tapped directly and the stack is
  // settled by hand.
  tapNode(plate->touchAreaNode());
  step(2);
  settle();
  auto* status = dynamic_cast<Corvane::Menu::Window::TitleAndMonsterStatus*>(&top());
  ASSERT_NE(status, nullptr);
  // Opened with id 0, unlike the command screens, which carry 3.
  EXPECT_EQ(status->m_menuId, 0);
  EXPECT_EQ(status->m_closeTargetId, 1) << "its close returns to the display";
  EXPECT_TRUE(status->m_keepLowerVisible) << "the root menu stays shown below";
  EXPECT_TRUE(status->m_forceBackButton);
}

TEST_F(RootMenuTest, CloseOfAWindowOpenedHereReturnsToTheDisplay) {
  member(0, 11);
  open();
  tapIn(*m_root, "node_shortcut");
  auto* regist = dynamic_cast<Corvane::Menu::WindowBase*>(&top());
  ASSERT_NE(regist, nullptr);
  ASSERT_NE(regist->getCloseButton(), nullptr);
  // Triggers the close button through its key handler. Both this window and the root menu below
  // must go.
  regist->getCloseButton()->onKeyBack();
  step(2);
  settle();
  EXPECT_EQ(manager->getMenuCount(), 1) << "only the display is left";
}

TEST_F(RootMenuTest, WithoutMonstersTheShortcutIsHiddenAndMonsterCommandsRefuse) {
  open();
  EXPECT_FALSE(visible("node_shortcut"));
  // A refused command leaves the root menu on top and enabled, so the loop goes on with the same
  // window.
  for (int id : {1, 2, 3, 4, 8, 9}) {
    SCOPED_TRACE(id);
    command(id);
    // Exactly one refusal sound for the tap, and no screen is pushed.
    EXPECT_EQ(sounds(Se::Ng), 1);
    EXPECT_EQ(&top(), m_root.get());
    EXPECT_TRUE(m_root->isEnable());
  }
}

TEST_F(RootMenuTest, FullRecoveryTellsWhyItCannotHeal) {
  struct Case {
    bool wounded;
    int message;
  };
  writeHealing();
  // Unhurt gives message 20, as there is nothing to heal; hurt with no healing skill in the party
  // gives 19.
  for (const Case c : {Case{false, 20}, Case{true, 19}}) {
    SCOPED_TRACE(c.message);
    MONSTER_INFO& m = member(0, 11);
    if (c.wounded) m.prm.hp = 10;  // nobody knows a healing skill
    open();
    command(11);
    EXPECT_EQ(boxLabel("lab_text"), text(26, c.message));
    EXPECT_EQ(sounds(Se::Recovery), 0);
    // The HP must be untouched either way: 10 stays 10, and an unhurt monster keeps its full 50.
    EXPECT_EQ(m.prm.hp, c.wounded ? 10 : 50);
    closeBox();
    backToDisplay();
  }
}

TEST_F(RootMenuTest, FullRecoveryHealsPlaysTheRecoverySoundAndRedrawsThePlates) {
  writeHealing();
  MONSTER_INFO& m = member(0, 11);
  m.prm.hp = 10;
  // Skill set 1 teaches action 47, the one difference from the wounded case of the test above.
  m.skill[0].id = 1;
  open();
  command(11);
  EXPECT_EQ(boxLabel("lab_text"), text(26, 15));
  // At 10 HP a cast, the way from 10 to 50 takes four casts, yet the sound is played once for the
  // whole recovery.
  EXPECT_EQ(sounds(Se::Recovery), 1);
  EXPECT_EQ(m.prm.hp, 50);
  bool healedShown = false;
  Tovix2dEx::foreachChild<tovix2d::Label>(party(),
                                          [&healedShown](tovix2d::Label& l) {
                                            // Joined with "or", so a later label without "50" does
                                            // not undo an earlier match.
                                            healedShown = healedShown || l.getString().find("50") != std::string::npos;
                                            return false;
                                          });
  EXPECT_TRUE(healedShown) << "the plate shows the healed HP";
}

TEST_F(RootMenuTest, FullRecoveryTellsWhatItDid) {
  struct Case {
    bool wounded;  // else only confused
    int message;
  };
  // Action 47 heals 10, action 246 cures confusion; skill sets 1 and 2 teach them.
  romgen::ActTblWriter acts;
  romgen::ActRow heal;
  heal.mp = 2;
  heal.valMin = heal.valMax = 10;
  // The tables are written here because writeHealing knows just the healing action, and this test
  // needs a cure next to it.
  acts.set(47, heal);
  romgen::ActRow cure;
  cure.mp = 1;
  acts.set(246, cure);
  writeParam("ActTbl.bin", acts.bytes());
  romgen::SkillTblWriter skills(8);
  romgen::SkillRow teachHeal;
  teachHeal.level[0].action = 47;
  skills.set(1, teachHeal);
  romgen::SkillRow teachCure;
  teachCure.level[0].action = 246;
  skills.set(2, teachCure);
  writeParam("SkillTbl.bin", skills.bytes());
  ASSERT_EQ(Action_ReadActTbl(), 1);
  ASSERT_TRUE(Skill_ReadSkillTblData());
  // With one monster merely confused, the report is message 16; when the caster is wounded as
  // well, both things are done and it is 17.
  for (const Case c : {Case{false, 16}, Case{true, 17}}) {
    SCOPED_TRACE(c.message);
    MONSTER_INFO& caster = member(0, 11);
    caster.skill[0].id = 1;
    caster.skill[1].id = 2;
    if (c.wounded) caster.prm.hp = 10;
    MONSTER_INFO& confused = member(1, 12);
    // The value used here for confusion; 0 after the recovery means that it is cured.
    confused.prm.field_status = 3;
    open();
    command(11);
    EXPECT_EQ(boxLabel("lab_text"), text(26, c.message));
    EXPECT_EQ(sounds(Se::Recovery), 1);
    EXPECT_EQ(confused.prm.field_status, 0);
    closeBox();
    backToDisplay();
  }
}

TEST_F(RootMenuTest, FullRecoveryRefusedByTheEventFlagHealsNothing) {
  writeHealing();
  MONSTER_INFO& m = member(0, 11);
  m.prm.hp = 10;
  m.skill[0].id = 1;
  // Everything else matches the test in which healing works, so the refusal can come from this
  // flag alone.
  SynGame_SetEvtBitFlg(615, 1);
  open();
  command(11);
  EXPECT_EQ(sounds(Se::Ng), 1);
  EXPECT_EQ(box(), nullptr);
  // The wound stays at 10, so the refusal comes before any healing.
  EXPECT_EQ(m.prm.hp, 10);
}

TEST_F(RootMenuTest, KeyQuestInformationShowsForFollowableKeysInUse) {
  struct Case {
    uint8_t type;
    // Written as special_key_id and read back below as first_keyword_id: the kinds of key share
    // this storage in KEY_INFO.
    uint8_t byte16;
    bool inUse;
    bool shown;
    bool restPoint = false;
    uint8_t vivedudiz = 0;
  };
  member(0, 11);
  const Case cases[] = {
      // A network key is followed unless it leads to the rare-master world.
      {3, 0, true, true}, {3, 0, true, false, false, 1},
      {2, 1, true, true}, {2, 2, true, false}, {4, 0, true, true}, {5, 0, true, true},
      {1, 0, true, false}, {4, 0, false, false}, {5, 3, false, false},
      // A post-game key held at a rest point of its dungeon shows the party; other keys do not care.
      {5, 0, true, false, true}, {4, 0, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " byte " << int(c.byte16) << " in use " << c.inUse
                                    << " rest point " << c.restPoint);
    // Zeroed first, so the fields that a case does not set are 0.
    KEY_INFO key{};
    key.uid = 77;
    key.type = c.type;
    key.special.special_key_id = c.byte16;
    key.endcontents.rand_seed = 4242;
    // Written for network keys alone, because the other kinds share the key's storage.
    if (c.type == 3) key.network.vivedudiz_type = c.vivedudiz;
    SynGame_GetAllKeyInfo()[0] = key;
    // The key is stored in the first entry and then chosen by its uid, not by its position.
    SynGame_SetSelectKey(77);
    // A null field key leaves the key selected but not being played, which is what inUse false
    // means.
    StaticInstance::mFieldMain->mpFieldKey.reset(c.inUse ? new FieldKey(key) : nullptr);
    // Set in every pass, because the status is shared and would carry a rest point over into the
    // next case.
    FieldKeyPlayStatus::Current().SetMiddleBoss(c.restPoint);
    open();
    EXPECT_EQ(visible("node_button_set"), c.shown);
    // The key information and the party take turns: one of them is visible, never both.
    EXPECT_EQ(party().isVisible(), !c.shown);
    if (!c.inUse) {
      // A selected key that is not being played keeps its record as it is.
      EXPECT_EQ(SynGame_GetKeyInfo(77)->endcontents.rand_seed, 4242u);
      EXPECT_EQ(SynGame_GetKeyInfo(77)->endcontents.first_keyword_id, c.byte16);
    }
    backToDisplay();
  }
  // The shared status outlasts this test, so it is put back for the tests that follow.
  FieldKeyPlayStatus::Current().SetMiddleBoss(false);
}

TEST_F(RootMenuTest, QuestButtonSwapsPartyAndKeyInformation) {
  member(0, 11);
  KEY_INFO key{};
  key.uid = 77;
  key.type = 4;
  SynGame_GetAllKeyInfo()[0] = key;
  SynGame_SetSelectKey(77);
  // Type 4 in use is one of the cases that show the key information, so the menu opens on that
  // page.
  StaticInstance::mFieldMain->mpFieldKey = std::make_unique<FieldKey>(key);
  open();
  ASSERT_TRUE(visible("node_button_set"));
  using Corvane::Field::Menu::Door::Detail::PageControl;
  PageControl* pages = nullptr;
  Tovix2dEx::foreachChild<PageControl>(*m_root, [&pages](PageControl& p) {
    pages = &p;
    return true;
  });
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->getCreateType(), PageControl::Single);
  // Compared by address, so the page must point at the game's own record and not at a copy.
  EXPECT_EQ(pages->getKeyInfo(), SynGame_GetKeyInfo(77)) << "the key information shows the key in use";
  tapIn(*m_root, "node_btn_view");
  EXPECT_TRUE(party().isVisible());
  // The button names the page it leads to: "information" while the party is shown, "member" while
  // the key is.
  EXPECT_TRUE(visible("spr_txt_information"));
  EXPECT_FALSE(visible("spr_txt_member"));
  tapIn(*m_root, "node_btn_view");
  EXPECT_FALSE(party().isVisible());
  EXPECT_TRUE(visible("spr_txt_member"));
}

TEST_F(RootMenuTest, RegistrationStoresTheChoiceNamesItAndReturnsHere) {
  struct Case {
    int id;
    // Message number of the entry's name in section 68. It does not follow the id: command 0 has
    // name 2, command 6 has 10 and command 7 has 12.
    int name;
    // An entry greyed in the field menu (the encyclopedia behind flag 618) can still be chosen.
    bool greyed = false;
  };
  member(0, 11);
  open();
  ASSERT_TRUE(visible("node_shortcut"));
  // Command 7 comes twice, the second time greyed. Command 9 lies between them, so the last case
  // has to store 7 anew.
  for (const Case c : {Case{0, 2}, Case{11, 13}, Case{6, 10}, Case{7, 12}, Case{10, 11}, Case{8, 8}, Case{9, 9},
                       Case{7, 12, true}}) {
    SCOPED_TRACE(testing::Message() << c.id << (c.greyed ? " greyed" : ""));
    // Set before the registration screen opens, so its entries are built with the flag in place.
    SynGame_SetEvtBitFlg(618, c.greyed ? 1 : 0);
    tapIn(*m_root, "node_shortcut");
    Corvane::Menu::Base& regist = top();
    ASSERT_NE(dynamic_cast<Corvane::Field::Menu::Shortcut::ShortcutRegist*>(&regist), nullptr);
    // Over a dark layer without sliding, the root menu kept shown below.
    EXPECT_EQ(regist.m_openEffect, 2);
    EXPECT_EQ(regist.m_closeEffect, 2);
    EXPECT_TRUE(regist.m_keepLowerVisible);
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(regist, "lab_help").getString(), text(68, 0));
    tapIn(regist, kCommandNodes[c.id]);
    // Read while the box is still open, so the choice does not wait for the confirmation.
    EXPECT_EQ(SynGame_GetPlayerInfo()->shortcutTag, c.id) << "stored at once, replacing the earlier one";
    EXPECT_EQ(boxLabel("lab_index"), text(68, 14));
    const std::string name = text(68, c.name);
    EXPECT_NE(boxLabel("lab_text").find(name), std::string::npos) << boxLabel("lab_text");
    // An entry clear of the box's button.
    tapIn(regist, kCommandNodes[c.id == 0 ? 1 : 0]);
    // The second tap goes to entry 0, or to entry 1 when 0 was chosen. It therefore always differs
    // from the choice, and storing it would change the tag.
    EXPECT_EQ(SynGame_GetPlayerInfo()->shortcutTag, c.id) << "no second choice";
    closeBox();
    // Closing the box takes the registration screen away as well, so the next case starts from
    // this same root menu.
    EXPECT_EQ(&top(), m_root.get());
    EXPECT_TRUE(m_root->isEnable());
  }
}

}  // namespace
