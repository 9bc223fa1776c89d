#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/2d/Node.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/Touch.h"

namespace Corvane {
namespace Menu {
namespace Panel {

struct CallbackInfo {
  int32_t tag = 0;
};

// A touch area over a node: tap, repeat and cancel reports, without press animation or
// sound. List rows hold one to make a whole row touchable.
class Basic {
public:
  using Callback = std::function<void(const CallbackInfo&)>;
  using CheckCallback = std::function<bool(tovix2d::Touch&)>;
  using TouchCallback = std::function<void(tovix2d::Touch&, const CallbackInfo&)>;

  static std::shared_ptr<Basic> create();
  virtual ~Basic();

  bool init() { return true; }
  void setup(tovix2d::Node* node, int32_t tag);

  virtual void onTap(const CallbackInfo& info) { call(m_callbackTap, info); }
  virtual void onTapTouchInfo(tovix2d::Touch& touch, const CallbackInfo& info) {
    if (m_callbackTapTouchInfo) m_callbackTapTouchInfo(touch, info);
  }
  virtual void onRepeat(const CallbackInfo& info) { call(m_callbackRepeat, info); }
  virtual void onCanceled(const CallbackInfo& info) { call(m_callbackCanceled, info); }
  virtual void onSetup() {}

  void setCallbackTap(Callback f) { m_callbackTap = std::move(f); }
  void setCallbackRepeat(Callback f) { m_callbackRepeat = std::move(f); }
  void setCallbackCanceled(Callback f) { m_callbackCanceled = std::move(f); }
  void setCallbackCheckExtend(CheckCallback f) { m_callbackCheckExtend = std::move(f); }
  void setCallbackTapTouchInfo(TouchCallback f) { m_callbackTapTouchInfo = std::move(f); }

  void callOnTap() { onTap(CallbackInfo{m_tag}); }
  void callOnRepeat() { onRepeat(CallbackInfo{m_tag}); }
  void callOnCanceled() { onCanceled(CallbackInfo{m_tag}); }

  // Each owner switches its own bits of the pause mask; keepLook leaves the drawing alone.
  void setEnable(bool enable, bool keepLook, int pauseMask);
  void expressEnable(bool enable);
  void setVisible(bool visible);
  void setForceCancelled();
  void removeFromEventListener();

  tovix2d::Node* getRoot() const { return m_root.get(); }
  int32_t getTag() const { return m_tag; }

protected:
  Basic() = default;

private:
  static void call(const Callback& f, const CallbackInfo& info) {
    if (f) f(info);
  }

  tovix2d::RefPtr<tovix2d::Node> m_root;
  // Held: the engine's clean-up of the node may drop the listener first.
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_listener;
  int32_t m_tag = 0;
  Callback m_callbackTap;
  Callback m_callbackRepeat;
  Callback m_callbackCanceled;
  CheckCallback m_callbackCheckExtend;
  TouchCallback m_callbackTapTouchInfo;
};

}  // namespace Panel
}  // namespace Menu
}  // namespace Corvane
