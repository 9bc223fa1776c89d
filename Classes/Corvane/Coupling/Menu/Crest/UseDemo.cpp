/*
 * Plays the crest demo for one monster, then shows a result message, asks whether to go on and
 * leaves towards the place the answer selects. It is a state machine: update runs the handler of
 * m_state, handlers ask for the next state through m_request, and update takes the request over
 * afterwards. The states run in one direction, from ePlayDemo through the message and the question
 * to eCloseDemo and eEnd. create switches the demo mode on and closeDemo switches it off again.
 */
#include "Corvane/Coupling/Menu/Crest/UseDemo.h"

#include <memory>

#include "App/StaticInstance.h"
#include "Corvane/Common/GameFade.h"
#include "Corvane/Coupling/Demo/Coupling3DAnimation.h"
#include "Corvane/Coupling/Menu/DemoMode.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/Item.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameMonster.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

namespace {

using Corvane::Menu::Window::NoticeWindow;

constexpr uint32_t kFadeClear = 0x00000000u;
constexpr int kFadeFrames = 10;

class UseDemoImpl final : public UseDemo {
public:
  UseDemoImpl(unsigned monsterUid, unsigned crest) : m_uid(monsterUid), m_crest(crest) {
    m_menuId = 0;
    m_closeTargetId = 1;
    m_backTargetId = 2;
    m_openEffect = 0;
    m_closeEffect = 0;
  }

  void initializeCallback() override {
    const MONSTER_INFO* monster = SynGame_GetMonsterInfo(m_uid);
    if (monster == nullptr) return;
    // Stays null for a kind that is not a custom monster, and is passed to setMonster as it is.
    const CUSTOMMONSTER_PARAM* custom = nullptr;
    if (EnmyKind_CheckCustomMonster(monster->kind)) {
      custom = SynGame_GetCustomMonsterData(SynGame_GetCustomMonsterKindToNo(monster->kind));
    }
    m_demo = Demo::Coupling3DAnimation::createCrest(
        static_cast<unsigned char>(Item_GetCategory1(static_cast<int>(m_crest))));
    addChild(m_demo.get());
    m_demo->setMonster(monster->kind, &monster->optional_feat, custom);
    m_demo->setup();
    // The result message has no button: a touch anywhere dismisses it.
    m_touch = Tovix2dEx::FullScreenTouchNode::create(-1);
    m_touch->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { m_touched = true; });
  }

  int32_t update() override {
    if (m_demo) m_demo->update();
    switch (m_state) {
      case ePlayDemo: playDemo(); break;
      case eUpgradeMessage: createUpgradeFeatMessage(); break;
      case eContinueQuestion: createSelectContinueUpgradeMessage(); break;
      case eCloseDemo: closeDemo(); break;
      case eEnd: break;
    }
    // A touch counts for one handler call only, so an earlier one cannot dismiss a later message.
    m_touched = false;
    ++m_stateFrames;
    // The reset comes after the increment so that a new state's handler first sees 0 frames;
    // createUpgradeFeatMessage opens its window on exactly that value.
    if (m_request != m_state) {
      m_state = m_request;
      m_stateFrames = 0;
    }
    return Base::update();
  }

  eState getState() const override { return m_state; }
  int getAnswer() const override { return m_answer; }
  bool isDemoMode() const override { return m_demoMode; }

  // The :: call inside reaches the free function of the same name; unqualified, the name would
  // find this member.
  void setDemoMode(bool on) {
    ::Corvane::Coupling::Menu::setDemoMode(on, false);
    m_demoMode = on;
    setVisible(on);
  }

private:
  void playDemo() {
    if (m_demo && !m_demo->isEnd()) return;
    Corvane::Menu::Se::playOpenWindow();
    m_request = eUpgradeMessage;
  }

  void createUpgradeFeatMessage() {
    if (m_stateFrames == 0) {
      m_window = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {}, true, true);
      if (const MONSTER_INFO* monster = SynGame_GetMonsterInfo(m_uid)) SetMcrMesBuf_ExitMsg(monster->name, 0);
      m_window->setMessage(4, 13, 205);
      if (m_touch && m_touch->getParent() == nullptr) addChild(m_touch.get());
      return;
    }
    if (!m_touched || !m_window) return;
    Corvane::Menu::Se::playDecide();
    if (m_touch) m_touch->removeFromParent();
    m_request = eContinueQuestion;
    if (StaticInstance::s_auto_save) StaticInstance::s_auto_save->run(false, 0.0f, false, true);
    m_window->close();
    // The next state reads a set m_window as its own question being open, so it has to be null by
    // then.
    m_window = nullptr;
  }

  void createSelectContinueUpgradeMessage() {
    if (m_questionClosed) {
      m_request = eCloseDemo;
      return;
    }
    if (m_window) return;
    // The save started when the message was dismissed has to finish before the question opens.
    if (StaticInstance::s_auto_save && StaticInstance::s_auto_save->isRunAutoSave()) return;
    Corvane::Menu::Se::playOpenWindow();
    m_window = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::No, NoticeWindow::Yes},
                                                        true, true);
    m_window->setIndexText(Ui::Utils::message(4, 13, 206));
    m_window->setMessage(4, 13, 207);
    m_window->setCallback([this](NoticeWindow&, NoticeWindow::eButton button) {
      if (button == NoticeWindow::Yes) m_answer = 0;
      if (button == NoticeWindow::No) m_answer = 1;
    });
    // The button callback only stores the answer; the state moves on after the close callback, so
    // the demo is not ended while the window is still up.
    m_window->setCallbackClose([this] { m_questionClosed = true; });
  }

  void closeDemo() {
    // finish is called on every update in this state until it returns true; nothing below runs
    // before that.
    if (m_demo && !m_demo->finish()) return;
    // Yes leaves the target at 2, SelectCrest's kMenuId; No changes it to 1.
    if (m_answer != 0) m_backTargetId = 1;
    setBackProc();
    setDemoMode(false);
    if (Corvane::Common::GameFade* fade = StaticInstance::GetGameFadeMain()) fade->startFromCurrent(kFadeClear, kFadeFrames);
    // eEnd does nothing in update, so the back request and the fade happen once.
    m_request = eEnd;
  }

  unsigned m_uid;
  unsigned m_crest;
  eState m_state = ePlayDemo;
  eState m_request = ePlayDemo;
  int m_stateFrames = 0;
  tovix2d::RefPtr<Demo::Coupling3DAnimation> m_demo;
  tovix2d::RefPtr<NoticeWindow> m_window;
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touch;
  bool m_touched = false;
  bool m_questionClosed = false;
  bool m_demoMode = false;
  int m_answer = 0;

};

}  // namespace

tovix2d::RefPtr<UseDemo> UseDemo::create(unsigned monsterUid, unsigned crest) {
  // Made as UseDemoImpl, not UseDemo, because setDemoMode is a method of the implementation.
  tovix2d::RefPtr<UseDemoImpl> demo = Tovix2dEx::createNode<UseDemoImpl, UseDemoImpl>(monsterUid, crest);
  demo->setDemoMode(true);
  return demo;
}

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
