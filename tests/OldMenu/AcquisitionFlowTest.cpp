/*
 * Plays the flows that hand the player a piece of equipment, a key or a monster, with stores that
 * have room and stores that are full. Each test prepares the save data, attaches a RecordingDialog
 * and calls Update frame by frame; the dialog notes the message numbers and passes back the row
 * the test chose. Menus and the farm list are closed by the test itself, since a flow waits for
 * them. The save data is global and outlives a flow, so tests that loop over cases zero it and the
 * log before each one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Field/Menu/Equip/Weapon.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "GameData/KeyRecords.h"
#include "GameData/SaveData.h"
#include "GameData/Skill.h"
#include "GameData/SynGameEquip.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameKey.h"
#include "GameData/SynGameMonster.h"
#include "MenuDataFixture.h"
#include "OldMenu/MenuBase.h"
#include "OldMenu/MenuGetEquipFlowProcL.h"
#include "OldMenu/MenuGetKeyFlowProcL.h"
#include "OldMenu/MenuGetMonsterFlowProcL.h"
#include "Script/ScriptFieldControl.h"
#include "SoundKit.h"
#include "TestPaths.h"
#include "Tarno/Field/FieldMain.h"

namespace {

// Records the messages a flow shows and hands it the answers the test gives.
class RecordingDialog final : public MenuGetFlowDialog {
public:
  struct Shown {
    int section;
    int number;
    bool choice;
  };
  // Kept outside the dialog because the flow takes ownership of the dialog, while the test still
  // has to read the messages and set answers.
  struct Log {
    std::vector<Shown> shown;
    // Row the next TakeAnswer gives out; -1 means the player has not answered yet.
    int pending = -1;
    bool open = false;
  };
  explicit RecordingDialog(Log& log) : m_log(log) {}
  void Show(uint8_t, uint8_t section, uint16_t number, bool choice) override {
    m_log.shown.push_back({section, number, choice});
    m_log.open = true;
  }
  bool IsOpen() const override { return m_log.open; }
  // An answer is given out once and then cleared, so one choice cannot settle two questions.
  bool TakeAnswer(int* row) override {
    if (m_log.pending < 0) return false;
    *row = m_log.pending;
    m_log.pending = -1;
    return true;
  }
  void Close() override { m_log.open = false; }

private:
  Log& m_log;
};

// The menu sounds after a forward answer and after giving up.
constexpr auto kSeForward = static_cast<MenuBase::eMENU_SE>(2);
constexpr auto kSeBack = static_cast<MenuBase::eMENU_SE>(3);

class AcquisitionFlowTest : public MenuDataTest {
protected:
  void SetUp() override {
    MenuDataTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(soundkit::SampleSound::use());
    // Each test gets a new FieldMain, so an open shop or a menu manager does not carry over from
    // the test before. It is released again before the base fixture is torn down.
    StaticInstance::mFieldMain = std::make_unique<FieldMain>();
  }
  void TearDown() override {
    StaticInstance::mFieldMain.reset();
    Main::SetSoundPlayer(nullptr);
    MenuDataTest::TearDown();
  }
  template <class Flow>
  void attach(Flow& flow) {
    // Call this before the first Update, so that the first question already goes to the log. A
    // flow without it uses its standard message box.
    flow.SetDialog(std::make_unique<RecordingDialog>(log));
  }
  // Runs frames until the flow shows a new message or ends, at most n.
  template <class Flow>
  void run(Flow& flow, int n = 10) {
    // The number of messages on entry is the mark: the loop stops at the first frame that adds
    // one. When none comes, as while a shop is open, it ends after n frames, and tests use that to
    // show that a flow is waiting.
    const std::size_t seen = log.shown.size();
    for (int i = 0; i < n && log.shown.size() == seen && !flow.IsGetFlowEnd(); ++i) flow.Update();
  }
  template <class Flow>
  void answer(Flow& flow, int row) {
    // One Update lets the flow take the row, then run looks for the message that follows. A
    // message shown during that first Update is already counted when run starts and does not stop
    // it.
    log.pending = row;
    flow.Update();
    run(flow);
  }
  int lastMessage() const { return log.shown.empty() ? -1 : log.shown.back().number; }
  // Fills the key store with given-up-able keys; answers the first one's uid.
  static unsigned fillKeys() {
    unsigned first = 0;
    // The cap of 300 ends the loop should the store never report itself full. If it is full from
    // the start, no key is added and the answer is 0.
    for (int i = 0; i < 300 && SynGame_GetQuestKeyEmpty(); ++i) {
      const unsigned uid = SynGame_AddKey(3, 0);
      if (first == 0) first = uid;
    }
    return first;
  }
  // Fills up with kind 5, while the flows bring kind 7, so a later look-up of kind 7 finds just
  // what a flow added.
  static void fillEquip() {
    while (SynGame_GetEquipNum() < MenuGetEquipFlowProcL::kEquipMax) SynGame_AddEquip(5, 0, false);
  }
  RecordingDialog::Log log;
};

TEST_F(AcquisitionFlowTest, EquipmentWithRoomIsAddedSilently) {
  MenuGetEquipFlowProcL flow(nullptr, 7, 2, true);
  attach(flow);
  flow.Update();
  flow.Update();
  EXPECT_TRUE(flow.IsGetFlowEnd());
  EXPECT_TRUE(log.shown.empty());
  EXPECT_EQ(SynGame_GetEquipNum(), 1);
  EXPECT_EQ(SynGame_GetEquipInfoIndex(0)->grade, 2);
  // IsGot stays false although the piece was stored: it is true in the cases where the piece comes
  // in after the question about a full store.
  EXPECT_FALSE(flow.IsGot());
  EXPECT_FALSE(flow.HostFlag());
}

TEST_F(AcquisitionFlowTest, FullEquipmentStoreAsksThenAddsOrGivesUp) {
  // With grade 2 the messages are 4 for the full store, 2 for received, 10 for still full and 14
  // for given up. In the third case row 1 at message 10 goes back through the equipment menu and
  // message 10 returns; row 5 then gives the piece up, as row 0 does in the second case.
  struct Case {
    bool free;                 // a piece is thrown away in the equipment menu
    std::vector<int> answers;  // after the first question
    std::vector<int> messages;
    bool got;
  };
  const int grade = 2;
  const Case cases[] = {
      {true, {}, {4, grade}, true},
      {false, {0}, {4, grade + 8, grade + 12}, false},
      {false, {1, 5}, {4, grade + 8, grade + 8, grade + 12}, false},
  };
  for (const Case& c : cases) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    log = {};
    fillEquip();
    MenuGetEquipFlowProcL flow(nullptr, 7, grade, false);
    attach(flow);
    run(flow);
    ASSERT_EQ(lastMessage(), 4);
    EXPECT_TRUE(log.shown.back().choice);
    // Row 0 opens the equipment menu; with no field manager nothing is pushed.
    soundkit::freshSoundPlayer();
    log.pending = 0;
    flow.Update();
    EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{MenuBase::GetSeId(kSeForward)});
    flow.Update();
    // Takes the place of the player throwing a piece away. It has to happen before the flow looks
    // at the store again, which it does once the menu step is over.
    if (c.free) SynGame_DelEquip(SynGame_GetEquipInfoIndex(0)->uid);
    run(flow);
    for (int row : c.answers) answer(flow, row);
    // The closing message waits for an answer too, so the flow needs one more before it can end.
    if (!flow.IsGetFlowEnd()) answer(flow, 0);
    run(flow);
    EXPECT_TRUE(flow.IsGetFlowEnd());
    std::vector<int> messages;
    for (const auto& s : log.shown) {
      EXPECT_EQ(s.section, 46);
      messages.push_back(s.number);
    }
    EXPECT_EQ(messages, c.messages);
    EXPECT_EQ(flow.IsGot(), c.got);
    // A freed place is filled again by the new piece, 100 - 1 + 1, and a piece given up leaves the
    // store full at 100.
    EXPECT_EQ(SynGame_GetEquipNum(), c.got || !c.free ? 100 : 99);
    EXPECT_EQ(c.got, SynGame_GetGradeEquipExist(7, grade));
  }
}

TEST_F(AcquisitionFlowTest, AnswersWaitWhileAJingleplays) {
  fillEquip();
  Main::SetSoundPlayer(std::make_unique<SoundPlayer>());
  MenuGetEquipFlowProcL flow(nullptr, 7, 0, false);
  attach(flow);
  run(flow);
  Main::SoundPlayer()->mePlay(1);
  ASSERT_TRUE(Main::SoundPlayer()->checkPlayMe());
  log.pending = 1;
  flow.Update();
  EXPECT_EQ(flow.State(), MenuGetEquipFlowProcL::RetSelectChangeMsg) << "the step runs, the answer waits";
  // TakeAnswer sets pending to -1 when it gives out a row, so the 1 still here shows that the flow
  // did not ask for the answer during the jingle.
  EXPECT_EQ(log.pending, 1);
}

TEST_F(AcquisitionFlowTest, KeysWithoutNamesCanNeverBeGivenUp) {
  for (int type : {1, 2, 5}) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    log = {};
    const unsigned firstKey = fillKeys();
    ASSERT_FALSE(SynGame_GetQuestKeyEmpty());
    KEY_INFO key{};
    SynGame_SetupKeyInfo(&key, type, 0);
    MenuGetKeyFlowProcL flow(nullptr, &key, false);
    attach(flow);
    run(flow);
    EXPECT_EQ(lastMessage(), 7) << type;
    // Rows 0 and 1 are both tried, as either might have been the way to give up; after each one
    // message 8 comes back and the flow goes on.
    for (int row : {1, 0, 1}) {
      answer(flow, row);
      EXPECT_EQ(lastMessage(), 8) << "every answer opens the key menu again, type " << type;
    }
    EXPECT_FALSE(flow.IsGetFlowEnd());
    // Room made in the key menu: the key is stored with the received message.
    SynGame_DelKey(firstKey);
    // The answer sends the flow through the key menu once more, and this time it finds the place
    // that was freed.
    answer(flow, 1);
    EXPECT_EQ(lastMessage(), 0);
    answer(flow, 0);
    EXPECT_TRUE(flow.IsGetFlowEnd());
    EXPECT_TRUE(flow.IsSuccess());
  }
}

TEST_F(AcquisitionFlowTest, NamedKeyWithRoomIsStoredWithoutMessageOrGivenUpWhenFull) {
  KEY_INFO key{};
  SynGame_SetupKeyInfo(&key, 4, 0);
  {
    MenuGetKeyFlowProcL flow(nullptr, &key, false);
    attach(flow);
    // Four frames are enough when there is room. The flow then ends without a message, and the key
    // has received a uid.
    for (int i = 0; i < 4 && !flow.IsGetFlowEnd(); ++i) flow.Update();
    EXPECT_TRUE(flow.IsGetFlowEnd());
    EXPECT_TRUE(log.shown.empty());
    EXPECT_TRUE(flow.IsSuccess());
    EXPECT_NE(flow.Key().uid, 0u);
  }
  fillKeys();
  ASSERT_FALSE(SynGame_GetQuestKeyEmpty());
  // The other constructor takes the key type and builds the key itself. Type 3 can be given up:
  // row 1 leads to message 6, and after that the flow ends without success.
  MenuGetKeyFlowProcL flow(nullptr, 3, 0, nullptr, false);
  attach(flow);
  run(flow);
  EXPECT_EQ(lastMessage(), 1);
  answer(flow, 1);
  EXPECT_EQ(lastMessage(), 6) << "a named key may be given up";
  answer(flow, 0);
  EXPECT_TRUE(flow.IsGetFlowEnd());
  EXPECT_FALSE(flow.IsSuccess());
}

// The field's master-key command: with room the key is stored without a message to wait for.
TEST_F(AcquisitionFlowTest, FieldStoresAMasterKeyWithRoomWithoutAMessage) {
  ScriptFieldControl* control = StaticInstance::mFieldMain->GetScriptControl();
  const unsigned char data[40] = {};
  control->StartKeyFlow(3, 1, data);
  bool ended = false;
  // UpdateKeyFlow answers true once the flow has ended; six frames are the most the test allows
  // for it.
  for (int i = 0; i < 6 && !ended; ++i) ended = control->UpdateKeyFlow();
  EXPECT_TRUE(ended);
  EXPECT_EQ(SynGame_GetKeyNum(), 1);
}

TEST_F(AcquisitionFlowTest, CannotDeclineMonsterWaitsForRoomInTheFarm) {
  while (SynGame_GetMonsterNum() < MenuGetMonsterFlowProcL::kMonsterMax) SynGame_AddMonster(1, 0);
  MONSTER_INFO joining{};
  joining.kind = 3;
  joining.step = 0;
  MenuGetMonsterFlowProcL flow(nullptr, &joining, true);
  attach(flow);
  FieldMain& field = *StaticInstance::mFieldMain;
  run(flow);
  EXPECT_EQ(lastMessage(), 4);
  // Two rounds show that the wait has no limit on the first return: each time the list closes with
  // the farm still full, message 5 comes back.
  for (int round = 0; round < 2; ++round) {
    answer(flow, 1);
    EXPECT_EQ(field.GetShopKind(), 53) << "the farm member list";
    field.CloseShop();
    run(flow);
    EXPECT_EQ(lastMessage(), 5) << "still full, round " << round;
  }
  // Row 0 offers no way out either. The monster is deleted while the list should be open, and
  // after closing it the flow stores the new one without another message, which is why the list of
  // messages ends with 5.
  answer(flow, 0);
  SynGame_DelMonster(SynGame_GetMonsterInfoByArrayIndex(0)->uid);
  field.CloseShop();
  run(flow);
  EXPECT_TRUE(flow.IsGetFlowEnd());
  ASSERT_NE(flow.StoredUid(), 0u);
  EXPECT_EQ(SynGame_GetMonsterInfo(flow.StoredUid())->kind, 3);
  std::vector<int> messages;
  for (const auto& s : log.shown) messages.push_back(s.number);
  EXPECT_EQ(messages, (std::vector<int>{4, 5, 5}));
}

// Still full after the farm list: row 0 gives the monster up, any other row opens the list again.
TEST_F(AcquisitionFlowTest, DeclinableMonsterStillFullAsksToGiveItUp) {
  struct Case {
    int row;
    int message;  // shown after the answer, -1 for the farm list
  };
  // Row 2 stands for rows other than 0 and 1 and behaves like row 1, so the flow tests for row 0
  // and treats the rest alike.
  const Case cases[] = {{0, 3}, {1, -1}, {2, -1}};
  for (const Case& c : cases) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    log = {};
    while (SynGame_GetMonsterNum() < MenuGetMonsterFlowProcL::kMonsterMax) SynGame_AddMonster(1, 0);
    MONSTER_INFO joining{};
    joining.kind = 3;
    MenuGetMonsterFlowProcL flow(nullptr, &joining, false);
    attach(flow);
    FieldMain& field = *StaticInstance::mFieldMain;
    run(flow);
    ASSERT_EQ(lastMessage(), 1);
    soundkit::freshSoundPlayer();
    answer(flow, 0);
    EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{MenuBase::GetSeId(kSeForward)});
    ASSERT_EQ(field.GetShopKind(), 53);
    field.CloseShop();
    run(flow);
    ASSERT_EQ(lastMessage(), 2);
    // A new player empties the list of started sounds, so the check after the answer sees the
    // sound of this answer alone.
    soundkit::freshSoundPlayer();
    answer(flow, c.row);
    const bool back = c.message == 3;
    EXPECT_EQ(soundkit::startedIds(), std::vector<uint32_t>{MenuBase::GetSeId(back ? kSeBack : kSeForward)})
        << "row " << c.row;
    if (back) {
      EXPECT_EQ(lastMessage(), 3) << "row " << c.row;
    } else {
      // No new message was shown, so the last one is still 2; the open shop is what proves the
      // step back to the list.
      EXPECT_EQ(lastMessage(), 2) << "row " << c.row;
      EXPECT_TRUE(field.IsShopMode()) << "the farm list again, row " << c.row;
    }
    // The field lives on through the loop and is not reset with the save data, so an open list
    // would reach into the next case.
    field.CloseShop();
  }
}

TEST_F(AcquisitionFlowTest, DeclinedMonsterIsNotStored) {
  while (SynGame_GetMonsterNum() < MenuGetMonsterFlowProcL::kMonsterMax) SynGame_AddMonster(1, 0);
  MONSTER_INFO joining{};
  joining.kind = 3;
  MenuGetMonsterFlowProcL flow(nullptr, &joining, false);
  attach(flow);
  run(flow);
  EXPECT_EQ(lastMessage(), 1);
  answer(flow, 1);
  EXPECT_EQ(lastMessage(), 3);
  answer(flow, 0);
  EXPECT_TRUE(flow.IsGetFlowEnd());
  EXPECT_EQ(flow.StoredUid(), 0u);
  // The monsters that fill the farm are of kind 1, so a single one of kind 3 would mean the
  // declined monster had been stored.
  EXPECT_EQ(SynGame_GetMonsterKindNum(3, 3), 0);
}

}  // namespace

namespace {

TEST_F(AcquisitionFlowTest, StepOneMonsterBeforeNeoBreedingLeavesNoRecords) {
  struct Case {
    int step;
    bool neo;
    int recorded;
    int demerit;  // the copied record's own trait is met
  };
  // A trait only the joining record carries: its kind alone does not give it.
  constexpr int kDemerit = 333;
  // At step 0 the skill is recorded without the flag, but the trait from the joining record is
  // not. At step 1 nothing is recorded until event flag 1250 is set, and then both are. In each
  // case the monster itself is stored with its skill and name.
  const Case cases[] = {{0, false, 1, 0}, {1, false, 0, 0}, {1, true, 1, 1}};
  for (const Case& c : cases) {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    SynGame_SetEvtBitFlg(1250, c.neo ? 1 : 0);
    MONSTER_INFO joining{};
    joining.kind = 3;
    joining.step = static_cast<uint8_t>(c.step);
    joining.skill[0].id = 9;
    joining.name[0] = 0x10;
    joining.optional_feat.demeritFeat[0] = kDemerit;
    MenuGetMonsterFlowProcL flow(nullptr, &joining, false);
    attach(flow);
    for (int i = 0; i < 5 && !flow.IsGetFlowEnd(); ++i) flow.Update();
    ASSERT_TRUE(flow.IsGetFlowEnd());
    const MONSTER_INFO* stored = SynGame_GetMonsterInfo(flow.StoredUid());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->step, c.step);
    EXPECT_EQ(stored->skill[0].id, 9);
    EXPECT_EQ(stored->name[0], 0x10) << "the whole record is copied";
    EXPECT_EQ(SynGame_GetSkillFoundRecord(9), c.recorded) << "step " << c.step << " neo " << c.neo;
    EXPECT_EQ(SynGame_GetFeatFoundRecord(kDemerit), c.demerit) << "step " << c.step << " neo " << c.neo;
  }
}

// Without the field's talk window the question goes to the standard message box, which needs
// a screen: with none the flow waits, shows nothing and does not crash.
TEST_F(AcquisitionFlowTest, StandardDialogWithoutWindowOrScreenShowsNothing) {
  fillEquip();
  MenuGetEquipFlowProcL flow(nullptr, 7, 0, false);
  for (int i = 0; i < 5; ++i) flow.Update();
  // The flow stays at the step that reads the answer, because no box came up that could give one.
  EXPECT_EQ(flow.State(), MenuGetEquipFlowProcL::RetSelectChangeMsg);
  EXPECT_FALSE(flow.IsGetFlowEnd());
}

}  // namespace

namespace {

// The equipment menu is pushed on the field's manager and waited for until it closes.
TEST_F(AcquisitionFlowTest, EquipmentFlowWaitsForTheEquipmentMenuToClose) {
  // The discard list is built from its scene files.
  const std::string command = std::string(testpaths::binaryDir()) + "/tools/romgen/romgen --only scenes --source " +
                              testpaths::sourceDir() + "/data/sample --out " + m_root.string() + " > /dev/null";
  // The test needs the romgen tool to be built, and the scene files land in this test's own data
  // folder.
  ASSERT_EQ(std::system(command.c_str()), 0);
  // Look-ups cached before the scene files were written are dropped, so that the new files can be
  // found.
  tovix2d::FileUtils::getInstance()->purgeCachedEntries();
  fillEquip();
  FieldMain& field = *StaticInstance::mFieldMain;
  // The other tests leave the manager unset, so no menu is pushed there and their flows pass this
  // step at once.
  field.mMenuManager = Corvane::Menu::Manager::create();
  MenuGetEquipFlowProcL flow(nullptr, 7, 1, false);
  attach(flow);
  run(flow);
  log.pending = 0;
  // The first Update takes the answer and the second pushes the menu, so the manager holds one
  // menu afterwards.
  flow.Update();
  flow.Update();
  ASSERT_EQ(field.mMenuManager->getMenuCount(), 1);
  Corvane::Menu::Base* menu = field.mMenuManager->getMenu(0);
  ASSERT_NE(dynamic_cast<Corvane::Field::Menu::Equip::Weapon*>(menu), nullptr);
  for (int i = 0; i < 5; ++i) flow.Update();
  EXPECT_EQ(flow.State(), MenuGetEquipFlowProcL::RetWaitYesEquipOut) << "waits while the menu is open";
  // The place is freed while the menu is still open. Once it closes the flow checks the store,
  // finds room and shows message 1, the number equal to the grade.
  SynGame_DelEquip(SynGame_GetEquipInfoIndex(0)->uid);
  menu->setProc(Corvane::Menu::Base::Close);
  run(flow);
  EXPECT_EQ(lastMessage(), 1) << "received at grade 1";
  EXPECT_TRUE(flow.IsGot());
  // Lets go of the manager and its menu while the field still exists, before TearDown releases it.
  field.mMenuManager = nullptr;
}

}  // namespace
