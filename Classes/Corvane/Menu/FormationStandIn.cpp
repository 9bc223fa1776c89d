/*
 * Builds the monster list and the formation window as nodes on a blank scene that keep the data
 * given to them, record calls in a log and answer drops from a queue. An owner obtains a node
 * through MonsterList::create or Window::create and uses it through the base class. A test reaches
 * the same node's log through log(), fills in answers before the owner acts and reads the records
 * afterwards. Calls that change plates are noted in the log alone, so the stored rows stay as they
 * were at creation.
 */
#include "Corvane/Menu/FormationStandIn.h"

#include <utility>

#include "GameData/MonsterInfo.h"
#include "GameData/SynGameParty.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace {

class MonsterListStandIn final : public MonsterList {
public:
  // Keeps the pointers and not the records, so each MONSTER_INFO must outlive the list.
  // fullMonsterList returns them in the order given here.
  explicit MonsterListStandIn(std::vector<const MONSTER_INFO*> monsters) : m_monsters(std::move(monsters)) {}

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_blank.ccreator"; }

  void setVisiblePartyStandbyIcon(bool) override {}
  void updateHibernateIcon() override { ++m_log.hibernateUpdates; }
  void setSearchButtonCallback(std::function<void(const Result&)>) override {}
  void setSearchCondition(const Result& first, const Result& second, bool) override {
    m_log.conditions.emplace_back(first, second);
  }
  // Drops the selection as well as counting the call, so selectedMonsterPlate returns null until a
  // test sets the log's selected again.
  void clearSelection() override {
    ++m_log.clearSelections;
    m_log.selected = nullptr;
  }
  MonsterPlate* selectedMonsterPlate() override { return m_log.selected; }
  void setDraggingMonsterPlate(MonsterPlate*) override {}
  // Only the incoming infos are noted. The kept monsters do not change, so fullMonsterList gives
  // the same answer after an exchange or a removal.
  void exchangeByDragAndDrop(MonsterPlate&, const std::vector<MonsterPlateInfo>& incoming) override {
    m_log.exchanged.push_back(incoming);
  }
  void removeMonster(MonsterPlate&) override { ++m_log.removed; }
  // Queries and real drops take from the same queue. An owner that asks first and then drops uses
  // up two answers and leaves true, false in dropQueries. With the queue empty the result is "not
  // on the list".
  DropResult dropMonsterPlate(MonsterPlate&, const tovix2d::Vec2&, std::optional<int32_t>, bool queryOnly) override {
    m_log.dropQueries.push_back(queryOnly);
    if (m_log.drops.empty()) return std::nullopt;
    // The answer may own its info through a unique_ptr, so it is moved out before erase destroys
    // the front element.
    DropResult answer = std::move(m_log.drops.front());
    m_log.drops.erase(m_log.drops.begin());
    return answer;
  }
  void setDroppedOutsideCallback(DroppedOutsideCallback) override {}
  void setPlateDoubleTouchCallback(PlateCallback) override {}
  void enablePause(bool paused) override { m_log.paused = paused; }
  std::vector<const MONSTER_INFO*> fullMonsterList() const override { return m_monsters; }

  FormationStandIn::ListLog m_log;

private:
  std::vector<const MONSTER_INFO*> m_monsters;
};

class WindowStandIn final : public Formation::Window {
public:
  WindowStandIn(std::vector<MonsterPlateInfo> party, std::vector<MonsterPlateInfo> standby)
      : m_party(std::move(party)), m_standby(std::move(standby)) {}

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_blank.ccreator"; }

  std::vector<MonsterPlateInfo> party() const override { return m_party; }
  std::vector<MonsterPlateInfo> standby() const override { return m_standby; }
  void clearSelect() override {
    ++m_log.clearSelects;
    m_log.selected.reset();
  }
  std::optional<MonsterPlateInfo> selectedMonsterPlateInfo() const override { return m_log.selected; }
  void setDoubleTouchCallback(PlateCallback f) override { m_log.doubleTouch = std::move(f); }
  std::pair<MonsterPlate*, int> getDraggingPlate() const override { return {nullptr, 0}; }
  void setDropOutsideCallback(DropOutsideCallback) override {}
  // Makes isChanged true without touching m_party or m_standby, so party(), standby() and
  // writeBack still work with the rows from creation. removePlate does the same.
  void replacePlateInfo(MonsterPlate&, const MonsterPlateInfo& info) override {
    m_log.replaced.push_back(info);
    m_log.changed = true;
  }
  void removePlate(MonsterPlate&) override {
    ++m_log.removed;
    m_log.changed = true;
  }
  void setExternalDragPlate(MonsterPlate*) override {}
  std::optional<std::optional<std::vector<MonsterPlateInfo>>> dropExternalPlate(MonsterPlate&,
                                                                               const tovix2d::Vec2&) override {
    // An empty queue gives the outer "no value". A queued answer can also be a value without a
    // list, so the two levels of optional must be kept apart.
    if (m_log.drops.empty()) return std::nullopt;
    auto answer = std::move(m_log.drops.front());
    m_log.drops.erase(m_log.drops.begin());
    return answer;
  }
  bool isCustomMonsterPushedOut() override { return m_log.customPushedOut; }
  void showDecideButton(bool on) override { m_log.decideShown = on; }
  void setDecideCallback(DecideCallback f) override { m_decide = std::move(f); }
  bool isChanged() const override { return m_log.changed; }
  // Clears both rows, then adds the party, then the standby row, in order.
  void writeBack() override {
    SynGame_ClearParty();
    SynGame_ClearStandby();
    for (const MonsterPlateInfo& info : m_party) {
      // An info without a field record is skipped and leaves no gap: a row of uid 3, no record,
      // uid 7 adds 3 and then 7.
      if (info.field != nullptr) SynGame_AddParty(info.field->uid);
    }
    for (const MonsterPlateInfo& info : m_standby) {
      if (info.field != nullptr) SynGame_AddStandby(info.field->uid);
    }
  }
  void lockTouch(bool lock) override { m_log.locked = lock; }

  // Passes the window itself to the callback and does nothing if none is set. Whether the button
  // is shown or touches are locked is not consulted.
  void decide() {
    if (m_decide) m_decide(*this);
  }

  FormationStandIn::WindowLog m_log;

private:
  std::vector<MonsterPlateInfo> m_party;
  std::vector<MonsterPlateInfo> m_standby;
  DecideCallback m_decide;
};

}  // namespace

tovix2d::RefPtr<MonsterList> MonsterList::create(std::vector<const MONSTER_INFO*> monsters) {
  return Tovix2dEx::createNode<MonsterListStandIn, MonsterList>(std::move(monsters));
}

namespace Formation {

// Both flags are ignored, so a standby row passed in is kept and written back even when
// withStandby is false.
tovix2d::RefPtr<Window> Window::create(std::vector<MonsterPlateInfo> party, std::vector<MonsterPlateInfo> standby,
                                       bool /*withStandby*/, bool /*showAssignMark*/) {
  return Tovix2dEx::createNode<WindowStandIn, Window>(std::move(party), std::move(standby));
}

}  // namespace Formation

namespace FormationStandIn {

// The cast to a reference throws std::bad_cast for a list of another class. The returned log is a
// member of the node, so the reference must not be used after the node is gone.
ListLog& log(MonsterList& list) { return dynamic_cast<MonsterListStandIn&>(list).m_log; }
WindowLog& log(Formation::Window& window) { return dynamic_cast<WindowStandIn&>(window).m_log; }
void decide(Formation::Window& window) { dynamic_cast<WindowStandIn&>(window).decide(); }

}  // namespace FormationStandIn

}  // namespace Menu
}  // namespace Corvane
