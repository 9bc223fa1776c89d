#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Corvane/Ui/Express/Visible.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/Touch.h"

namespace Corvane {
namespace Menu {
namespace Button {

struct CallbackInfo {
  int32_t tag = 0;
};

// 0 reacts; 1 ignores touches and is greyed out; 2 ignores touches and looks normal; 3 is greyed
// out and takes a tap as rejected.
enum eBehavior : int32_t { Execute = 0, Disable = 1, DisableInput = 2, Reject = 3 };

// Turns a node of a scene into a touch button: the press shrinks it, and the listener's events
// become the callbacks below. The owner keeps the button as long as its node can be touched.
class Basic {
public:
  using Callback = std::function<void(const CallbackInfo&)>;
  using CheckCallback = std::function<bool(tovix2d::Touch&)>;
  using MovedCallback = std::function<void(tovix2d::Touch&, tovix2d::Node&)>;

  static std::shared_ptr<Basic> create();
  virtual ~Basic();

  virtual bool init() { return true; }
  virtual void setup(tovix2d::Node* root, int32_t tag, Callback tap);
  virtual void setEnable(bool enable) { change(enable ? Execute : Disable); }
  virtual void setEnableInput(bool enable) { change(enable ? Execute : DisableInput); }
  virtual void setEnableReject(bool reject) { change(reject ? Reject : Execute); }
  // Independent of the behaviour: a paused button takes no touches until resumed.
  virtual void pause(bool pause);
  virtual void setPauseFlag(bool pause);
  virtual void expressEnable(bool enable);
  virtual void setVisible(bool visible);
  virtual void onTap(const CallbackInfo& info) { call(m_callbackTap, info); }
  virtual void onRepeat(const CallbackInfo& info) { call(m_callbackRepeat, info); }
  virtual void onCanceled(const CallbackInfo& info) { call(m_callbackCanceled, info); }
  virtual void onReject(const CallbackInfo& info) { call(m_callbackReject, info); }
  virtual void onLongTouch(const CallbackInfo& info) { call(m_callbackLongTouch, info); }
  virtual void onBegan(const CallbackInfo& info) { call(m_callbackBegan, info); }
  virtual void onMoved(tovix2d::Touch& touch, tovix2d::Node& node) {
    if (m_callbackMoved) m_callbackMoved(touch, node);
  }
  virtual void onSetup() {}

  void setCallbackTap(Callback f) { m_callbackTap = std::move(f); }
  void setCallbackRepeat(Callback f) { m_callbackRepeat = std::move(f); }
  void setCallbackCanceled(Callback f) { m_callbackCanceled = std::move(f); }
  void setCallbackReject(Callback f) { m_callbackReject = std::move(f); }
  void setCallbackLongTouch(Callback f) { m_callbackLongTouch = std::move(f); }
  void setCallbackBegan(Callback f) { m_callbackBegan = std::move(f); }
  void setCallbackMoved(MovedCallback f) { m_callbackMoved = std::move(f); }
  void setCallbackCheckExtend(CheckCallback f) { m_callbackCheckExtend = std::move(f); }

  void change(eBehavior behavior);
  void setForceCancelled();
  void removeFromEventListener();
  bool isBehaviorExecute() const { return m_behavior == Execute; }
  bool check(eBehavior behavior) const { return m_behavior == behavior; }
  int32_t getTag() const { return m_tag; }
  eBehavior getBehavior() const { return m_behavior; }
  tovix2d::Node* getRoot() const { return m_root.get(); }
  Tovix2dEx::EventListenerTouchOneByOne* getListener() const { return m_listener.get(); }

protected:
  Basic() = default;

private:
  static void call(const Callback& f, const CallbackInfo& info) {
    if (f) f(info);
  }
  CallbackInfo info() const { return CallbackInfo{m_tag}; }

  Callback m_callbackTap;
  Callback m_callbackRepeat;
  Callback m_callbackCanceled;
  Callback m_callbackReject;
  CheckCallback m_callbackCheckExtend;
  Callback m_callbackLongTouch;
  MovedCallback m_callbackMoved;
  Callback m_callbackBegan;
  tovix2d::RefPtr<tovix2d::Node> m_root;
  // Held: the engine's clean-up of the node may drop the listener first.
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_listener;
  int32_t m_tag = 0;
  eBehavior m_behavior = Execute;
  bool m_isPause = false;
};

// Cycles a value through [min, max] on every tap; the tap callback gets the new value as tag.
class Cycle : public Basic {
public:
  static std::shared_ptr<Cycle> create();

  void onTap(const CallbackInfo& info) override;
  void onSetup() override { m_isReverse = false; }

  void setMaxMin(int32_t max, int32_t min) {
    setMax(max);
    setMin(min);
  }
  void setMax(int32_t max) { m_max = max; }
  void setMin(int32_t min) { m_min = min; }
  void setReverse(bool reverse) { m_isReverse = reverse; }
  void setValue(int32_t value, bool notify);
  int32_t getValue() const { return m_value; }

protected:
  Cycle() = default;

private:
  int32_t m_value = 0;
  int32_t m_min = 0;
  int32_t m_max = 0;
  bool m_isReverse = false;
};

// A touch button that shows its highlight cover when tapped.
class Select : public Basic {
public:
  // Empty when the cover's visibility expression cannot be made.
  static std::shared_ptr<Select> create();

  bool init() override;
  void onTap(const CallbackInfo& info) override;
  void onSetup() override;

  // A name: the first node of that name under the root; empty: the root's "node_select_cover".
  void setCoverName(const std::string& name) { m_coverName = name; }
  // 2 blinks, 1 fades, anything else at once; hides the cover.
  void setSelect(int kind);
  void setVisibleCover(bool visible);
  void setVisibleSelectCover(bool visible);

protected:
  Select() = default;

private:
  void setExpressProccess(Ui::Express::Visible::Type type);

  std::string m_coverName;
  std::shared_ptr<Ui::Express::Visible> m_coverExpress;
  std::shared_ptr<Ui::Express::Visible> m_selectCoverExpress;
  Ui::Express::Visible::Type m_coverType = Ui::Express::Visible::Type_Immediate;
};

}  // namespace Button
}  // namespace Menu
}  // namespace Corvane
