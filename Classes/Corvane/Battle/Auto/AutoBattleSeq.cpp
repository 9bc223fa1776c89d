/*
 * Plays a battle's outcome as a state machine that moves one step per Update call. Start works out
 * the winner and the first message; Update then takes over m_next as the new state and runs it. A
 * state does its setup on its first step and its waiting on later ones, so a transition takes
 * effect one Update after it is requested. m_afterMessage decides whether closing a message leads
 * to a second one or to the write-back and fade-out.
 */
#include "Corvane/Battle/Auto/AutoBattleSeq.h"

#include "App/StaticInstance.h"
#include "Battle/Btl.h"
#include "Battle/BtlDlvr.h"
#include "Battle/BtlSct.h"
#include "Corvane/Battle/Auto/Auto.h"
#include "Corvane/Common/GameFade.h"
#include "Script/MessageWindow.h"
#include "Script/MsgData.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"

namespace Corvane {
namespace Battle {
namespace {

constexpr int kFadeFrames = 15;
constexpr int kFadeInHold = 45;
// Message section of the outcome texts: index 0 victory, 1 defeat, 5 the fine count's note.
constexpr unsigned char kMessageGroup = 1;
constexpr unsigned char kMessageSection = 25;

// The main screen's fade towards an alpha level; without one the fade counts as done.
void fadeTo(uint32_t level) {
  // The low byte is the alpha and the upper three stay: 0x102030FF with level 0 heads for
  // 0x10203000.
  if (Common::GameFade* fade = StaticInstance::GetGameFadeMain()) {
    fade->startFromCurrent((fade->getColor() & 0xFFFFFF00u) | level, kFadeFrames);
  }
}

bool fadeDone() {
  const Common::GameFade* fade = StaticInstance::GetGameFadeMain();
  return fade == nullptr || fade->isEnd();
}

}  // namespace

AutoBattleSeq::AutoBattleSeq() : m_window(std::make_unique<MessageWindow>()) {}

AutoBattleSeq::~AutoBattleSeq() {
  // The touch callback captures this, so a node still in the HUD must not outlive the sequence.
  if (m_touchNode) m_touchNode->removeFromParent();
}

void AutoBattleSeq::Start() {
  // The monsters must be set up first, because IsVictory compares their power.
  Auto::InitBtlMnsFromBtlDlvr();
  m_victory = Auto::IsVictory();
  m_messageIndex = m_victory ? 0 : 1;
  m_afterMessage = BtlDlvr_GetFineCount() == 1 ? OpenMessage : FadeOut;
  m_next = FadeIn;
}

void AutoBattleSeq::Update() {
  m_window->Update();
  const bool changed = m_next != m_state;
  if (changed) {
    m_previous = m_state;
    m_state = m_next;
  }
  ++m_frames;
  m_stateFrames = changed ? 0 : m_stateFrames + 1;
  const bool first = m_stateFrames == 0;
  switch (m_state) {
    case FadeIn:
      if (first) {
        fadeTo(0);
        m_fadeInFrames = 0;
        return;
      }
      // The hold count starts after the setup step: updates 2 to 46 count to 45, update 47
      // requests the message and update 48 opens it, if the fade is over by then.
      if (fadeDone() && m_fadeInFrames >= kFadeInHold) {
        m_next = OpenMessage;
        m_fadeInFrames = 0;
        return;
      }
      ++m_fadeInFrames;
      return;
    case OpenMessage:
      if (first) {
        m_window->RequestOpenWindow(0, true);
        m_window->SetMessage(GetMessageStartPoint(kMessageGroup, kMessageSection, static_cast<unsigned short>(m_messageIndex)));
        return;
      }
      m_next = WaitTouch;
      return;
    case WaitTouch:
      if (first) {
        m_touchNode = Tovix2dEx::FullScreenTouchNode::create(0);
        m_touchNode->setCallbackBegan([this](tovix2d::Touch*, tovix2d::Node*) { onTouch(); });
        m_touchNode->setEnable(true);
        if (StaticInstance::mSceneRenderTree) {
          if (tovix2d::Node* top = StaticInstance::mSceneRenderTree->getHudHighestLayer()) top->addChild(m_touchNode.get());
        }
        // Drops a touch left from the previous message; otherwise the second one would close
        // unread.
        m_touched = false;
        return;
      }
      if (!m_touched) return;
      m_touchNode->removeFromParent();
      m_touchNode = nullptr;
      m_next = CloseMessage;
      return;
    case CloseMessage:
      if (first) {
        m_window->CloseWindowWait();
        return;
      }
      if (m_window->CloseWindowWait() != 1) return;
      if (m_afterMessage == OpenMessage) {
        m_messageIndex = 5;
        m_afterMessage = FadeOut;
        m_next = OpenMessage;
        return;
      }
      if (m_afterMessage == FadeOut) {
        const int mode = m_victory ? 1 : 2;
        // Runs once, before the fade-out starts; mode 1 is a win and 2 a defeat.
        Auto::SetBattleFinishDlvlData(nullptr, mode);
        BtlSct_CopySctToDlvr(mode);
        Btl_SetRule(0);
        Btl_SetNakamaValueHP(false);
        m_next = FadeOut;
        m_afterMessage = End;
      }
      return;
    case FadeOut:
      if (first) {
        fadeTo(255);
        return;
      }
      if (!fadeDone()) return;
      m_afterMessage = 0;
      m_next = End;
      return;
    case Idle:
    case End:
      return;
  }
}

}  // namespace Battle
}  // namespace Corvane
