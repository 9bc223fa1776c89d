#pragma once

#include <cstdint>
#include <memory>

#include "tovix2d/base/RefPtr.h"

class MessageWindow;
namespace Tovix2dEx {
class FullScreenTouchNode;
}

namespace Corvane {
namespace Battle {

// The quick result of an auto battle: fade in, the outcome message (and the fine count's
// second one), a touch, then the result written back and a fade out.
class AutoBattleSeq {
public:
  enum eState : int32_t { Idle = 0, FadeIn = 1, OpenMessage = 2, WaitTouch = 3, CloseMessage = 4, FadeOut = 5, End = 6 };

  AutoBattleSeq();
  ~AutoBattleSeq();
  AutoBattleSeq(const AutoBattleSeq&) = delete;
  AutoBattleSeq& operator=(const AutoBattleSeq&) = delete;

  void Start();
  void Update();
  bool IsEnd() const { return m_state == End; }
  void onTouch() { m_touched = true; }

  // For the owner's checks and tests.
  eState state() const { return m_state; }
  eState previousState() const { return m_previous; }
  uint32_t frames() const { return m_frames; }
  bool isVictory() const { return m_victory; }
  int32_t messageIndex() const { return m_messageIndex; }
  bool isWaitingTouch() const { return m_touchNode != nullptr; }

private:
  std::unique_ptr<MessageWindow> m_window;
  bool m_victory = false;
  bool m_touched = false;
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touchNode;
  eState m_state = Idle;
  eState m_previous = Idle;
  eState m_next = Idle;
  uint32_t m_frames = 0;
  uint32_t m_stateFrames = 0;
  int32_t m_messageIndex = 0;
  int32_t m_afterMessage = 0;
  int32_t m_fadeInFrames = 0;
};

}  // namespace Battle
}  // namespace Corvane
