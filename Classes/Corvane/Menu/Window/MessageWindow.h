#pragma once

#include <cstdint>
#include <functional>

#include "Corvane/Menu/Base.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Window {

// The message window widget of the talk windows. Its window scene is not built yet: a node
// with a text node for the font drawers, whose open, close and slide animations end at once,
// and which reports the touches and choice buttons that tap() is given.
class MessageWindow : public Base {
public:
  // 1 a touch, 2 to 9 the choice buttons.
  enum eTapStatus : int32_t { None = 0, Touch = 1 };
  using TapCallback = std::function<void(int32_t)>;

  static tovix2d::RefPtr<MessageWindow> create();
  // For the highest-priority layer (demos and running scripts).
  static tovix2d::RefPtr<MessageWindow> createPriorityHighest();

  void setup() override;
  void setText(const char* utf8);
  void setTapCallback(TapCallback callback) { m_callback = std::move(callback); }
  void setFrameVisible(bool nameVisible, bool frameVisible, bool uiFade);
  void playAnimation(bool open);
  bool isAnimationEnd() const { return true; }
  // Sets 0, 2 and 5 show a choice group, 7 hides them.
  void showChoiceButtons(int32_t set) { m_choiceSet = set; }
  void slideChoiceButtons(bool in);
  bool isSlideEnd() const { return true; }
  void setWaitCursorVisible(bool visible) { m_waitCursor = visible; }
  void setNamePlateWidth(int32_t width) { m_namePlateWidth = width; }
  tovix2d::Node* getTextNode() const { return m_text.get(); }
  bool isTouched() const { return m_touched; }
  // Once a frame by the owner: the touch report lasts one frame.
  void clearTouch() { m_touched = false; }

  // What the touch handling gives the widget: a touch (1) or a choice button (2 to 9).
  void tap(int32_t status);

  bool isOpenShown() const { return m_opened; }
  bool isFrameVisible() const { return m_frameVisible; }
  bool isNameVisible() const { return m_nameVisible; }
  bool isWaitCursorVisible() const { return m_waitCursor; }
  int32_t choiceSet() const { return m_choiceSet; }
  bool isPriorityHighest() const { return m_highest; }

protected:
  MessageWindow() = default;

private:
  tovix2d::RefPtr<tovix2d::Node> m_text;
  TapCallback m_callback;
  bool m_touched = false;
  bool m_opened = false;
  bool m_frameVisible = false;
  bool m_nameVisible = false;
  bool m_waitCursor = false;
  bool m_highest = false;
  int32_t m_choiceSet = 7;
  int32_t m_namePlateWidth = 0;
};

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
