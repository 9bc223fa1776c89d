/*
 * Checks the field menu of the player's skills: what it lists, when a skill is refused and what a
 * chosen skill leads to. setField() builds a small field from a FieldFacts, and the refusal rules
 * are then asked against that field, the key in use and the flags in the save. The menu tests set
 * the learned skills with learnOnly(), open the menu and choose through decideRow(). A choice ends
 * in a message box, in another window on the stack, or in a request left in the top menu's
 * SubMenuResult for the display.
 */
#include "Corvane/Field/Menu/Skill/Player/SkillMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../Window/RootMenuFixture.h"
#include "Corvane/Field/Menu/DodozMenu.h"
#include "Corvane/Field/Menu/Skill/Player/Clothes/ChangeMain.h"
#include "Corvane/Field/Menu/SubMenuUtil.h"
#include "Corvane/Field/Menu/Top/Main.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Skill/Player/Win2ListPlayerSkill.h"
#include "GameData/KeyRecords.h"
#include "GameData/SynGameFlag.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Corvane/Menu/DescriptAndButton.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldTeraControllerBase.h"
#include "Tarno/Field/FieldTeraManager.h"
#include "Tarno/Field/FloorFiles.h"
#include "romgen/FloorTableWriter.h"

namespace {

// A giant monster that the player rides, or not.
class RideController final : public FieldTeraControllerBase {
public:
  // Stands in for a real giant: the map and area hooks do nothing, and the riding answer is the
  // value given here.
  RideController(bool ride, const FieldTeraServices* services) : FieldTeraControllerBase(nullptr, services), m_ride(ride) {}
  bool InitMap() override { return true; }
  bool InitArea() override { return true; }
  void ExitMap() override {}
  void ExitArea() override {}
  void Update() override {}
  bool IsPlayerGimmickRide() const override { return m_ride; }

private:
  bool m_ride;
};

// What the refusal rules read of the field: the floor's stealth and clock switches, the
// clock's running state, the player's stealth and state, a ridden giant monster.
struct FieldFacts {
  // With these defaults neither stealth nor the time change is refused by the field, so a case has
  // to alter only the one fact it is about.
  bool floorStealth = true;
  bool floorTime = true;
  bool clockRuns = true;
  bool playerStealth = false;
  int playerState = 0;
  bool giantRide = false;
};
using Corvane::Field::Menu::Skill::Player::SkillMenu;
using Corvane::Menu::Skill::Player::Win2ListPlayerSkill;
namespace Util = Corvane::Field::Menu::Skill::Player::Util;
namespace Se = Corvane::Menu::Se;

class PlayerSkillMenuTest : public FieldMenuStackTest {
protected:
  void SetUp() override {
    FieldMenuStackTest::SetUp();
    tovix2d::RefPtr<Corvane::Field::Menu::Top::Main> top = Corvane::Field::Menu::Top::Main::createWithoutScene();
    // The local reference ends with SetUp(), so this plain pointer relies on the field main to
    // keep the menu alive.
    m_top = top.get();
    StaticInstance::mFieldMain->setFieldTop(top);
    // The map register is static. It is cleared before and after each test so that maps registered
    // by one test do not reach another.
    FieldMap::ClearMaps();
    setField(FieldFacts{});
  }
  void TearDown() override {
    FieldMap::ClearMaps();
    FieldMenuStackTest::TearDown();
  }
  static void learnOnly(std::initializer_list<int> skills) {
    // 127 marks a skill as not learned and 0 as learned. All six are reset first, so learnOnly({0,
    // 3}) leaves 1, 2, 4 and 5 unlearned whatever was set before.
    for (unsigned char s = 0; s < 6; ++s) SynGame_SetPlSkillMenu(s, 127);
    for (int s : skills) SynGame_SetPlSkillMenu(static_cast<unsigned char>(s), 0);
  }
  static void set(int bit, bool on = true) { SynGame_SetEvtBitFlg(bit, on ? 1 : 0); }
  // The field's map, its clock and floor, the player and the giant monster as `facts` say;
  // no key.
  static void setField(const FieldFacts& facts) {
    FieldMain& field = *StaticInstance::mFieldMain;
    // Any key is dropped here, so a case that needs one must put it in after this call.
    field.mpFieldKey.reset();
    auto floor = std::make_unique<FieldFloorData>();
    {
      // The block keeps the floor files alive just long enough for Init() to read them.
      FloorFiles files("player_skill_floor_");
      romgen::CommonMapInfoWriter w;
      romgen::CommonMapInfoWriter::Map m;
      m.name = "AWA01";
      m.time = facts.floorTime;
      m.weather = true;
      // A value of 1 lets the player use stealth on this floor, 0 forbids it.
      m.switchD = facts.floorStealth ? 1 : 0;
      w.add(m);
      files.write("Param/CommonMapInfo.bin", w.bytes());
      files.write("Param/MeshParam.bin", romgen::MeshParamWriter().bytes());
      EXPECT_TRUE(floor->Init("AWA01", true));
    }
    auto env = std::make_unique<FieldEnvironment>();
    // The environment gets the floor's bare address. Moving the unique_ptr into the field further
    // down hands over ownership but leaves the floor where it is, so the address stays good.
    env->InitMap(FieldEnvironment::Stored{}, floor.get(), nullptr, 0);
    env->SetTimeRunning(facts.clockRuns);
    auto map = std::make_unique<FieldMap>();
    map->SetEnvironment(std::move(env));
    field.SetTaskForTest(FieldMain::TASK_MAP, std::move(map));
    field.SetFloorDataForTest(std::move(floor));
    auto tera = std::make_unique<FieldTeraManager>();
    // The controller uses the services of the manager that will own it. Here too only the pointer
    // moves afterwards, not the manager.
    tera->SetController(std::make_unique<RideController>(facts.giantRide, &tera->services()));
    field.SetTaskForTest(FieldMain::TASK_TERA_MAN, std::move(tera));
    field.GetPlayer()->mStealth = facts.playerStealth ? 1 : 0;
    field.GetPlayer()->mState = facts.playerState;
  }
  SkillMenu& open() {
    m_menu = SkillMenu::create();
    m_menu->m_menuId = 3;
    m_menu->m_closeTargetId = 1;
    m_menu->m_forceBackButton = true;
    push(m_menu);
    return *m_menu;
  }
  Win2ListPlayerSkill& list() {
    Win2ListPlayerSkill* found = nullptr;
    Tovix2dEx::foreachChild<Win2ListPlayerSkill>(*m_menu, [&found](Win2ListPlayerSkill& l) {
      found = &l;
      return true;
    });
    return ::refOfThrow(found, "list", "PlayerSkillMenuTest", __LINE__, "list");
  }
  std::vector<std::string> rows() {
    std::vector<std::string> names;
    for (const auto& item : list().getList()->getItems()) {
      auto* label = Tovix2dEx::findChild<tovix2d::Label>(*item->getRootNode(), "lab_index");
      // Passes over rows that are hidden, have no label or carry an empty text, so only rows the
      // player can read are returned.
      if (label != nullptr && item->getRootNode()->isVisible() && !label->getString().empty()) {
        names.push_back(label->getString());
      }
    }
    return names;
  }
  // Takes a row position, not a skill number: after learnOnly({0, 3}) the skill 3 is at position
  // 1. The new sound player makes sounds() count this decision alone.
  void decideRow(unsigned position) {
    soundkit::freshSoundPlayer();
    list().getList()->select(position, true);
    step(1);
    list().getList()->decide();
    // Menus opened or closed by the decision need these steps before the stack can be counted.
    step(2);
    settle();
  }

  Corvane::Field::Menu::Top::Main* m_top = nullptr;
  tovix2d::RefPtr<SkillMenu> m_menu;
};

TEST_F(PlayerSkillMenuTest, ListsTheLearnedSkillsInSkillOrder) {
  // Given in reverse, so the expected order 0, 4 cannot come from the order of learning.
  learnOnly({4, 0});
  open();
  EXPECT_EQ(rows(), (std::vector<std::string>{text(27, 1), text(27, 8)}));
}

TEST_F(PlayerSkillMenuTest, SelectingARowClearsItsNewMarkInTheSave) {
  learnOnly({0, 3});
  SynGame_SetPlSkillMenu_new(3);
  open();
  const auto newIcon = [this](unsigned row) {
    auto* item = dynamic_cast<Corvane::Menu::TwoColumnList::Item::Basic*>(list().getList()->getItems().at(row).get());
    return item != nullptr && item->getNewIcon() != nullptr && item->getNewIcon()->isVisible();
  };
  // Skills 0 and 3 fill rows 0 and 1, and only 3 carries a mark. Opening the menu must not clear
  // it; selecting row 1 does.
  EXPECT_FALSE(newIcon(0));
  EXPECT_TRUE(newIcon(1));
  list().getList()->select(1, true);
  step(1);
  EXPECT_EQ(SynGame_GetPlSkillMenu_new(3), 0);
}

// The selected skill's description, and its button lit only when the skill can be used now.
TEST_F(PlayerSkillMenuTest, SelectingARowDescribesItsSkill) {
  struct Case {
    Util::eSkill skill;
    int flag;  // one the skill needs; 0 none
    unsigned short description;
  };
  const Case cases[] = {
      {Util::Dodoz, 84, 10}, {Util::Stealth, 88, 14}, {Util::Weather, 87, 16},
      {Util::Time, 86, 15},  {Util::Clothes, 0, 17},  {Util::FastAdventure, 0, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    // With all six learned, a skill's number is also its row position, which the select() below
    // depends on.
    learnOnly({0, 1, 2, 3, 4, 5});
    if (c.flag != 0) set(c.flag);
    open();
    list().getList()->select(static_cast<unsigned>(c.skill), true);
    step(1);
    Corvane::Menu::DescriptAndButton& panel = *list().getDescription();
    EXPECT_EQ(Tovix2dEx::child<tovix2d::Label>(panel, "lab_description").getString(), text(27, c.description));
    // Compared with the rule itself and not with a fixed value, because weather stays refused here
    // even with its flag: this field has no collision.
    EXPECT_EQ(panel.isEnable(), !Win2ListPlayerSkill::isDisablePlayerSkill(c.skill));
    manager->popAll();
    step(2);
    // Takes the flag back so that the next case is judged by its own flag alone.
    if (c.flag != 0) set(c.flag, false);
  }
}

TEST_F(PlayerSkillMenuTest, RefusalRules) {
  struct Case {
    const char* what;
    Util::eSkill skill;
    std::vector<int> flags;
    uint8_t keyType;  // 0 none
    // Read for key type 2 only in these cases, where 1 allows stealth and 2 refuses it.
    uint8_t specialId;
    // Alters the default facts. The lambdas capture nothing, so they convert to this plain
    // function pointer.
    void (*field)(FieldFacts&);
    bool refused;
  };
  auto none = [](FieldFacts&) {};
  const Case cases[] = {
      {"teleport learned", Util::Dodoz, {84}, 0, 0, none, false},
      {"teleport without flag 84", Util::Dodoz, {}, 0, 0, none, true},
      {"teleport under 611", Util::Dodoz, {84, 611}, 0, 0, none, true},
      {"stealth", Util::Stealth, {88}, 0, 0, none, false},
      {"stealth without flag 88", Util::Stealth, {}, 0, 0, none, true},
      {"stealth under 612", Util::Stealth, {88, 612}, 0, 0, none, true},
      {"stealth already on", Util::Stealth, {88}, 0, 0, [](FieldFacts& f) { f.playerStealth = true; }, true},
      {"stealth floor forbids", Util::Stealth, {88}, 0, 0, [](FieldFacts& f) { f.floorStealth = false; }, true},
      {"stealth special key 1", Util::Stealth, {88}, 2, 1, none, false},
      {"stealth special key 2", Util::Stealth, {88}, 2, 2, none, true},
      {"stealth network key", Util::Stealth, {88}, 3, 0, none, true},
      {"stealth scenario key", Util::Stealth, {88}, 1, 0, none, false},
      // A field without its collision has no ground where the weather may change.
      {"weather off the changeable ground", Util::Weather, {87}, 0, 0, none, true},
      {"weather under 614", Util::Weather, {87, 614}, 0, 0, none, true},
      {"weather in a custom key", Util::Weather, {87}, 4, 0, none, true},
      {"time", Util::Time, {86}, 0, 0, none, false},
      {"time under 613", Util::Time, {86, 613}, 0, 0, none, true},
      {"time in a network key", Util::Time, {86}, 3, 0, none, true},
      {"time in a scenario key", Util::Time, {86}, 1, 0, none, false},
      {"time on a floor without a clock", Util::Time, {86}, 0, 0, [](FieldFacts& f) { f.floorTime = false; }, true},
      {"time while the clock stands", Util::Time, {86}, 0, 0, [](FieldFacts& f) { f.clockRuns = false; }, true},
      {"time while the player acts", Util::Time, {86}, 0, 0, [](FieldFacts& f) { f.playerState = 7; }, true},
      {"time riding a giant", Util::Time, {86}, 0, 0, [](FieldFacts& f) { f.giantRide = true; }, true},
      {"outfit", Util::Clothes, {}, 0, 0, none, false},
      {"outfit under 616", Util::Clothes, {616}, 0, 0, none, true},
      {"outfit while the player acts", Util::Clothes, {}, 0, 0, [](FieldFacts& f) { f.playerState = 5; }, true},
      {"scenario skip under 611", Util::FastAdventure, {611}, 0, 0, none, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Wipes the whole save so that no flag of the case before can refuse or allow the next one.
    // The cast to void* keeps the compiler from warning about clearing a class type.
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    for (int bit : c.flags) set(bit);
    FieldFacts facts;
    c.field(facts);
    // Must come before the key below, because setField() removes the key.
    setField(facts);
    if (c.keyType != 0) {
      // Everything not set here stays zero, so type and special id are what tell the keys apart.
      KEY_INFO key{};
      key.uid = 9;
      key.type = c.keyType;
      key.special.special_key_id = c.specialId;
      StaticInstance::mFieldMain->mpFieldKey = std::make_unique<FieldKey>(key);
    }
    EXPECT_EQ(Win2ListPlayerSkill::isDisablePlayerSkill(c.skill), c.refused);
  }
  setField(FieldFacts{});
  FieldMap::RegisterMap("X", 5, -1);
  FieldMap::SetCurrentMapId(5);
  set(84);
  EXPECT_TRUE(Win2ListPlayerSkill::isDisablePlayerSkill(Util::Dodoz)) << "no teleport on a map of category -1";
  // The scenario skip on a map that offers it: free, unless flag 611 holds it back.
  FieldMap::RegisterMap("Y", 6, 7);
  FieldMap::SetCurrentMapId(6);
  set(1281);
  set(611, false);
  EXPECT_FALSE(Win2ListPlayerSkill::isDisablePlayerSkill(Util::FastAdventure));
  set(611);
  // Flag 611 is the one thing that changed since the line before, so the refusal is its doing.
  EXPECT_TRUE(Win2ListPlayerSkill::isDisablePlayerSkill(Util::FastAdventure));
  // Without the map's clock the rules cannot be read.
  StaticInstance::mFieldMain = std::make_unique<FieldMain>();
  // The new FieldMain has none of the tasks that setField() put in. The rule then throws and does
  // not pass off a guess as an answer.
  EXPECT_THROW(Win2ListPlayerSkill::isDisablePlayerSkill(Util::Dodoz), std::exception);
}

// The giant ride and the outfit change, refused by the field itself, grey their rows.
TEST_F(PlayerSkillMenuTest, RowsRefusedByTheFieldAreGrey) {
  // Runs both ways, so a row that is grey for some other reason would fail the first pass.
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    learnOnly({3, 4});
    set(86);
    FieldFacts facts;
    facts.giantRide = refused;
    // State 5 refuses the outfit change, skill 4, and the giant ride refuses the time change,
    // skill 3, so both rows must turn grey together.
    facts.playerState = refused ? 5 : 0;
    setField(facts);
    open();
    ASSERT_EQ(list().getList()->getItems().size(), 2u);
    for (const auto& item : list().getList()->getItems()) {
      auto* label = Tovix2dEx::findChild<tovix2d::Label>(*item->getRootNode(), "lab_index");
      ASSERT_NE(label, nullptr);
      // Compares two yes-or-no values: plain white when the skill can be used, some other colour
      // when it is refused.
      EXPECT_EQ(label->getColor() != tovix2d::Color3B(255, 255, 255), refused);
    }
  }
}

TEST_F(PlayerSkillMenuTest, RefusedSkillIsGreyAndTellsWhy) {
  // Skill 3 is learned but flag 86 is not set, so the row is listed and still cannot be used.
  learnOnly({3});
  open();
  decideRow(0);
  EXPECT_EQ(sounds(Se::Ng), 1);
  EXPECT_EQ(boxLabel("lab_index"), text(27, 6));
  EXPECT_EQ(boxLabel("lab_text"), text(26, 14));
  // -1 stands for no request; a refused skill must leave nothing for the display to carry out.
  EXPECT_EQ(m_top->getSubMenuResult()->skill, -1);
  EXPECT_TRUE(m_menu->isEnable());
}

TEST_F(PlayerSkillMenuTest, TimeChangeIsLeftForTheDisplayAndTheMenusClose) {
  learnOnly({0, 3});
  set(86);
  open();
  // Row 1 is skill 3, the time change, since only 0 and 3 are learned.
  decideRow(1);
  EXPECT_EQ(sounds(Se::Decide), 1);
  EXPECT_EQ(m_top->getSubMenuResult()->skill, 3);
  EXPECT_EQ(manager->getMenuCount(), 1) << "closed down to the display";
}

TEST_F(PlayerSkillMenuTest, TeleportOpensTheTeleportMenuWhoseBackReturnsHere) {
  learnOnly({0});
  set(84);
  open();
  decideRow(0);
  // From the bottom up: the display, the skill menu at index 1 and the teleport menu at index 2.
  ASSERT_EQ(manager->getMenuCount(), 3);
  auto* teleport = dynamic_cast<Corvane::Field::Menu::DodozMenu*>(manager->getMenu(2));
  ASSERT_NE(teleport, nullptr);
  ASSERT_NE(teleport->getBackButton(), nullptr) << "the manager gives it a back button";
  // Calls the button's own handler; going back takes off only the teleport menu and leaves the
  // skill menu ready for another choice.
  teleport->getBackButton()->onKeyBack();
  step(2);
  settle();
  ASSERT_EQ(manager->getMenuCount(), 2);
  EXPECT_TRUE(m_menu->isEnable());
  EXPECT_EQ(rows(), (std::vector<std::string>{text(27, 1)}));
}

TEST_F(PlayerSkillMenuTest, OutfitChangeOpensTheOutfitWindow) {
  learnOnly({4});
  open();
  decideRow(0);
  ASSERT_EQ(manager->getMenuCount(), 3);
  EXPECT_NE(dynamic_cast<Corvane::Field::Menu::Skill::Player::Clothes::ChangeMain*>(manager->getMenu(2)), nullptr);
  // The outfit change happens in the window just opened, unlike the time change, which closes the
  // menus and leaves its number here.
  EXPECT_EQ(m_top->getSubMenuResult()->skill, -1) << "nothing for the display to do";
}

// The requests other closing screens leave beside the skill requests.
TEST_F(PlayerSkillMenuTest, SubMenuRequestsAndWhatTheResetKeeps) {
  using Corvane::Field::Menu::SubMenuUtil;
  // The requests below all land in this one result, so the same pointer shows what each call sets
  // and what it wipes.
  Util::SubMenuResult* r = m_top->getSubMenuResult();
  Util::setDodozMap(4, false);
  SubMenuUtil::setFastAdventure(3);
  SubMenuUtil::setIsAutoSave(true);
  EXPECT_EQ(r->autoSave, 1);
  EXPECT_EQ(r->dodozIndex, 4) << "the auto-save keeps the teleport";
  // Comes after the other requests so that there is something to reset: the teleport index 4 goes
  // back to -1 and the auto-save to 0, while the scenario target 3 stays.
  SubMenuUtil::setChangeMapToSelf();
  EXPECT_EQ(r->changeMapToSelf, 1);
  EXPECT_EQ(r->dodozIndex, -1) << "a reload wipes the teleport";
  EXPECT_EQ(r->skill, -1);
  EXPECT_EQ(r->autoSave, 0);
  EXPECT_EQ(r->fastAdventureTarget, 3) << "the scenario skip survives the reset";
  SubMenuUtil::cancelChangeMapToSelf();
  EXPECT_EQ(r->changeMapToSelf, 0);

  // The result belongs to the top menu, so r and m_top are not read again once the field has let
  // go of it.
  StaticInstance::mFieldMain->setFieldTop(nullptr);
  SubMenuUtil::setChangeMapToSelf();  // no display: nothing to write
  SubMenuUtil::setIsAutoSave(false);
}

}  // namespace
