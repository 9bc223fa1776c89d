/*
 * Carries one breeding from the child's creation to the closing of the screen, as a state machine
 * that advances once per update. initializeCallback gets the child and does the counting, after
 * which the demo, join, demon-book, save and closing states follow one another, each split into
 * numbered steps. The step number is file-wide, and changeState sets it back to 0 with each new
 * state. Where a state waits for the player, its step has no action of its own and the notice
 * box's callback moves it on. Answers that matter to the flow are left in CouplingData's next
 * step.
 */
#include "Corvane/Coupling/Menu/Coupling/MixExecution.h"

#include <memory>

#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Coupling/Demo/Coupling3DAnimation.h"
#include "Corvane/Coupling/Menu/DemoMode.h"
#include "Corvane/Ui/DemoUi/DemoUi.h"
#include "Corvane/Coupling/MarriageMeeting.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/SequenceAfterMonsterJoin.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/OnlineRecords.h"
#include "GameData/SynGameCounter.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGameOnline.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

namespace {

using Corvane::Menu::Window::NoticeWindow;

constexpr int kFadeFrames = 10;
constexpr uint32_t kOpaque = 0x000000FFu;
constexpr int kMarriageCameraEffect = 508;
constexpr int kSizeClassT = 3;
// The highest monster count at which the demon-book child is still offered: 999 passes the test,
// 1000 does not. The new child has already been through the join sequence by then.
constexpr int kKeepForDemonBook = 999;

// state() hands these values out unchanged, so renumbering them changes what the owner reads.
enum eState : int32_t { StateDemo = 1, StateJoin = 2, StateDemonBook = 4, StateSave = 5, StateClosing = 6, StateClosed = 7 };

// The step inside a state, shared with the boxes' callbacks; one execution screen exists at a time.
int s_step = 0;

Common::GameFade* fade() { return StaticInstance::GetGameFadeMain(); }
// A missing fade counts as ended; otherwise the steps that wait for it would never move on.
bool fadeEnded() { return fade() == nullptr || fade()->isEnd(); }
void startFade(uint32_t to) {
  if (Common::GameFade* f = fade()) f->startFromCurrent(to, kFadeFrames);
}
Corvane::Menu::SaveLoad::AutoSave* autoSave() { return StaticInstance::s_auto_save.get(); }

class MixExecutionImpl final : public MixExecution {
public:
  MixExecutionImpl(CouplingData& data, int mode) : MixExecution(data), m_mode(mode) {}

  ~MixExecutionImpl() override {
    // The sequence goes first because its config was given m_manager, which is taken down last.
    m_sequence.reset();
    if (m_demo) m_demo->removeFromParent();
    if (m_manager) m_manager->removeFromParent();
  }

  void initializeCallback() override {
    m_manager = Corvane::Menu::Manager::create();
    addChild(m_manager.get());
    m_uid = m_couplingData.GetChildUID(m_couplingData.m_selectSex);
    // A copy of the child as it was born, which later changes to the stored record do not reach.
    // It stays null when the uid finds no record, and the demo then gets kind 0 and no traits.
    if (const MONSTER_INFO* born = SynGame_GetMonsterInfo(m_uid)) m_child = std::make_unique<MONSTER_INFO>(*born);
    if (m_couplingData.m_isMarriageMeeting != 0) MarriageMeeting::setMarriagedEventFlag(true);
    if (m_couplingData.m_isNetworkMarriageMeeting != 0) SynGame_AddNetworkMarriageMeetingCount();
    SynGame_AddCouplingCount();
    if (m_mode == 1) SynGame_AddRakuRakuCouplingCount();
    if (m_child) recordSizeChange(*m_child);
    changeState(StateDemo);
  }

  void setup() override {}

  int32_t update() override {
    const int32_t proc = WindowBase::update();
    // The inner manager is updated even when the base has returned a nonzero result; only the
    // state steps are skipped then.
    if (m_manager) m_manager->update();
    if (proc != 0) return proc;
    switch (getProc()) {
      case StateDemo: demoStep(); break;
      case StateJoin: joinStep(); break;
      case StateDemonBook: demonBookStep(); break;
      case StateSave: saveStep(); break;
      case StateClosing: closingStep(); break;
      case StateClosed: setCloseProc(); break;
      default: break;
    }
    return 0;
  }

  unsigned childUid() const override { return m_uid; }
  Demo::Coupling3DAnimation* demo() const override { return m_demo.get(); }
  tovix2d::Node* demoOverlay() const override { return m_overlay.get(); }
  int32_t state() const override { return getProc(); }

private:
  // Step 0 is where each state does its one-time work, so entering a state must reset the step. A
  // callback that changes the state must not set a step of the old state afterwards.
  void changeState(int32_t state) {
    setProc(state);
    s_step = 0;
  }

  // Compares the size class of the kind alone with the class it has with this child's traits, and
  // records only a crossing into or out of class 3. Own class 3 with 2 after traits calls the
  // first function, own 2 with 3 calls the second, and a change from 1 to 2 records nothing.
  static void recordSizeChange(const MONSTER_INFO& child) {
    const bool ownT = EnmyKind_GetDataSize(child.kind) == kSizeClassT;
    const bool withTraitsT = SynGame_GetMonsterDataSize(child.kind, &child.optional_feat) == kSizeClassT;
    if (ownT && !withTraitsT) SynGame_SetChangeSizeTSizeToOtherSize();
    if (!ownT && withTraitsT) SynGame_SetChangeSizeOtherSizeToTSize();
  }

  // Step 0 builds the demo and starts the fade, step 1 waits for the fade before switching demo
  // mode on and adding the overlay, and step 2 plays until the demo reports its end. The demo
  // object is kept after that, until the closing state removes it.
  void demoStep() {
    switch (s_step) {
      case 0: {
        m_demo = Demo::Coupling3DAnimation::createMix();
        addChild(m_demo.get());
        const int kind = m_child ? m_child->kind : 0;
        const int customNo = SynGame_GetCustomMonsterKindToNo(kind);
        // A negative number means the kind is not a custom monster, and the demo then gets no
        // custom data.
        const CUSTOMMONSTER_PARAM* custom = customNo >= 0 ? SynGame_GetCustomMonsterData(customNo) : nullptr;
        m_demo->setMonster(kind, m_child ? &m_child->optional_feat : nullptr, custom);
        m_demo->setup();
        if (m_couplingData.m_isMarriageMeeting != 0) m_demo->setCameraEffectId(kMarriageCameraEffect);
        startFade(kOpaque);
        s_step = 1;
        break;
      }
      case 1:
        if (fadeEnded()) {
          setDemoMode(true, m_couplingData.m_isMarriageMeeting != 0);
          m_overlay = tovix2d::RefPtr<tovix2d::Node>(Ui::DemoUi::create());
          addChild(m_overlay.get(), -1);
          s_step = 2;
        }
        break;
      case 2:
        m_demo->update();
        if (m_demo->isEnd()) s_step = 3;
        break;
      default:
        changeState(StateJoin);
        break;
    }
  }

  // Once the sequence reports that it is done, step 3 keeps updating it until the manager holds no
  // menu. Only then is it released, so no screen it opened is left on the stack when the
  // demon-book state begins.
  void joinStep() {
    switch (s_step) {
      case 0: {
        SequenceAfterMonsterJoin::Config config;
        config.uid = m_uid;
        config.manager = m_manager;
        config.nameEditMode = 0;
        config.showStatus = true;
        config.organizeFromKeep = true;
        config.alwaysOrganize = true;
        m_sequence = SequenceAfterMonsterJoin::create(config);
        s_step = 1;
        break;
      }
      case 1:
        if (m_sequence->update()) s_step = 3;
        break;
      default:
        if (m_sequence) m_sequence->update();
        if (!m_manager->hasMenu()) {
          m_sequence.reset();
          changeState(StateDemonBook);
        }
        break;
    }
  }

  void demonBookStep() {
    if (s_step == 0) {
      // The offer needs a demon-book kind, room in the list and a breeding that is not itself a
      // demon-book one, so a demon-book child never leads to a second offer. Step 1 has no branch
      // here: the boxes' callbacks either set step 3 or leave the state altogether.
      if (m_couplingData.GetBornDemonBookKind() >= 1 && SynGame_GetMonsterNum() <= kKeepForDemonBook &&
          m_couplingData.m_isDemonBook == 0) {
        Corvane::Menu::Se::playOpenWindow();
        openOffer();
        s_step = 1;
      } else {
        s_step = 3;
      }
    } else if (s_step == 3) {
      changeState(StateSave);
    }
  }

  void saveStep() {
    switch (s_step) {
      case 0:
        if (m_couplingData.m_isNetworkMarriageMeeting != 0) {
          // The record is marked before the save is started, or the save could be taken without
          // the mark.
          if (NetworkMarriageMeetingSaveData* record = SynGame_GetNetworkMarriageMeeting()) record->is_marriaged = 1;
        }
        runAutoSave();
        s_step = 1;
        break;
      case 1:
        // Stays in step 1 for as long as the save runs. Without an auto-save object there is
        // nothing to wait for and the step goes on at once.
        if (autoSave() != nullptr && autoSave()->isRunAutoSave()) break;
        // A marriage meeting is not asked to breed again and goes straight to closing. Otherwise
        // step 2 waits for the box's answer.
        if (m_couplingData.m_isMarriageMeeting != 0) {
          s_step = 3;
        } else {
          Corvane::Menu::Se::playOpenWindow();
          openBreedAgain();
          s_step = 2;
        }
        break;
      case 3:
        changeState(StateClosing);
        break;
      default:
        break;
    }
  }

  void closingStep() {
    switch (s_step) {
      case 0:
        s_step = 1;
        break;
      case 1:
        // finish() is called again in each update until it returns true; a missing demo counts as
        // finished.
        if (!m_demo || m_demo->finish()) {
          // After a network meeting the fade is left as it is, so step 2 passes as soon as that
          // fade reports its end.
          if (m_couplingData.m_isNetworkMarriageMeeting == 0) startFade(0);
          if (m_overlay) m_overlay->removeFromParent();
          m_overlay = nullptr;
          // The second argument has to follow the same condition as in demoStep, so that the mode
          // switched off is the one that was switched on.
          setDemoMode(false, m_couplingData.m_isMarriageMeeting != 0);
          s_step = 2;
        }
        break;
      case 2:
        if (fadeEnded()) s_step = 3;
        break;
      default:
        // The demo is removed only after the fade has ended, and StateClosed then closes the
        // window in the next update.
        if (m_demo) m_demo->removeFromParent();
        m_demo = nullptr;
        m_child.reset();
        changeState(StateClosed);
        break;
    }
  }

  static void runAutoSave() {
    if (autoSave() != nullptr) autoSave()->run(false, 0.0f, false, true);
  }

  tovix2d::RefPtr<NoticeWindow> box(std::vector<NoticeWindow::eButton> buttons, uint16_t title, uint16_t text) {
    tovix2d::RefPtr<NoticeWindow> b =
        NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, std::move(buttons), true, true);
    b->setIndexText(Ui::Utils::message(4, 13, title));
    // As one plain label: the game message's fixed full-width cells would space a Latin text out
    // from the label's middle past the box's edge.
    b->setText(Ui::Utils::message(4, 13, text));
    return b;
  }

  // The box has a single button, so its callback goes on to the question without looking at which
  // one was pressed.
  void openOffer() {
    m_box = box({NoticeWindow::Decision}, 58, 59);
    m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton) { openQuestion(); });
  }

  void openQuestion() {
    // The kind's name is set before box() fetches the messages, and once more before the refusal
    // text is fetched.
    setKindNameMacro(m_couplingData.GetBornDemonBookKind());
    m_box = box({NoticeWindow::Yes, NoticeWindow::No}, 60, 61);
    m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton button) {
      if (button == NoticeWindow::Yes) {
        // Yes builds the child from the copy made at the start, leaves step 3 for the flow and
        // jumps to closing, which passes over the save state and its breed-again question.
        m_couplingData.CreateDemonBook(m_child.get());
        m_couplingData.m_nextStep = 3;
        // The first breeding is saved now: were the demon-book child given up later, it would
        // otherwise stay unsaved.
        runAutoSave();
        changeState(StateClosing);
        return;
      }
      setKindNameMacro(m_couplingData.GetBornDemonBookKind());
      m_box = box({NoticeWindow::Decision}, 63, 66);
      // Nothing is captured because s_step belongs to the file, not to the object. Step 3 lets
      // demonBookStep go on to the save state.
      m_box->setCallback([](NoticeWindow&, NoticeWindow::eButton) { s_step = 3; });
    });
  }

  void openBreedAgain() {
    m_box = box({NoticeWindow::Yes, NoticeWindow::No}, 88, 89);
    m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton button) {
      // Yes leaves step 2 for the flow; No leaves the next step as it was. Both answers then go on
      // to closing.
      if (button == NoticeWindow::Yes) m_couplingData.m_nextStep = 2;
      s_step = 3;
    });
  }

  int m_mode;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  // Set in the first demo step and cleared at the end of closing, so it stays in place behind the
  // naming, offer and save boxes.
  tovix2d::RefPtr<Demo::Coupling3DAnimation> m_demo;
  tovix2d::RefPtr<tovix2d::Node> m_overlay;
  std::unique_ptr<SequenceAfterMonsterJoin> m_sequence;
  std::unique_ptr<MONSTER_INFO> m_child;
  unsigned m_uid = 0;
  tovix2d::RefPtr<NoticeWindow> m_box;
};

}  // namespace

tovix2d::RefPtr<MixExecution> MixExecution::create(CouplingData& data, int mode) {
  return Tovix2dEx::createNode<MixExecutionImpl, MixExecution>(data, mode);
}

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
