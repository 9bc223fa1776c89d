/*
 * Checks the screen that offers partners for a marriage meeting from entries kept in the save.
 * convertPartner() turns an entry into a MONSTER_INFO or refuses it, and those that pass fill the
 * plates in order. Choosing a plate and then deciding opens the breeding flow as a second menu,
 * with the partner already set as one parent in its record. When the screen is destroyed, it
 * writes down whether a marriage took place.
 */
#include "Corvane/Coupling/Menu/Coupling/NetworkMarriageMeetingPartnerSelect.h"

#include <cstring>

#include "BreedingScreenFixture.h"
#include "Corvane/Coupling/MarriageMeeting.h"
#include "Corvane/Coupling/Menu/Coupling/Main.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "GameData/MnsPrm.h"
#include "GameData/OnlineRecords.h"
#include "GameData/SaveData.h"
#include "GameData/Skill.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameOnline.h"
#include "OldMenu/MenuWifiMarriageMeetingUtil.h"

namespace {

using Corvane::Coupling::MarriageMeeting;
using Corvane::Coupling::Menu::Coupling::NetworkMarriageMeetingPartnerSelect;
using Root = Corvane::Coupling::Menu::Coupling::Main;

// Builds an entry that passes the conversion with a usable kind and sex; tests then spoil single
// fields of it. Fields not named here are zero.
NetworkMarriageMeetingMonster offer(int kind, int sex, int level = 30) {
  NetworkMarriageMeetingMonster m{};
  const char name[] = "Pip";
  // The size is 4, so the terminator is copied along with the three letters.
  std::memcpy(m.name, name, sizeof name);
  m.kind = static_cast<int16_t>(kind);
  m.sex = static_cast<uint8_t>(sex);
  m.plus = 5;
  m.level = static_cast<uint8_t>(level);
  m.max_hp = 120;
  m.max_mp = 40;
  m.attack = 50;
  m.defense = 45;
  m.quick = 30;
  m.wise = 20;
  m.skill[0] = MONSTER_SKILL{1, 10};
  return m;
}

class PartnerSelectTest : public BreedingScreenTest {
protected:
  void SetUp() override {
    BreedingScreenTest::SetUp();
    // The conversion drops unknown skills, so the skill table has to be loaded before a test
    // converts an entry.
    ASSERT_TRUE(Skill_ReadSkillTblData());
  }
  void TearDown() override {
    Skill_ReleaseSkillTblData();
    if (m_manager != nullptr) {
      m_manager->popAll();
      // Frames run until the manager is empty, 30 at most, before it is taken off the layer.
      for (int i = 0; i < 30 && m_manager->hasMenu(); ++i) step();
      m_manager->removeFromParent();
    }
    m_manager = nullptr;
    *SynGame_GetSaveData() = SAVEDATA{};
    // This is a static value and would carry over into the next test.
    MenuWifiMarriageMeetingUtil::mReturnMode = 0;
    BreedingScreenTest::TearDown();
  }
  NetworkMarriageMeetingPartnerSelect& open(tovix2d::RefPtr<NetworkMarriageMeetingPartnerSelect> screen) {
    m_manager = hudManager();
    m_manager->push(screen);
    step(40);
    return *screen;
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      m_manager->update();
    }
  }
  // Menu 0 is the partner screen and the flow root comes above it as menu 1. The result is null
  // when nothing was opened or the second menu is of another type.
  Root* flowRoot() const {
    return m_manager->getMenuCount() > 1 ? dynamic_cast<Root*>(m_manager->getMenu(1)) : nullptr;
  }

  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

TEST_F(PartnerSelectTest, OfferedEntriesAreCheckedHeldAndHealed) {
  struct Case {
    const char* what;
    NetworkMarriageMeetingMonster entry;
    bool usable;
  };
  // Stats out of range do not make an entry unusable; they are pulled into range instead. A max_hp
  // of -40 becomes 0, an attack of 30000 becomes 9999, and level 250 drops to the limit that
  // belongs to a plus of 5.
  NetworkMarriageMeetingMonster wild = offer(11, 1, 250);
  wild.max_hp = -40;
  wild.attack = 30000;
  wild.skill[1] = MONSTER_SKILL{60000, 3};  // no such skill
  wild.skill[2] = MONSTER_SKILL{2, 7};
  std::memset(wild.name, 'a', sizeof wild.name);  // no terminator
  NetworkMarriageMeetingMonster plus = offer(11, 0);
  plus.plus = 101;
  const Case cases[] = {
      {"kind 0", offer(0, 0), false},         {"kind above 2047", offer(2048, 0), false},
      {"kind without a record", offer(6, 0), false}, {"custom kind", offer(705, 0), false},
      {"sex 3", offer(11, 3), false},          {"plus 101", plus, false},
      {"sound", offer(11, 2), true},           {"held", wild, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MONSTER_INFO m{};
    EXPECT_EQ(NetworkMarriageMeetingPartnerSelect::convertPartner(c.entry, m), c.usable);
  }
  MONSTER_INFO m{};
  ASSERT_TRUE(NetworkMarriageMeetingPartnerSelect::convertPartner(wild, m));
  EXPECT_EQ(m.uid, 0xFFFFFFFFu);
  EXPECT_EQ(m.kind, 11);
  EXPECT_EQ(m.couple_plus, 5);
  EXPECT_EQ(m.prm.level, SynGame_GetLevelLimit(5));
  EXPECT_EQ(m.prm.hpmax, 0);
  EXPECT_EQ(m.prm.attack, 9999);
  EXPECT_EQ(m.skill[0].id, 1);
  // The skills are closed up: id 2 moves from slot 2 to slot 1, and slot 2 is left empty.
  EXPECT_EQ(m.skill[1].id, 2) << "the unknown skill is dropped";
  EXPECT_EQ(m.skill[2].id, 0);
  EXPECT_EQ(m.name[sizeof m.name - 1], 0) << "the name ends inside its 28 bytes";
  // Of the unterminated letters 27 are kept, and the last of the 28 bytes ends the string.
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(m.name)), sizeof m.name - 1);

  MONSTER_INFO healed{};
  ASSERT_TRUE(NetworkMarriageMeetingPartnerSelect::convertPartner(offer(11, 0), healed));
  EXPECT_GE(healed.prm.hp, healed.prm.hpmax) << "healed in full (traits may raise the maximum)";
  EXPECT_GE(healed.prm.mp, healed.prm.mpmax);
}

TEST_F(PartnerSelectTest, EntriesOneAndFourFillTheFirstTwoPlates) {
  NetworkMarriageMeetingSaveData& record = *SynGame_GetNetworkMarriageMeeting();
  // Entries are taken in index order and without gaps, so 1 goes to plate 0 and 4 to plate 1.
  // Entries left at kind 0 are refused like the bad one.
  record.monsters.monster[1] = offer(11, 0);
  record.monsters.monster[4] = offer(1, 1);
  record.monsters.monster[2] = offer(11, 9);  // a bad entry is skipped, not shown
  // Raised beforehand, so that finding it at 0 shows that the screen cleared it.
  SynGame_SetEvtBitFlg(2041, 1);
  NetworkMarriageMeetingPartnerSelect& screen = open(NetworkMarriageMeetingPartnerSelect::create());
  EXPECT_EQ(SynGame_GetEvtBitFlg(2041), 0) << "the marriage flag starts cleared";
  ASSERT_EQ(screen.partners().size(), 2u);
  EXPECT_EQ(screen.partners()[0].kind, 11);
  EXPECT_EQ(screen.partners()[1].kind, 1);
  for (int slot = 0; slot < NetworkMarriageMeetingPartnerSelect::kSlotNum; ++slot) {
    SCOPED_TRACE(slot);
    ASSERT_NE(screen.plate(slot), nullptr);
    EXPECT_EQ(screen.plate(slot)->monsterPlateInfo().field != nullptr, slot < 2);
  }
}

TEST_F(PartnerSelectTest, DecidingBeforeChoosingOnlyPlaysTheSound) {
  // The list is handed over directly here, so the entries in the save play no part.
  NetworkMarriageMeetingPartnerSelect& screen = open(NetworkMarriageMeetingPartnerSelect::create({}));
  screen.decide();
  step(5);
  EXPECT_EQ(m_manager->getMenuCount(), 1);
  EXPECT_EQ(screen.selectedSlot(), -1);
}

TEST_F(PartnerSelectTest, TheChosenPartnerIsTheParentOfItsSex) {
  struct Case {
    int sex;
    bool father;
  };
  // Sex 0 makes the partner the father; both 1 and 2 make it the mother.
  for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
    SCOPED_TRACE(c.sex);
    MONSTER_INFO partner{};
    ASSERT_TRUE(NetworkMarriageMeetingPartnerSelect::convertPartner(offer(11, c.sex), partner));
    NetworkMarriageMeetingPartnerSelect& screen = open(NetworkMarriageMeetingPartnerSelect::create({partner}));
    screen.selectPlate(0);
    EXPECT_EQ(screen.selectedSlot(), 0);
    screen.decide();
    step(2);
    Root* root = flowRoot();
    ASSERT_NE(root, nullptr);
    auto* data = root->getCouplingData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_isMarriageMeeting, 1);
    EXPECT_EQ(data->m_isNetworkMarriageMeeting, 1);
    const MONSTER_INFO* side = c.father ? data->GetFatherMonsInfo() : data->GetMotherMonsInfo();
    const MONSTER_INFO* other = c.father ? data->GetMotherMonsInfo() : data->GetFatherMonsInfo();
    EXPECT_EQ(side->kind, 11);
    // Kind 0 means that the other parent is still empty, which is why the flow begins with the
    // parent selection.
    EXPECT_EQ(other->kind, 0);
    EXPECT_EQ(root->searchMode(), Root::ParentSelect);
    // The screens close before the next pass opens its own on a new call of hudManager().
    m_manager->popAll();
    step(30);
  }
}

TEST_F(PartnerSelectTest, LeavingRecordsWhetherAMarriageTookPlace) {
  struct Case {
    bool married;
    int returnMode;
    int isMarriaged;
  };
  for (const Case c : {Case{false, 1, 0}, Case{true, 0, 1}}) {
    SCOPED_TRACE(c.married);
    SynGame_GetNetworkMarriageMeeting()->is_marriaged = 0;
    // Neither case expects 7, so a value left unwritten would be noticed.
    MenuWifiMarriageMeetingUtil::mReturnMode = 7;
    {
      // No manager holds this screen, so the end of the block destroys it, and the checks after
      // the block see what that wrote.
      tovix2d::RefPtr<NetworkMarriageMeetingPartnerSelect> screen = NetworkMarriageMeetingPartnerSelect::create({});
      // Set after create(), because the screen clears the flag when it starts.
      MarriageMeeting::setMarriagedEventFlag(c.married);
    }
    EXPECT_EQ(MenuWifiMarriageMeetingUtil::mReturnMode, c.returnMode);
    EXPECT_EQ(SynGame_GetNetworkMarriageMeeting()->is_marriaged, c.isMarriaged);
  }
}

}  // namespace
