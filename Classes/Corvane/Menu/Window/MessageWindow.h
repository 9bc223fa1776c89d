#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Corvane/Menu/WindowBase.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/2d/Action.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace System {
class BackKeyCallback;
}
namespace Menu {
namespace Window {

// The window of conversations and system messages: a frame with an optional name plate, a wait
// icon, three kinds of choice buttons and the input that advances the text. It lays out no
// text: the window-message engine types into its label and hears the codes it reports.
class MessageWindow : public WindowBase {
public:
  // 1 advance; 2 to 9 the choice buttons.
  enum eTapStatus : int32_t { None = 0, Touch = 1 };
  // 0 yes/no, 2 three buttons, 5 the second three buttons, 7 no choice.
  enum eChoice : int32_t { YesNo = 0, ThreeButtons = 2, ThreeButtons2 = 5, Remove = 7 };
  using Callback = std::function<void(int)>;

  static tovix2d::RefPtr<MessageWindow> create();
  // The same window, for the highest head-up display layer.
  static tovix2d::RefPtr<MessageWindow> createPriorityHighest();
  ~MessageWindow() override;

  InitializationParameter initializationParameter() override;
  void setup() override;
  int32_t update() override;
  void enable(bool enable) override;

  virtual void setText01(const std::string& text);
  virtual void setCallback(Callback callback);
  virtual void setFrame(bool withName, bool show, bool fieldFilter);
  virtual void open(bool open);
  virtual bool isOpenDone() const;
  virtual void setChoice(int32_t kind, bool show);
  virtual void slideChoice(bool in);
  virtual bool isChoiceSlideDone() const;
  virtual void setWaitIconVisible(bool visible);
  virtual void setNameWidth(float width);
  virtual void removeFadeFromParent();
  virtual tovix2d::Label* getMessageLabel() const { return m_message; }
  virtual tovix2d::Node* getChoiceNode() const { return m_choice; }
  virtual bool isTouched() const { return m_touched != 0; }

  // The names the window-message engine calls it by.
  void setTapCallback(Callback callback) { setCallback(std::move(callback)); }
  void setFrameVisible(bool withName, bool show, bool fieldFilter) { setFrame(withName, show, fieldFilter); }
  void playAnimation(bool opening) { open(opening); }
  bool isAnimationEnd() const { return isOpenDone(); }
  void showChoiceButtons(int32_t kind) { setChoice(kind, kind != Remove); }
  void slideChoiceButtons(bool in) { slideChoice(in); }
  bool isSlideEnd() const { return isChoiceSlideDone(); }
  void setWaitCursorVisible(bool visible) { setWaitIconVisible(visible); }
  void setNamePlateWidth(int32_t width) { setNameWidth(static_cast<float>(width)); }
  tovix2d::Node* getTextNode() const { return getMessageLabel(); }
  bool isPriorityHighest() const { return m_highest; }
  // The choice kind shown last, 7 when none.
  int32_t choiceSet() const { return m_choiceKind; }

  // Reports a code as the window's own inputs do (1 a touch, 2 to 9 a choice button), for an
  // owner that drives the window without touches.
  void tap(int32_t code);

protected:
  MessageWindow();

private:
  void report(int code);
  void setChoiceListenersDisabled(bool disabled);
  void runOn(tovix2d::Node& node, tovix2d::Action* action, tovix2d::RefPtr<tovix2d::Action>& slot);

  tovix2d::Node* m_frame = nullptr;
  tovix2d::Node* m_waitIcon = nullptr;
  tovix2d::Node* m_choice = nullptr;
  tovix2d::Vec2 m_choiceHome;
  tovix2d::Label* m_message = nullptr;
  tovix2d::RefPtr<tovix2d::Action> m_openAction;
  tovix2d::RefPtr<tovix2d::Action> m_slideAction;
  tovix2d::RefPtr<tovix2d::EventListener> m_screenListener;
  std::unique_ptr<System::BackKeyCallback> m_advanceBackKey;
  Callback m_callback;
  // Held: a clean-up of the window may drop the listeners first.
  std::array<tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>, 8> m_choiceListeners;
  std::unique_ptr<System::BackKeyCallback> m_choiceABackKey;
  std::unique_ptr<System::BackKeyCallback> m_choiceBBackKey;
  uint8_t m_touched = 0;
  uint8_t m_fieldFilter = 0;
  bool m_highest = false;
  int32_t m_choiceKind = Remove;
};

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
