/*
 * Runs the hatching of the selected offering as a step machine driven by update(), one step a
 * frame. The ritual demo starts behind a fade, a touch ends the help, and the hatch is tried; then
 * come either the joining sequence or the questions for a full keep. Message boxes park the
 * machine in step 11, and their callbacks choose the step that follows. The helpers at the top
 * make the overlay that can be passed to create() and shown in the demo.
 */
#include "Corvane/OnlineForeignMaster/Menu/Egg/Ritual.h"

#include <cstring>
#include <memory>
#include <vector>

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Coupling/Demo/Coupling3DAnimation.h"
#include "Corvane/Farm/Menu/MemberList.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/SequenceAfterMonsterJoin.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/OnlineForeignMaster/Menu/Egg/BoxTap.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/DemoUi/DemoUi.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKindName.h"
#include "GameData/MonsterInfo.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tarno/Field/FieldCustomKeyCalculator.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/Director.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace Egg {

namespace Info = Cross::Egg::InfoUtil;

// Looks the frame up before making one, so repeated calls on an overlay give the same node. The
// overlay owns the frame; the returned reference is good only as long as it stays in there.
tovix2d::Node& altarFrameOf(tovix2d::Node& overlay) {
  if (tovix2d::Node* frame = Tovix2dEx::findChild(overlay, "node_taizyu_all")) return *frame;
  // The overlay in use brings no altar frame: the egg view's sprite needs one, in the middle
  // of the screen, where the offerings' plates ring the altar.
  tovix2d::RefPtr<tovix2d::Node> frame = tovix2d::Node::create();
  frame->setName("node_taizyu_all");
  // The same size as the egg view's render texture, whose sprite sits at (377, 321), the middle of
  // this frame. Change the two together.
  frame->setContentSize(tovix2d::Size(754.0f, 642.0f));
  frame->setAnchorPoint(tovix2d::Vec2(0.5f, 0.5f));
  const tovix2d::Size win = tovix2d::Director::getInstance()->getWinSize();
  frame->setPosition(win.width / 2, win.height / 2);
  overlay.addChild(frame.get());
  return *frame;
}

tovix2d::RefPtr<tovix2d::Node> createDemoOverlay() {
  tovix2d::RefPtr<tovix2d::Node> overlay = Ui::DemoUi::create();
  altarFrameOf(*overlay);
  return overlay;
}

namespace {

using Corvane::Menu::Window::NoticeWindow;

constexpr unsigned kRitualMe = 0x100002d;
constexpr uint8_t kGroup = 4;
constexpr uint8_t kFile = 75;

// Fills macro buffer 0, which the message boxes draw on, so it has to run before the box that
// needs the name is opened. A null name leaves the earlier text in place.
void setMacroName(const unsigned char* name) {
  if (name != nullptr) SetMcrMesBuf(name, static_cast<int>(MsgLen(name)), 0);
}

class RitualImpl final : public Ritual {
public:
  RitualImpl(Info::OfferingData& offerings, const tovix2d::RefPtr<tovix2d::Node>& overlay)
      : m_offerings(offerings), m_overlay(overlay) {
    std::memset(static_cast<void*>(&m_record), 0, sizeof(m_record));
  }

  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_menu_egg_confirmation.ccreator";
  }

  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    for (const char* name : {"node_roulette", "prefab_header", "node_btn_start", "node_btn_stop"}) {
      Tovix2dEx::child(tree, name).setVisible(false);
    }
    // The modulo keeps a selected value past the end inside the offerings array. The kind is
    // copied here for the demo and the hatch, while step 6 reads the whole entry again.
    m_selected = m_offerings.selected % Info::kOfferingNum;
    m_kind = m_offerings.offerings[m_selected].monsterKind;
    unsigned char name[128] = {};
    setMacroName(EnmyKind_GetName(name, m_kind, 0));
    m_help = &Tovix2dEx::child(tree, "node_modal_help");
    Tovix2dEx::child<tovix2d::Label>(*m_help, "lab_text").setString(Ui::Utils::message(kGroup, kFile, 10));
    m_help->setVisible(false);
    m_manager = Corvane::Menu::Manager::create();
    addChild(m_manager.get(), 1);
    // Arms the step machine: at 0, its value until the layout is ready, runStep does nothing.
    m_step = 1;
  }

  // The touch node hangs in the scene's render tree, not under this window, and its callback
  // captures `this`; it must be taken out here or it would outlive the object it calls.
  ~RitualImpl() override {
    m_boxTap.release();
    if (m_touch) m_touch->removeFromParent();
  }

  void setCallback(std::function<void()> anotherRitual) override { m_another = std::move(anotherRitual); }
  int step() const override { return m_step; }
  uint32_t hatchedUid() const override { return m_uid; }

  // Works only in step 3 with the touch node shown, so a call during the musical effect, or a
  // second one after the first, changes nothing.
  void touch() override {
    if (m_step != 3 || !m_touch || !m_touch->isVisible()) return;
    m_touch->setVisible(false);
    m_help->setVisible(false);
    m_step = 4;
  }

  int32_t update() override {
    const int32_t result = WindowBase::update();
    // A nonzero result from the base window stops the frame here: the steps, the demo and the
    // manager all stand still.
    if (result != 0) return result;
    runStep();
    if (m_demo) m_demo->update();
    m_manager->update();
    return 0;
  }

private:
  static bool fadeDone() {
    const Common::GameFade* fade = StaticInstance::GetGameFadeMain();
    return fade == nullptr || fade->isEnd();
  }
  // The ritual demo keeps showing the monster until its owner closes it: it has ended once its
  // closing step answers, or when it ends by itself.
  bool demoDone() { return !m_demo || m_demo->isEnd() || m_demo->finish(); }

  // Opens a message box and parks the machine in step 11. With buttons, onPress picks the next
  // step; without, a tap closes the box and onClose picks it. A callback that sets no step would
  // leave the ritual waiting for good.
  void openBox(uint16_t message, std::vector<NoticeWindow::eButton> buttons, NoticeWindow::Callback onPress,
               NoticeWindow::CloseCallback onClose = nullptr) {
    // Has to be read before the vector is moved into the box, after which its content can't be
    // relied on.
    const bool buttonless = buttons.empty();
    m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, std::move(buttons), true, true);
    m_box->setMessage(kGroup, kFile, message);
    if (onPress) m_box->setCallback(std::move(onPress));
    if (buttonless || onClose) {
      m_box->setCallbackClose([this, onClose = std::move(onClose)] {
        m_boxTap.release();
        if (onClose) onClose();
      });
    }
    if (buttonless) m_boxTap.arm();
    m_step = 11;
  }

  // Each call runs one case; a new m_step is acted on at the next update. Usual path: 1, 2, 3, 4,
  // 6, 7, then 9 or 10, 11, and 12 or 13 before 14.
  void runStep() {
    switch (m_step) {
      case 1:
        m_demo = Coupling::Demo::Coupling3DAnimation::createRitual();
        m_demo->setMonster(m_kind, nullptr, nullptr);
        m_demo->setup();
        addChild(m_demo.get());
        if (m_overlay) m_demo->attachRenderTexture(m_overlay);
        if (Common::GameFade* fade = StaticInstance::GetGameFadeMain()) fade->startFromCurrent(0, 10);
        m_step = 2;
        break;
      case 2:
        if (!fadeDone()) break;
        if (::SoundPlayer* sound = Main::SoundPlayer()) sound->mePlay(kRitualMe);
        m_help->setVisible(true);
        m_touch = Tovix2dEx::FullScreenTouchNode::create(0);
        m_touch->setVisible(false);
        m_touch->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { touch(); });
        if (StaticInstance::mSceneRenderTree) {
          StaticInstance::mSceneRenderTree->attach(System::SceneRenderTree::eLAYER_HIGHEST_2D, m_touch.get());
        }
        m_step = 3;
        break;
      case 3: {
        const ::SoundPlayer* sound = Main::SoundPlayer();
        // Without a sound player there is no effect to wait for, so the touch is accepted at once.
        if (sound == nullptr || !sound->checkPlayMe()) m_touch->setVisible(true);
        break;
      }
      case 4:
        hatchOrAsk();
        break;
      case 5:
        // Back from the farm the hatch is simply tried again. If the keep is still full, step 4
        // asks the same question, and this goes on until there is room or the player answers No.
        if (m_manager->getMenuCount() == 0) m_step = 4;
        break;
      case 6: {
        // The egg is cleared only now that a monster has been added. While the keep is full it
        // stays as it was, so leaving for the farm costs nothing.
        Info::ApplyHatchToSynGame(m_uid, m_record, m_offerings.offerings[m_selected]);
        SequenceAfterMonsterJoin::Config config;
        config.uid = m_uid;
        config.manager = m_manager;
        config.nameEditMode = 0;
        config.showStatus = true;
        config.organizeFromKeep = true;
        config.alwaysOrganize = true;
        m_sequence = SequenceAfterMonsterJoin::create(config);
        Info::ClearEggToSynGame();
        m_step = 7;
        break;
      }
      case 7:
        // The egg items are looked at after the joining sequence has ended: with one left, step 9
        // offers another ritual; with none, step 10 shows a message and goes on to the end.
        if (m_sequence && m_sequence->update()) m_step = Info::HasAnyEggItem() ? 9 : 10;
        break;
      case 8:
        setMacroName(GetMessageStartPoint(2, 0, static_cast<unsigned short>(m_kind)));
        // Given up: the egg goes without a monster.
        openBox(13, {}, nullptr, [this] {
          Info::ClearEggToSynGame();
          m_step = 13;
        });
        break;
      case 9:
        Corvane::Menu::Se::playOpenWindow();
        openBox(11, {NoticeWindow::Yes, NoticeWindow::No},
                [this](NoticeWindow&, NoticeWindow::eButton b) { m_step = b == NoticeWindow::Yes ? 12 : 13; });
        break;
      case 10:
        openBox(4, {}, nullptr, [this] { m_step = 13; });
        break;
      case 11:
        if (!m_boxTap.tapped()) break;
        m_boxTap.release();
        // The box is moved to a local first, which keeps it alive while close() runs the callback
        // that releases the tap and sets the next step.
        if (tovix2d::RefPtr<NoticeWindow> box = std::move(m_box)) box->close();
        break;
      case 12:
        if (!demoDone()) break;
        // Runs only on a Yes and before finish(), so the callback must leave this window alive.
        if (m_another) m_another();
        finish();
        break;
      case 13:
        if (demoDone()) finish();
        break;
      default:
        break;
    }
  }

  void hatchOrAsk() {
    // A uid of 0 means no monster was added; hatchedUid() then keeps reporting 0.
    m_uid = Info::AddHatchMonsterToSynGame(m_kind, &m_record);
    if (m_uid != 0) {
      // Works on the record before step 6 hands it to ApplyHatchToSynGame, so the order of the two
      // matters.
      FieldCustomKeyCalculator::SetUpSkillPrizeMonster(&m_record);
      m_step = 6;
      return;
    }
    // The keep is full: free room at the farm, or give the egg up.
    openBox(12, {NoticeWindow::Yes, NoticeWindow::No}, [this](NoticeWindow&, NoticeWindow::eButton b) {
      if (b == NoticeWindow::Yes) {
        m_manager->push(Farm::Menu::MemberList::create(Corvane::Menu::eMEMBERLISTMODE_FIELD));
        m_step = 5;
      } else {
        m_step = 8;
      }
    });
  }

  void finish() {
    if (m_touch) m_touch->removeFromParent();
    m_touch = nullptr;
    setBackProc();
    // No case handles 14, so later updates leave the ritual at rest.
    m_step = 14;
  }

  // A reference, not a copy: the offerings must outlive this window.
  Info::OfferingData& m_offerings;
  tovix2d::RefPtr<tovix2d::Node> m_overlay;
  uint32_t m_selected = 0;
  int m_kind = 0;
  int m_step = 0;
  uint32_t m_uid = 0;
  MONSTER_INFO m_record;
  tovix2d::Node* m_help = nullptr;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  tovix2d::RefPtr<Coupling::Demo::Coupling3DAnimation> m_demo;
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touch;
  tovix2d::RefPtr<NoticeWindow> m_box;
  BoxTap m_boxTap;
  std::unique_ptr<SequenceAfterMonsterJoin> m_sequence;
  std::function<void()> m_another;
};

}  // namespace

tovix2d::RefPtr<Ritual> Ritual::create(Cross::Egg::InfoUtil::OfferingData& offerings,
                                       const tovix2d::RefPtr<tovix2d::Node>& overlay) {
  return Tovix2dEx::createNode<RitualImpl, Ritual>(offerings, overlay);
}

}  // namespace Egg
}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
