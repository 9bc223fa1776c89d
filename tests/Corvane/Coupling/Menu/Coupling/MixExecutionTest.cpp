/*
 * Runs the breeding execution on a menu manager, against a global save filled by hand, and checks
 * what reaches the save, the demo, the boxes and the record. Opening the screen already carries
 * the breeding out; after that state() moves through the demo, the naming, a possible second-child
 * offer, the save and the breed-again question. The tests follow it by running frames until a
 * state, a menu or a box appears. The player's answer leaves through data.m_nextStep, while a
 * recorder in the place of the auto-save counts the saves.
 */
#include "Corvane/Coupling/Menu/Coupling/MixExecution.h"

#include <memory>
#include <string>

#include "BreedingScreenFixture.h"
#include "Corvane/Coupling/Demo/Coupling3DAnimation.h"
#include "Corvane/Coupling/MarriageMeeting.h"
#include "Corvane/Coupling/Menu/DemoMode.h"
#include "Corvane/Coupling/Menu/Coupling/Main.h"
#include "Corvane/Coupling/Menu/Coupling/ParentSelect.h"
#include "Corvane/Coupling/Menu/Main.h"
#include "Corvane/Menu/Input/NameEditBox.h"
#include "Corvane/Menu/Input/NameEditMonster.h"
#include "Corvane/Menu/Input/SingleTextInput.h"
#include "Corvane/Menu/Formation/Window.h"
#include "Corvane/Menu/MonsterFormation.h"
#include "Corvane/Menu/MemberOrganizeOfMonsterJoin.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameParty.h"
#include "GameData/SynGamePlayer.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace {

using Corvane::Coupling::Demo::Coupling3DAnimation;
using Corvane::Coupling::Menu::Coupling::CouplingData;
using Corvane::Coupling::Menu::Coupling::MixExecution;
using Corvane::Menu::Input::NameEditMonster;
using Corvane::Menu::MemberOrganizeOfMonsterJoin;

// Records the save requests; no save menu runs.
class RecordingAutoSave : public Corvane::Menu::SaveLoad::AutoSave {
public:
  void run(bool, float, bool, bool) override { ++runs; }
  // With false here no save is ever seen as still running, so a caller that polls for its end can
  // go straight on.
  bool isRunAutoSave() const override { return false; }
  int runs = 0;
};

class MixExecutionTest : public BreedingScreenTest {
protected:
  // Uid of a monster that takes no part in the breeding. It has to differ from the parents' uids,
  // because the checks look monsters up by uid after the parents have left.
  static constexpr uint32_t kMember = 50;
  void SetUp() override {
    BreedingScreenTest::SetUp();
    auto save = std::make_unique<RecordingAutoSave>();
    // The plain pointer is taken before the move. StaticInstance owns the recorder from then on,
    // so m_save is valid only until TearDown resets s_auto_save.
    m_save = save.get();
    StaticInstance::s_auto_save = std::move(save);
  }
  void TearDown() override {
    if (m_manager != nullptr) {
      // The menus go first, while the recorder and the save data they work with still exist.
      m_manager->popAll();
      m_manager->removeFromParent();
    }
    m_manager = nullptr;
    StaticInstance::s_auto_save.reset();
    *SynGame_GetSaveData() = SAVEDATA{};
    BreedingScreenTest::TearDown();
  }

  // The sample pair kept in the save under the uids the record names.
  CouplingData& keptPair() {
    CouplingData& data = pair({1, 2}, {3});
    // This fills monster slot 2, and the parents take slots 0 and 1, so the save holds three
    // monsters before the breeding.
    keepPartyMember();
    SynGame_GetSaveData()->monster[0] = m_father;
    SynGame_GetSaveData()->monster[1] = m_mother;
    return data;
  }
  MixExecution& open(CouplingData& data, int mode) {
    m_manager = hudManager();
    m_manager->push(MixExecution::create(data, mode));
    step(2);
    // The cast to a reference throws if the first menu is of another type, so a test never goes on
    // with the wrong screen.
    return dynamic_cast<MixExecution&>(*m_manager->getMenu(0));
  }
  // Gives the result of the last update only; results of the earlier frames are dropped.
  int32_t step(int n = 1) {
    int32_t result = 0;
    for (int i = 0; i < n; ++i) {
      frame();
      result = m_manager->update();
    }
    return result;
  }
  // Searches the whole scene and gives null when it holds no T, which is also how the tests see
  // that a menu has closed. The pointer owns nothing, so look the node up again after running
  // frames that may remove it.
  template <class T>
  T* find() {
    T* found = nullptr;
    Tovix2dEx::foreachChild<T>(*scene, [&](T& t) {
      found = &t;
      return true;
    });
    return found;
  }
  // Runs frames until the state is reached (or the frames run out).
  void until(MixExecution& m, int32_t state, int frames = 600) {
    // Running out of frames is not reported here; the caller's next check has to notice it. The
    // tests wait for 2 before the name entry, 4 for the second-child offer, 5 for the save and the
    // breed-again question, and 7 for the closed demo.
    for (int i = 0; i < frames && m.state() != state; ++i) step();
  }
  // The after-join sequence: a name, then the organisation menu's decision.
  void nameAndOrganize(MixExecution& m) {
    // A failed ASSERT leaves only this helper and not the test that called it. That is why callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE.
    until(m, 2);
    step(30);
    NameEditMonster* entry = find<NameEditMonster>();
    ASSERT_NE(entry, nullptr) << "the name entry follows the demo";
    // The box may already hold a text. It is emptied one character at a time before the new name
    // goes in, so the result is exactly the inserted text.
    Corvane::Menu::Input::NameEditBox& box = *entry->getTextInput()->getEditBox();
    while (!box.getText().empty()) box.deleteBackward();
    box.insertText("Kit");
    box.closeKeyboard();
    frame();
    tapNode(Tovix2dEx::child(*entry, "node_win_name_input", "node_btn_decision_center"));
    step(40);
    MemberOrganizeOfMonsterJoin* organize = find<MemberOrganizeOfMonsterJoin>();
    ASSERT_NE(organize, nullptr) << "the organisation screen always follows";
    tapNode(Tovix2dEx::child(organize->formation().formationWindow(), "node_win_button", "node_btn_decision"));
    // The menu is looked up again on each pass, since it may disappear during any step. After 120
    // frames the loop gives up and the check below reports it.
    for (int i = 0; i < 120 && find<MemberOrganizeOfMonsterJoin>() != nullptr; ++i) step();
    EXPECT_EQ(find<MemberOrganizeOfMonsterJoin>(), nullptr) << "the organisation screen closed";
  }
  // Frames until the manager holds no screen; false when it still holds one after the limit.
  bool closes(int frames = 240) {
    // The test for a menu comes before each step, so an already empty manager runs no frame at
    // all.
    for (int i = 0; i < frames && m_manager->hasMenu(); ++i) step();
    return !m_manager->hasMenu();
  }
  // The party is never empty in the game: the organisation screen would refuse its decision.
  static void keepPartyMember() {
    MONSTER_INFO member{};
    member.uid = kMember;
    member.kind = 1;
    member.step = 1;
    member.prm.level = 5;
    // The party refers to its member by uid and not by slot, so the uid stored here and the one in
    // party[0] must be the same.
    SynGame_GetSaveData()->monster[2] = member;
    SynGame_GetPlayerInfo()->party[0] = kMember;
  }
  // Both parents left; the child is kept beside the party member.
  static void expectOnlyTheChildKept(unsigned child, int kind) {
    // Three monsters were kept, two leave and one is born: 3 - 2 + 1 = 2.
    EXPECT_EQ(SynGame_GetMonsterNum(), 2) << "both parents left";
    EXPECT_NE(SynGame_GetMonsterInfo(kMember), nullptr);
    const MONSTER_INFO* kept = SynGame_GetMonsterInfo(child);
    ASSERT_NE(kept, nullptr) << "the child is kept";
    EXPECT_EQ(kept->kind, kind);
  }
  MixExecution& openUntilTheDemo(CouplingData& data, int mode) {
    MixExecution& m = open(data, mode);
    // After 60 frames this returns even without a demo, so demo() can still be null and the caller
    // has to check it before use.
    for (int i = 0; i < 60 && m.demo() == nullptr; ++i) step();
    return m;
  }
  void answer(const char* button) {
    ASSERT_FALSE(notices().empty());
    // The last notice is the newest box. The 20 frames after the tap let it close and let a
    // following box open, so notices() can be checked right after answer().
    tapNode(Tovix2dEx::child(*notices().back(), button));
    step(20);
  }

  RecordingAutoSave* m_save = nullptr;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
};

TEST_F(MixExecutionTest, OpeningCarriesTheBreedingOutAndCountsIt) {
  struct Case {
    int mode;
    unsigned easy;
  };
  // Mode 1 alone raises the easy count, while all three modes raise the ordinary one. The save is
  // cleared on each pass, so both counts start at 0 and can be compared with exact values.
  for (const Case c : {Case{1, 1}, Case{0, 0}, Case{2, 0}}) {
    SCOPED_TRACE(c.mode);
    *SynGame_GetSaveData() = SAVEDATA{};
    CouplingData& data = keptPair();
    MixExecution& m = open(data, c.mode);
    ASSERT_NE(m.childUid(), 0u);
    expectOnlyTheChildKept(m.childUid(), data.GetChildInfo()->kind);
    EXPECT_EQ(SynGame_GetCouplingCount(), 1);
    EXPECT_EQ(SynGame_GetRakuRakuCouplingCount(), c.easy) << "only the search counts as an easy breeding";
    // The screen is closed before the next pass clears the save underneath it.
    m_manager->popAll();
    step(20);
  }
}

TEST_F(MixExecutionTest, SizeClassThroughATraitRecordsTheChange) {
  CouplingData& data = keptPair();
  // This check and the one after the trait is set belong together: the kind alone is not in class
  // 3 and with the trait it is. Only the trait can then explain the recorded change.
  ASSERT_NE(EnmyKind_GetDataSize(data.GetChildInfo()->kind), 3);
  data.GetChildInfo()->optional_feat.newFeat = 238;  // the size trait of the largest class
  ASSERT_EQ(SynGame_GetMonsterDataSize(data.GetChildInfo()->kind, &data.GetChildInfo()->optional_feat), 3)
      << "the sample child reaches size class 3 with the trait";
  MixExecution& m = open(data, 0);
  const MONSTER_INFO* child = SynGame_GetMonsterInfo(m.childUid());
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->optional_feat.newFeat, 238);
  EXPECT_TRUE(SynGame_IsChangeSizeOtherSizeToTSize());
  EXPECT_FALSE(SynGame_IsChangeSizeTSizeToOtherSize());
}

TEST_F(MixExecutionTest, DemoNamingSaveAndBreedingAgainGiveNextStepTwo) {
  CouplingData& data = keptPair();
  MixExecution& m = openUntilTheDemo(data, 0);
  ASSERT_NE(m.demo(), nullptr);
  EXPECT_EQ(m.demo()->type(), Coupling3DAnimation::Mix);
  EXPECT_EQ(m.demo()->cameraEffectId(), Coupling3DAnimation::kDefaultCameraEffect);
  EXPECT_EQ(m.demo()->shownKind(), data.GetChildInfo()->kind);
  // The overlay comes later than the demo itself, so it gets up to 30 frames of its own.
  for (int i = 0; i < 30 && m.demoOverlay() == nullptr; ++i) step();
  ASSERT_NE(m.demoOverlay(), nullptr) << "laid once the screen has faded out";
  EXPECT_EQ(m.demoOverlay()->getParent(), &m);
  // The negative order puts the overlay behind the screen's children that have order 0 or higher.
  EXPECT_EQ(m.demoOverlay()->getLocalZOrder(), -1);
  ASSERT_NO_FATAL_FAILURE(nameAndOrganize(m));
  until(m, 5);
  step(3);
  EXPECT_EQ(m_save->runs, 1) << "saved once the child is placed";
  ASSERT_EQ(notices().size(), 1u) << "the breed-again question";
  // Its question stands as one label of the text, laid out and centred as the label is.
  const tovix2d::Label& question = Tovix2dEx::child<tovix2d::Label>(*notices().back(), "lab_text");
  EXPECT_EQ(question.getString(), Corvane::Ui::Utils::message(4, 13, 89));
  EXPECT_FALSE(question.getString().empty());
  EXPECT_EQ(question.getChildByName("node_MenuUtilsGameMessage"), nullptr);
  // A yes only writes the step into the record; starting the next breeding is left to whoever
  // reads it.
  answer("node_btn_yes");
  EXPECT_EQ(data.m_nextStep, 2);
  EXPECT_TRUE(closes()) << "the screen closes itself";
}

TEST_F(MixExecutionTest, TheDemoHidesTheFieldDisplayAndTheBreedingTopUntilItCloses) {
  m_manager = hudManager();
  const FieldDisplay field = fieldDisplay(*m_manager);
  step(30);
  // The display has to be visible at this point, or finding it hidden later would prove nothing
  // about the demo.
  ASSERT_TRUE(field.shown());
  CouplingData& data = keptPair();
  // As inside the flow root, which the manager draws over the menus beneath.
  tovix2d::RefPtr<MixExecution> execution = MixExecution::create(data, 0);
  // Has to be set before the push. The screen then does not cover the lower menus by itself, so
  // their disappearing can be put down to the demo.
  execution->m_keepLowerVisible = true;
  m_manager->push(execution);
  step(2);
  // The RefPtr above keeps the screen alive after the manager has let go of it, so state() can
  // still be read while waiting for 7.
  MixExecution& m = *execution;
  for (int i = 0; i < 90 && m.demoOverlay() == nullptr; ++i) step();
  ASSERT_NE(m.demoOverlay(), nullptr);
  EXPECT_TRUE(field.hidden()) << "behind the demo";
  ASSERT_NO_FATAL_FAILURE(nameAndOrganize(m));
  until(m, 5);
  step(3);
  EXPECT_TRUE(field.hidden()) << "still hidden while the questions run";
  answer("node_btn_no");
  until(m, 7);
  EXPECT_TRUE(field.shown()) << "back once the demo closed";
}

// The marriage meeting's demo is drawn inside the flow root: the demo takes the root's fade
// layer away and leaves the root shown, and gives the layer back when it ends.
TEST_F(MixExecutionTest, TheMarriageMeetingDemoHidesOnlyTheFlowRootsFadeLayer) {
  m_manager = hudManager();
  const FieldDisplay field = fieldDisplay(*m_manager);
  step(30);
  // A flow root of its own: the branch looks for the root, whatever flow it runs.
  tovix2d::RefPtr<Corvane::Coupling::Menu::Coupling::Main> root =
      Corvane::Coupling::Menu::Coupling::Main::create(nullptr, Corvane::Coupling::Menu::Coupling::Main::ParentSelect);
  ASSERT_NE(root, nullptr);
  root->m_keepLowerVisible = true;
  m_manager->push(root);
  step(5);
  // The layer must exist before the demo mode is switched, since the checks below read its
  // visibility.
  root->createFade(false);
  ASSERT_NE(root->getFadeLayer(), nullptr);
  // The order matters: switching on hides the layer, and switching off must then bring back what
  // the first pass hid.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "demo on" : "demo off");
    Corvane::Coupling::Menu::setDemoMode(on, true);
    EXPECT_EQ(root->getFadeLayer()->isVisible(), !on);
    EXPECT_TRUE(root->isVisible()) << "the demo is drawn inside it";
    EXPECT_EQ(field.top->isVisible(), !on) << "the field's display goes behind the demo";
  }
}

TEST_F(MixExecutionTest, MarriageMeetingUsesItsEffectSetsTheFlagAndNeverAsksAgain) {
  CouplingData& data = keptPair();
  data.m_isMarriageMeeting = 1;
  // Starts at 1 so that an unwanted write shows: a breed-again answer would leave 2 or 0 here.
  data.m_nextStep = 1;
  // Cleared first, so that finding the flag set after the opening proves that this breeding set
  // it.
  SynGame_SetEvtBitFlg(Corvane::Coupling::MarriageMeeting::kMarriagedEventFlag, 0);
  MixExecution& m = openUntilTheDemo(data, 0);
  EXPECT_TRUE(Corvane::Coupling::MarriageMeeting::isMarriaged());
  ASSERT_NE(m.demo(), nullptr);
  EXPECT_EQ(m.demo()->cameraEffectId(), 508);
  ASSERT_NO_FATAL_FAILURE(nameAndOrganize(m));
  EXPECT_TRUE(closes()) << "no question: the screen closes after the save";
  EXPECT_EQ(m_save->runs, 1);
  EXPECT_EQ(data.m_nextStep, 1) << "the next step stays as it was";
}

// Accepting the second child leaves next step 3 and skips the breed-again question, but the
// first breeding is saved there too; refusing it goes on to the save and the question.
TEST_F(MixExecutionTest, DemonBookChildAcceptedSavesTheFirstBreedingRefusedGoesOn) {
  // Both passes share the path up to the yes or no question. Accepting ends the screen there with
  // step 3; refusing brings a further box, then the save and the last question.
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "accepted" : "refused");
    *SynGame_GetSaveData() = SAVEDATA{};
    // The recorder lives for the whole test, so its count is put back to 0 or the second pass
    // would find 2.
    m_save->runs = 0;
    CouplingData& data = pair({1, 2, 3, 4, 5, 6}, {7, 8, 9});
    // Well-trained parents hand more points down: enough skills over nine points remain.
    for (MONSTER_INFO* p : {data.GetFatherMonsInfo(), data.GetMotherMonsInfo()}) {
      // Slots without a skill keep 0 points, so raising the others does not turn an empty slot
      // into a skill.
      for (MONSTER_SKILL& k : p->skill) k.value = k.id != 0 ? 100 : 0;
    }
    // The list is built after the points were raised, so that it follows the new values.
    data.CreateSkillList(0);
    // The raised parents are copied back before they go into the save, so that the save and the
    // record agree.
    m_father = *data.GetFatherMonsInfo();
    m_mother = *data.GetMotherMonsInfo();
    keepPartyMember();
    SynGame_GetSaveData()->monster[0] = m_father;
    SynGame_GetSaveData()->monster[1] = m_mother;
    MixExecution& m = openUntilTheDemo(data, 0);
    ASSERT_NO_FATAL_FAILURE(nameAndOrganize(m));
    until(m, 4);
    step(3);
    ASSERT_GE(data.GetBornDemonBookKind(), 1) << "the sample pair offers a second child";
    ASSERT_EQ(notices().size(), 1u) << "the offer";
    answer("node_btn_decision");
    ASSERT_EQ(notices().size(), 1u) << "the question";
    answer(accept ? "node_btn_yes" : "node_btn_no");
    if (accept) {
      EXPECT_EQ(data.m_nextStep, 3);
      EXPECT_EQ(m_save->runs, 1) << "the first breeding is saved";
      EXPECT_NE(data.GetDemonBookInfo(), nullptr);
      EXPECT_TRUE(notices().empty()) << "no breed-again question";
      EXPECT_TRUE(closes());
    } else {
      ASSERT_EQ(notices().size(), 1u) << "the refusal";
      answer("node_btn_decision");
      step(3);
      EXPECT_EQ(m_save->runs, 1);
      ASSERT_EQ(notices().size(), 1u) << "the breed-again question";
      answer("node_btn_no");
      EXPECT_EQ(data.m_nextStep, 0);
      EXPECT_TRUE(closes());
    }
  }
}

// The breeding top menu through the flow root: a pair chosen (the parent selection's result),
// the execution with its demo, naming, the save, and no second breeding.
TEST_F(MixExecutionTest, ShownBreedsFromTheTopMenuThroughTheDemoToTheSave) {
  m_manager = hudManager();
  m_manager->push(Corvane::Coupling::Menu::Main::create());
  step(60);
  auto& top = dynamic_cast<Corvane::Coupling::Menu::Main&>(*m_manager->getMenu(0));
  top.decide(0);
  step(30);
  ASSERT_EQ(m_manager->getMenuCount(), 2);
  auto& root = dynamic_cast<Corvane::Coupling::Menu::Coupling::Main&>(*m_manager->getMenu(1));
  // The flow root runs a manager of its own. Its screens are found there, while m_manager holds
  // only the top menu and the root.
  Corvane::Menu::Manager& flow = *root.getFlowManager();
  ASSERT_NE(dynamic_cast<Corvane::Coupling::Menu::Coupling::ParentSelect*>(flow.getMenu(0)), nullptr);
  // What the parent selection, sex choice, skills and final check leave in the record.
  CouplingData& data = *root.getCouplingData();
  m_father = MONSTER_INFO{};
  m_father.uid = 1;
  m_father.kind = 1;
  m_father.step = 1;
  m_father.prm.level = 20;
  // The mother starts as a copy and differs from the father only in uid, kind and sex.
  m_mother = m_father;
  m_mother.uid = 2;
  m_mother.kind = 11;
  m_mother.sex = 1;
  SynGame_GetSaveData()->monster[0] = m_father;
  SynGame_GetSaveData()->monster[1] = m_mother;
  keepPartyMember();
  data.SetFatherInfo(&m_father, 1);
  data.SetMotherInfo(&m_mother, 2);
  // These calls work from the parents in the record, so they come after both have been set.
  data.UpdateShopCplChildCand();
  data.CreateChildParam(0);
  data.CreateSkillList(0);
  data.ClearSelectSkillIndex();
  // Step 1 is also what the confirmation screen's breed button leaves for an ordinary breeding.
  data.m_nextStep = 1;
  // Closing the parent selection hands control back to the root, which goes on to the step in the
  // record and opens the execution.
  flow.getMenu(0)->setCloseProc();
  step(30);
  ASSERT_EQ(root.currentStep(), 1);
  auto* m = dynamic_cast<MixExecution*>(flow.getMenu(0));
  ASSERT_NE(m, nullptr) << "the flow opens the execution";
  // Read now, because the screen is gone by the time the save is checked.
  const unsigned child = m->childUid();
  // The flow root deletes its record when the flow ends.
  const int childKind = data.GetChildInfo()->kind;
  ASSERT_NO_FATAL_FAILURE(nameAndOrganize(*m));
  until(*m, 5);
  step(3);
  answer("node_btn_no");
  EXPECT_TRUE(closes()) << "the flow ended with a close, back to the field";
  EXPECT_EQ(m_save->runs, 1) << "the auto-save ran";
  expectOnlyTheChildKept(child, childKind);
}

}  // namespace
