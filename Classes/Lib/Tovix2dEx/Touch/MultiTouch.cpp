/*
 * Turns the engine's touch events into per-finger records and keeps lists of raw pointers to them,
 * grouped by what happened since the last update. The event handlers add to the lists and run the
 * callbacks at once; the per-frame update then empties the lists, drops the ended records, ages
 * the rest and rebuilds the held list. m_records alone owns the records, so a pointer taken from a
 * list must not be kept past the update that follows the finger's end. create() has to run before
 * instance().
 */
#include "Tovix2dEx/Touch/MultiTouch.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "Base/Exception.h"
#include "tovix2d/base/Director.h"
#include "tovix2d/base/EventDispatcher.h"
#include "tovix2d/base/RefPtr.h"
#include "tovix2d/base/Scheduler.h"

namespace Tovix2dEx {
namespace {

// Records of ended fingers count too until the next update removes them, so quick taps within one
// frame can use up the limit.
constexpr std::size_t kMaxRecords = 30;
constexpr std::size_t kListReserve = 15;
// Updates with a lower number run earlier in the frame, so they still see the lists before
// update() clears them.
constexpr int kUpdatePriority = 10000;
// Ahead of every node-bound listener.
constexpr int kListenerPriority = -10000;

class MultiTouch_Impl final : public MultiTouch {
public:
  ~MultiTouch_Impl() override {
    // The scheduled lambda holds a bare this, so it must be gone before the object is.
    if (m_scheduler) m_scheduler->unscheduleUpdate(this);
  }

  bool init() override {
    if (!EventListenerTouchAllAtOnce::init()) return false;
    m_records.reserve(kMaxRecords);
    m_held.reserve(kListReserve);
    m_began.reserve(kListReserve);
    m_moved.reserve(kListReserve);
    m_ended.reserve(kListReserve);
    onTouchesBegan = [this](const std::vector<tovix2d::Touch*>& touches, tovix2d::Event*) { began(touches); };
    onTouchesMoved = [this](const std::vector<tovix2d::Touch*>& touches, tovix2d::Event*) { moved(touches); };
    onTouchesEnded = [this](const std::vector<tovix2d::Touch*>& touches, tovix2d::Event*) { ended(touches); };
    onTouchesCancelled = onTouchesEnded;
    m_scheduler = tovix2d::Director::getInstance()->getScheduler();
    m_scheduler->schedulePerFrame([this](float dt) { update(dt); }, this, kUpdatePriority, false);
    return true;
  }

  // m_began needs no search: a finger that has just begun is also in m_held, or in m_ended if it
  // was lifted before the next update.
  Touch* findTouch(std::int32_t id) const override {
    if (Touch* t = find(m_held, id)) return t;
    if (Touch* t = find(m_moved, id)) return t;
    return find(m_ended, id);
  }
  Touch* findHeld(std::int32_t id) const override { return find(m_held, id); }
  Touch* findMoved(std::int32_t id) const override { return find(m_moved, id); }
  Touch* findEnded(std::int32_t id) const override { return find(m_ended, id); }
  const TouchList& heldTouches() const override { return m_held; }
  const TouchList& beganTouches() const override { return m_began; }
  const TouchList& movedTouches() const override { return m_moved; }
  const TouchList& endedTouches() const override { return m_ended; }

  TouchList touchesWithin(const tovix2d::Node& node) const override {
    TouchList out;
    for (Touch* t : m_held) {
      if (t->isWithin(node)) out.push_back(t);
    }
    return out;
  }

  void setCallbackBegan(Callback f) override { m_began_cb = std::move(f); }
  void setCallbackMoved(Callback f) override { m_moved_cb = std::move(f); }
  void setCallbackEnded(Callback f) override { m_ended_cb = std::move(f); }

private:
  static Touch* find(const TouchList& list, std::int32_t id) {
    auto it = std::find_if(list.begin(), list.end(), [id](const Touch* t) { return t->id() == id; });
    return it == list.end() ? nullptr : *it;
  }

  // Released records are skipped, so a finger that has ended is matched no more and cannot enter
  // m_ended twice.
  Touch* recordOf(const tovix2d::Touch* touch) const {
    for (const auto& r : m_records) {
      if (r->engineTouch() == touch && !r->isReleased()) return r.get();
    }
    return nullptr;
  }

  void began(const std::vector<tovix2d::Touch*>& touches) {
    // A callback may call destroy() and drop the global reference; keep holds this object, and the
    // function being run, until the handler returns.
    tovix2d::RefPtr<MultiTouch_Impl> keep(this);
    for (tovix2d::Touch* touch : touches) {
      // Fingers beyond the limit get no record, so recordOf() finds nothing for their later moves
      // and ends, and those are ignored.
      if (m_records.size() >= kMaxRecords) break;
      m_records.push_back(std::make_unique<Touch>(*touch));
      m_began.push_back(m_records.back().get());
      m_held.push_back(m_records.back().get());
    }
    if (m_began_cb) m_began_cb(m_held);
  }

  void moved(const std::vector<tovix2d::Touch*>& touches) {
    tovix2d::RefPtr<MultiTouch_Impl> keep(this);
    for (tovix2d::Touch* touch : touches) {
      Touch* record = recordOf(touch);
      // Several moves in one frame leave a single entry; nothing is lost, as the record reads its
      // location from the live engine touch.
      if (record == nullptr || find(m_moved, record->id()) != nullptr) continue;
      m_moved.push_back(record);
    }
    if (m_moved_cb) m_moved_cb(m_moved);
  }

  void ended(const std::vector<tovix2d::Touch*>& touches) {
    tovix2d::RefPtr<MultiTouch_Impl> keep(this);
    for (tovix2d::Touch* touch : touches) {
      Touch* record = recordOf(touch);
      if (record == nullptr) continue;
      m_held.erase(std::remove(m_held.begin(), m_held.end(), record), m_held.end());
      m_ended.push_back(record);
      // Only marks the record; its storage stays until update(), so the callback and readers of
      // m_ended can still use it.
      record->releaseTouch();
    }
    if (m_ended_cb) m_ended_cb(m_ended);
  }

  void update(float dt) {
    // The lists are emptied before the records are erased, or they would be left holding dangling
    // pointers.
    m_began.clear();
    m_moved.clear();
    m_ended.clear();
    m_records.erase(std::remove_if(m_records.begin(), m_records.end(),
                                   [](const std::unique_ptr<Touch>& r) { return r->isReleased(); }),
                    m_records.end());
    m_held.clear();
    for (const auto& r : m_records) {
      r->update(dt);
      m_held.push_back(r.get());
    }
  }

  // Records own their storage, so an address stays valid for the record's whole life.
  std::vector<std::unique_ptr<Touch>> m_records;
  TouchList m_held;
  TouchList m_began;
  TouchList m_moved;
  TouchList m_ended;
  Callback m_began_cb;
  Callback m_moved_cb;
  Callback m_ended_cb;
  tovix2d::RefPtr<tovix2d::Scheduler> m_scheduler;
};

tovix2d::RefPtr<MultiTouch> m_instance;

[[noreturn]] void raiseNoInstance(int line, const char* function) {
  ::Vop::Detail::throwCondition("m_instance == nullptr", std::string(), "MultiTouch", line, function);
}

}  // namespace

MultiTouch& MultiTouch::create() {
  if (m_instance) return *m_instance;
  tovix2d::RefPtr<MultiTouch> made = tovix2d::makeRef<MultiTouch_Impl>();
  if (!made) raiseNoInstance(218, "create");
  tovix2d::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(made.get(),
                                                                                             kListenerPriority);
  m_instance = made;
  return *m_instance;
}

MultiTouch& MultiTouch::instance() {
  if (!m_instance) raiseNoInstance(236, "instance");
  return *m_instance;
}

void MultiTouch::destroy() {
  if (!m_instance) return;
  tovix2d::RefPtr<MultiTouch> gone = std::move(m_instance);
  m_instance = nullptr;
  if (tovix2d::Director* director = tovix2d::Director::getInstanceOrNull()) {
    director->getEventDispatcher()->removeEventListener(gone.get());
  }
}

}  // namespace Tovix2dEx
