#pragma once

#include <functional>
#include <vector>

#include "tovix2d/base/EventListener.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/Touch.h"

namespace tovix2d {

// Gets each touch on its own. A touch is claimed when onTouchBegan answers true; only then
// do its moves and its end reach this listener. A swallowing listener keeps a claimed touch
// from the listeners after it.
class EventListenerTouchOneByOne : public EventListener {
public:
  static const ListenerID LISTENER_ID;

  static EventListenerTouchOneByOne* create();
  virtual bool init();

  bool checkAvailable() override;

  void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
  bool isSwallowTouches() const { return m_swallowTouches; }
  bool hasClaimed(const Touch* touch) const;
  std::size_t claimedTouchCount() const { return m_claimedTouches.size(); }

  std::function<bool(Touch*, Event*)> onTouchBegan;
  std::function<void(Touch*, Event*)> onTouchMoved;
  std::function<void(Touch*, Event*)> onTouchEnded;
  std::function<void(Touch*, Event*)> onTouchCancelled;
  // A claimed touch ended or was cancelled without this listener getting that end (it was
  // disabled or paused then, or a listener before it swallowed the end).
  std::function<void(Touch*, Event*)> onTouchDropped;

private:
  friend class EventDispatcher;

  void claim(Touch* touch);
  bool unclaim(const Touch* touch);

  std::vector<RefPtr<Touch>> m_claimedTouches;
  bool m_swallowTouches = false;
};

}  // namespace tovix2d
