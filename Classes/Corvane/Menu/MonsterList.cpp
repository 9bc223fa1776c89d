/*
 * Shows kept monsters on a fixed grid of plates, page by page, with search, sort, selection and
 * drag and drop. Edits go to two lists of record pointers, the full one and the one shown, and
 * updateMonsterPlate then binds the plates to the current page; the plates themselves are made
 * once, at initialization. A search rebuilds the shown list from the full one, so a lasting change
 * has to reach both. Touches on plates come in through connect, which updates the selection and
 * passes them to the owner's callbacks.
 */
#include "Corvane/Menu/MonsterList.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/MonsterListLibrary/Sort.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterSearchCondition/Match.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "GameData/SynGameParty.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace {

constexpr const char* kSource = "Classes/Corvane/Menu/MonsterList";
constexpr int kAllBits = ~0;
using Info = const MONSTER_INFO*;

// 16 characters hold the longest 32-bit value, -2147483648, with its terminator.
std::string number(int value) {
  char text[16];
  std::snprintf(text, sizeof(text), "%d", value);
  return text;
}

class MonsterListImpl final : public MonsterList {
  using Listener = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>;

public:
  MonsterListImpl(InitializationParameter parameter, std::vector<Info> monsters, PlateSetupCallback setup)
      : m_parameter(std::move(parameter)), m_full(std::move(monsters)), m_shown(m_full), m_setup(std::move(setup)) {
    // The first monster starts out selected; an empty list has no selection.
    if (!m_full.empty()) m_selected = 0;
  }

  // The listeners' callbacks reach this list: they go with it.
  ~MonsterListImpl() override {
    for (Listener& l : m_pager) {
      if (l != nullptr) l->removeFromEventDispatcher();
    }
    for (Listener* l : {&m_search_listener, &m_sort_listener, &m_gender_listener}) {
      if (*l != nullptr) (*l)->removeFromEventDispatcher();
    }
  }

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    setNoMonsterText(Ui::Utils::message(4, 12, 37));
    tovix2d::Node& container = Tovix2dEx::child(nodeTree(), "node_monster_plate");
    // The scene decides the size of the grid. The column digit comes first in the names, so
    // columns are counted along 00, 10, 20 and rows along 00, 01, 02, up to the first name that is
    // missing.
    m_columns = 0;
    while (Tovix2dEx::findChild(container, "node_monster_plate" + number(m_columns) + "0") != nullptr) ++m_columns;
    m_rows = 0;
    while (Tovix2dEx::findChild(container, "node_monster_plate0" + number(m_rows)) != nullptr) ++m_rows;
    // Both arrays are stored row by row: the cell at column x and row y has index x + columns * y.
    m_cells.assign(static_cast<size_t>(m_columns * m_rows), nullptr);
    m_plates.assign(m_cells.size(), nullptr);
    for (int y = 0; y < m_rows; ++y) {
      for (int x = 0; x < m_columns; ++x) {
        m_cells[static_cast<size_t>(x + m_columns * y)] =
            Tovix2dEx::findChild(container, "node_monster_plate" + number(x) + number(y));
      }
    }

    if (tovix2d::Node* search = searchButton()) {
      applySearchCondition(false);
      Tovix2dEx::child<tovix2d::Label>(*search, "lab_sort_type02").setString(Ui::Utils::message(4, 18, 0));
      m_search_listener = Listener(Button::Utility::createAndAddEventListener(
          Tovix2dEx::child(*search, "spr_btn_sort01"), [this](tovix2d::Node&) {
            Se::playDecide();
            if (m_search_cb) {
              // The function is copied before the call, here and in the other handlers, so that a
              // callback which sets a new one does not destroy the function that is running.
              const auto call = m_search_cb;
              call(m_condition[0]);
            }
          }));
    }
    if (tovix2d::Node* sort = sortButton()) {
      // Forced, because the order is already the default and the call would otherwise return
      // before writing the label and sorting.
      setSortOrder(m_order, true);
      m_sort_listener = Listener(
          Button::Utility::createAndAddEventListener(*sort, [this](tovix2d::Node&) { sortTapped(); }));
      if (auto* l = Tovix2dEx::findChild(*sort, "lab_sort_type02")) l->setVisible(false);
      if (auto* l = Tovix2dEx::findChild(*sort, "lab_sort_type03")) l->setVisible(false);
    }
    // The orders the sort button steps through until setSortOrderList replaces them.
    m_cycle.insert(m_cycle.end(), {0, 1, 2});
    updatePageCountLabel();
    // Forced for the same reason: page 0 is already set, but its label is not written yet.
    setPage(0, true);

    tovix2d::Node& pager = Tovix2dEx::child(nodeTree(), "node_pager");
    m_pager[kPrev] = pagerListener(&Tovix2dEx::child(pager, "node_pager_l01"), kPrev);
    m_pager[kNext] = pagerListener(&Tovix2dEx::child(pager, "node_pager_r01"), kNext);
    // The buttons for the first and last page are optional; without a node the listener stays null
    // and is skipped later.
    m_pager[kFirst] = pagerListener(Tovix2dEx::findChild(pager, "node_pager_l02"), kFirst);
    m_pager[kLast] = pagerListener(Tovix2dEx::findChild(pager, "node_pager_r02"), kLast);
    updatePagerButtons();

    for (int y = 0; y < m_rows; ++y) {
      for (int x = 0; x < m_columns; ++x) {
        const int index = x + m_columns * y;
        tovix2d::Node& cell = monsterPlateParent(x, y, "initializeCallback");
        const bool within = index < static_cast<int>(m_shown.size());
        // Cells past the end of the list get a plate too, hidden, so that it can be bound when the
        // list grows.
        const MonsterPlateInfo info(within ? m_shown[static_cast<size_t>(index)] : nullptr, nullptr);
        tovix2d::RefPtr<MonsterPlate> plate = MonsterPlate::create(info, m_setup);
        plate->setName("monster_plate");
        plate->setVisible(within);
        plate->setVisibleSizeIcon(true);
        plate->setVisibleEffect(m_selected && *m_selected == index);
        connect(*plate);
        cell.addChild(plate.get());
        if (dynamic_cast<tovix2d::Scene*>(&cell) == nullptr) Tovix2dEx::adjustPosition(*plate);
        plate->updateLockIcon();
        // A plain pointer is enough, since the cell holds the plate as its child.
        m_plates[static_cast<size_t>(index)] = plate.get();
      }
    }

    if (tovix2d::Node* gender = findChild("node_btn_gender_display")) {
      m_gender_listener = Listener(
          Button::Utility::createAndAddEventListener(*gender, [this](tovix2d::Node&) { genderTapped(); }));
      showGenderIcons(*gender);
    }
    showSelection(true);
    updateEmptyLabel();
  }

  // Carries out the refresh that addMonster put off, then highlights the plates under a monster
  // dragged in from elsewhere. The selected plate is left out so that it keeps its own effect.
  // Without a touch position the other highlights go out.
  void updateCallback(float) override {
    if (m_refresh_pending) {
      updateMonsterPlate();
      updatePageCountLabel();
    }
    if (m_dragging == nullptr) return;
    const std::optional<tovix2d::Vec2> at = m_dragging->touchMovedPosition();
    MonsterPlate* selected = selectedMonsterPlate();
    forEachMonsterPlate([&](MonsterPlate& p, int, int) {
      if (&p == selected) return false;
      p.setVisibleEffect(at.has_value() && Tovix2dEx::isContains(p.touchNode(), *at));
      return false;
    });
  }

  // --- lists, conditions, sort ---

  void setMonsterList(std::vector<Info> monsters) override {
    // The present search conditions and sort order are applied to the new list, and the first page
    // is shown.
    m_full = std::move(monsters);
    applySearchCondition(true);
  }

  void setFarmText(const std::string& text) override {
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "lab_farm").setString(text);
  }

  void setConfig(const Config& c) override {
    eachPlate([&](MonsterPlate& p) {
      p.setVisibleGenderIcon(c.visibleGenderIcon);
      p.setVisiblePartyStandbyIcon(c.visiblePartyStandbyIcon);
      p.enableDrag(c.enableDrag);
      p.enableTapAnimation(c.enableTapAnimation);
      p.setButtonMode(c.buttonMode);
    });
  }
  void setVisibleGenderIcon(bool show) override {
    eachPlate([&](MonsterPlate& p) { p.setVisibleGenderIcon(show); });
  }
  void setVisiblePartyStandbyIcon(bool show) override {
    eachPlate([&](MonsterPlate& p) { p.setVisiblePartyStandbyIcon(show); });
  }
  void updateHibernateIcon() override {
    eachPlate([](MonsterPlate& p) { p.updateHibernateIcon(true); });
  }
  void enableDrag(bool on) override {
    eachPlate([&](MonsterPlate& p) { p.enableDrag(on); });
  }
  void setButtonMode(bool on) override {
    eachPlate([&](MonsterPlate& p) { p.setButtonMode(on); });
  }
  void enablePause(bool paused) override {
    eachPlate([&](MonsterPlate& p) { p.enablePause(paused); });
    if (m_search_listener != nullptr) m_search_listener->setDisable(paused, kAllBits);
    if (m_sort_listener != nullptr) m_sort_listener->setDisable(paused, kAllBits);
  }

  void setPageChangedCallback(std::function<void()> f) override { m_page_cb = std::move(f); }
  void setSearchButtonCallback(std::function<void(const Result&)> f) override { m_search_cb = std::move(f); }

  void setSearchCondition(const Result& condition, bool resetPage) override {
    m_condition[0] = condition;
    // A second condition left from an earlier search would go on filtering, so it is reset.
    m_condition[1] = Result{};
    applySearchCondition(resetPage);
  }
  void setSearchCondition(const Result& first, const Result& second, bool resetPage) override {
    m_condition[0] = first;
    m_condition[1] = second;
    applySearchCondition(resetPage);
  }

  void setVisibleSearchButton(bool show) override {
    if (tovix2d::Node* n = searchButton()) n->setVisible(show);
  }
  void setVisibleSortButton(bool show) override {
    if (tovix2d::Node* n = sortButton()) n->setVisible(show);
  }

  void setSortOrderList(const std::vector<int32_t>& orders) override {
    // Checked before anything is changed, since front() of an empty vector is undefined.
    if (orders.empty()) throw std::out_of_range("setSortOrderList: no sort order");
    m_cycle = orders;
    setSortOrder(m_cycle.front(), false);
    updateMonsterPlate();
  }

  // --- selection ---

  void clearSelection() override {
    // The effect goes off first: once m_selected is reset, the plate can no longer be found.
    if (MonsterPlate* p = selectedMonsterPlate()) p->setVisibleEffect(false);
    m_selected.reset();
  }

  MonsterPlate* selectedMonsterPlate() override {
    // A grid without cells would make plateAt divide by zero.
    if (!m_selected || m_columns == 0 || m_rows == 0) return nullptr;
    return plateAt(*m_selected);
  }

  bool isTouchingSelectedMonsterPlate() override {
    MonsterPlate* p = selectedMonsterPlate();
    return p != nullptr && p->isTouching();
  }

  void showSelection(bool show) override {
    if (MonsterPlate* p = selectedMonsterPlate()) p->setVisibleEffect(show);
  }

  void setNoMonsterText(const std::string& text) override {
    if (tovix2d::Label* l = emptyLabel()) l->setString(text);
  }

  // --- drag and drop ---

  void setDraggingMonsterPlate(MonsterPlate* plate) override { m_dragging = plate; }

  // Leaves a hole where the monster was, so the others keep their cells; removeMonsterAndSort puts
  // the rest in order again instead.
  void removeMonster(MonsterPlate& plate) override {
    takeOut(plate.monsterPlateInfo().field);
    clearSelection();
    updateMonsterPlate();
    updatePageCountLabel();
  }

  void removeMonsterAndSort(MonsterPlate& plate) override {
    takeOut(plate.monsterPlateInfo().field);
    clearSelection();
    m_sorter.sortByOrder(m_order, m_shown);
    updateMonsterPlate();
    updatePageCountLabel();
  }

  // Takes the first hole or goes to the end, whether or not the monster meets the search
  // conditions; the next search decides that. The plates are refreshed in the next updateCallback,
  // so several additions in one frame cost one refresh.
  void addMonster(const MonsterPlateInfo& info) override {
    if (m_shown.empty() || !fillFirstHole(info.field)) append(info.field);
    clearSelection();
    m_refresh_pending = true;
  }

  // The first incoming monster takes the place of the one that left, the rest fill holes or go to
  // the end. With A, B, C shown and B exchanged for X and Y, the list becomes A, X, C, Y. An empty
  // vector throws before anything is changed.
  void exchangeByDragAndDrop(MonsterPlate& plate, const std::vector<MonsterPlateInfo>& incoming) override {
    if (incoming.empty()) throw std::out_of_range("exchangeByDragAndDrop: no incoming monster");
    Info old = plate.monsterPlateInfo().field;
    Info first = incoming.front().field;
    replaceFirst(m_full, old, first);
    const bool inShown = replaceFirst(m_shown, old, first);
    for (size_t i = inShown ? 1 : 0; i < incoming.size(); ++i) {
      if (m_shown.empty() || !fillFirstHole(incoming[i].field)) append(incoming[i].field);
    }
    clearSelection();
    updateMonsterPlate();
    updatePageCountLabel();
    eachPlate([&](MonsterPlate& p) {
      Info m = p.monsterPlateInfo().field;
      if (m == nullptr) return;
      // The effect marks newcomers that landed on the current page.
      if (std::any_of(incoming.begin(), incoming.end(), [&](const MonsterPlateInfo& i) { return i.field == m; }))
        p.playIconEffect();
    });
  }

  // Tries the plate under the point first, then a free place. The result has three forms: no value
  // when nothing was hit, or a query hit no plate; a null pointer when a plate was hit but the
  // exchange refused; otherwise the info of what comes back, which is blank when the monster took
  // a free place. Without a room value plates are not tried. A query leaves both lists unchanged
  // but still clears the selection.
  DropResult dropMonsterPlate(MonsterPlate& dragged, const tovix2d::Vec2& point, std::optional<int32_t> room,
                              bool queryOnly) override {
    clearSelection();
    enum class Status { NotHit, Hit, Unknown } status = Status::NotHit;
    DropResult held;
    if (room) {
      forEachMonsterPlate([&](MonsterPlate& p, int column, int row) {
        // A hidden plate may still hold the info of an earlier monster, so visibility is tested
        // before the plate counts as hit.
        if (!p.isVisible() || !Tovix2dEx::isContains(p.touchNode(), point)) return false;
        if (isUnknownIcon(p.monsterPlateInfo().field)) {
          status = Status::Unknown;
          held = std::make_unique<MonsterPlateInfo>(p.monsterPlateInfo());
        } else if (queryOnly) {
          status = Status::Hit;
          held = std::make_unique<MonsterPlateInfo>(p.monsterPlateInfo());
        } else if (p.monsterPlateInfo().slotSize() <= dragged.monsterPlateInfo().slotSize() + *room) {
          held = exchangeOnPlate(p, dragged, column, row);
          status = Status::Hit;
        } else {
          status = Status::Hit;
          held = std::unique_ptr<MonsterPlateInfo>();
        }
        return true;
      });
    }
    if (status == Status::Unknown) return held;
    // A query ends here, before a free place could be taken.
    if (queryOnly) return status == Status::Hit ? std::move(held) : DropResult();
    if (status == Status::NotHit) {
      if (!placeDropped(dragged, point)) return DropResult();
      held = std::make_unique<MonsterPlateInfo>(nullptr, nullptr);
    }
    // The plate is found by its monster, so after a refusal, when the dragged monster was not put
    // on a plate, there is normally nothing to play on.
    playIconEffectOf(dragged);
    return held;
  }

  // Works like dropMonsterPlate but has no query and tests only the sign of room. It also protects
  // the party: the exchange is refused when a party monster would be swapped for one outside it
  // and the party has at most partyLimit + 1 members. With a limit of 1, a party of 2 is refused
  // and one of 3 is not.
  DropResult dropMonsterPlateWirelessSwap(MonsterPlate& dragged, const tovix2d::Vec2& point,
                                          std::optional<int32_t> room, unsigned partyLimit) override {
    clearSelection();
    bool hit = false;
    DropResult held;
    if (room) {
      forEachMonsterPlate([&](MonsterPlate& p, int column, int row) {
        if (!p.isVisible() || !Tovix2dEx::isContains(p.touchNode(), point)) return false;
        const std::vector<unsigned> party = SynGame_GetPartyMonsterUidArray();
        auto inParty = [&](unsigned uid) { return std::find(party.begin(), party.end(), uid) != party.end(); };
        if (!inParty(dragged.uid()) && inParty(p.uid()) && party.size() <= partyLimit + 1) {
          // The flag tells this refusal from one for lack of room, which returns the same null
          // pointer. It stays set until clearSwapRefused.
          m_swap_refused = true;
          held = std::unique_ptr<MonsterPlateInfo>();
        } else if (*room >= 0) {
          held = exchangeOnPlate(p, dragged, column, row);
        } else {
          held = std::unique_ptr<MonsterPlateInfo>();
        }
        hit = true;
        return true;
      });
    }
    if (!hit) {
      if (!placeDropped(dragged, point)) return DropResult();
      held = std::make_unique<MonsterPlateInfo>(nullptr, nullptr);
    }
    playIconEffectOf(dragged);
    return held;
  }

  bool isSwapRefused() const override { return m_swap_refused; }
  void clearSwapRefused() override { m_swap_refused = false; }

  // --- callbacks and visits ---

  void setDroppedOutsideCallback(DroppedOutsideCallback f) override { m_outside_cb = std::move(f); }
  void setPlateDoubleTouchCallback(PlateCallback f) override { m_double_cb = std::move(f); }
  void setPlateLongPressCallback(PlateCallback f) override { m_long_press_cb = std::move(f); }
  void setPlateSelectCallback(PlateCallback f) override { m_select_cb = std::move(f); }
  void setPlateDragCallback(PlateCallback f) override { m_drag_cb = std::move(f); }
  void setPlateReleaseCallback(PlateCallback f) override { m_release_cb = std::move(f); }
  void setPlateButtonCallback(PlateCallback f) override { m_button_cb = std::move(f); }
  void setSortChangedCallback(std::function<void()> f) override { m_sort_cb = std::move(f); }
  void setGenderTypeCallback(std::function<void(eGenderType)> f) override { m_gender_cb = std::move(f); }

  // Goes row by row over the plates of the current page, hidden ones included, and stops as soon
  // as f returns true.
  void forEachMonsterPlate(const std::function<bool(MonsterPlate&, int, int)>& f) override {
    for (int y = 0; y < m_rows; ++y) {
      for (int x = 0; x < m_columns; ++x) {
        MonsterPlate* p = m_plates[static_cast<size_t>(x + m_columns * y)];
        if (p != nullptr && f(*p, x, y)) return;
      }
    }
  }

  void setVisibleGenderButton(bool show) override {
    if (tovix2d::Node* n = findChild("node_btn_gender_display")) n->setVisible(show);
  }
  eGenderType getGenderType() const override { return m_gender; }
  // The copy can hold null entries, the holes left by removed monsters.
  std::vector<Info> getMonsterList() const override { return m_shown; }

  int32_t page() const override { return m_page; }
  // Rounds up: 21 monsters on pages of 20 give (21 + 19) / 20 = 2. Holes count as places. An empty
  // list gives 0, which lastPage turns into page 0.
  int32_t pageCount() const override {
    const int per = platesPerPage();
    if (per == 0 || m_shown.empty()) return 0;
    return static_cast<int32_t>((m_shown.size() + static_cast<size_t>(per) - 1) / static_cast<size_t>(per));
  }
  int32_t sortOrder() const override { return m_order; }
  std::optional<int32_t> selectedIndex() const override { return m_selected; }
  std::vector<Info> fullMonsterList() const override { return m_full; }

private:
  enum Pager { kPrev, kNext, kFirst, kLast, kPagerCount };

  int platesPerPage() const { return m_columns * m_rows; }
  int lastPage() const { return std::max(pageCount(), 1) - 1; }

  tovix2d::Node* searchButton() { return findChild("node_btn_sort01"); }
  tovix2d::Node* sortButton() { return findChild("node_btn_sort02"); }
  tovix2d::Label* emptyLabel() {
    // Looked up once and kept; a scene without the label is asked again on later calls.
    if (m_empty_label == nullptr) m_empty_label = findChild<tovix2d::Label>("lab_no_monster");
    return m_empty_label;
  }

  // Throws for a position outside the grid and for a cell whose node the scene lacks; function
  // names the caller in the error.
  tovix2d::Node& monsterPlateParent(int x, int y, const char* function) {
    tovix2d::Node* cell = (x >= 0 && y >= 0 && x < m_columns && y < m_rows)
                              ? m_cells[static_cast<size_t>(x + m_columns * y)]
                              : nullptr;
    return ::refOfThrow(cell, "monsterPlateParent(x, y)", kSource, 0, function);
  }

  // Reduces an index of the whole list to a cell of the page. On a grid of 5 by 4, index 23 gives
  // column 3 and row (23 / 5) % 4 = 0. The page is lost on the way, so the result is right only
  // for an index on the current page.
  MonsterPlate* plateAt(int index) {
    const int x = index % m_columns;
    const int y = (index / m_columns) % m_rows;
    return Tovix2dEx::findChild<MonsterPlate>(monsterPlateParent(x, y, "monsterPlate"), "monster_plate");
  }

  // The way back from a cell to the list: column 3, row 0 on page 1 of a grid of 5 by 4 is 3 + 5 *
  // (0 + 1 * 4) = 23.
  int indexOf(int column, int row) const { return column + m_columns * (row + m_page * m_rows); }

  void eachPlate(const std::function<void(MonsterPlate&)>& f) {
    forEachMonsterPlate([&](MonsterPlate& p, int, int) {
      f(p);
      return false;
    });
  }

  // Ties a plate's touch events to the list. A plate belongs to a cell, not to a monster, so its
  // index is worked out at the event, and events of hidden plates, which stand for empty cells,
  // are mostly dropped.
  void connect(MonsterPlate& plate) {
    plate.setSelectCallback([this](MonsterPlate& p) {
      if (!p.isVisible()) return;
      // The old plate is found through m_selected, so its effect has to go off before the new
      // index is stored. The cell is then raised above its neighbours until the release handler
      // lowers it.
      if (MonsterPlate* old = selectedMonsterPlate()) old->setVisibleEffect(false);
      m_selected = indexAtPlate(p);
      p.setVisibleEffect(true);
      ::refOfThrow(p.getParent(), "plate.getParent()", kSource, 0, "operator()").setLocalZOrder(1);
      if (m_select_cb) {
        const auto call = m_select_cb;
        call(p);
      }
    });
    plate.setDragCallback([this](MonsterPlate& p) {
      if (!p.isVisible() || !m_drag_cb) return;
      const auto call = m_drag_cb;
      call(p);
    });
    plate.setReleaseCallback([this](MonsterPlate& p, const tovix2d::Vec2& at) {
      ::refOfThrow(p.getParent(), "plate.getParent()", kSource, 0, "operator()").setLocalZOrder(0);
      // Outside the frame the monster is offered to the owner first. The drop may empty this very
      // plate, which is why visibility is tested again after it: a plate hidden by the drop gives
      // no release callback.
      if (m_outside_cb && !Tovix2dEx::isContains(Tovix2dEx::child(nodeTree(), "spr_win_flame"), at)) {
        const auto call = m_outside_cb;
        call(*this, p, at);
      }
      if (p.isVisible() && m_release_cb) {
        const auto call = m_release_cb;
        call(p);
      }
    });
    plate.setDoubleTouchCallback([this](MonsterPlate& p) {
      if (!p.isVisible() || !m_double_cb) return;
      const auto call = m_double_cb;
      call(p);
    });
    plate.setLongPressCallback([this](MonsterPlate& p) {
      if (!p.isVisible() || !m_long_press_cb) return;
      const auto call = m_long_press_cb;
      call(p);
    });
    plate.setButtonCallback([this](MonsterPlate& p) {
      if (!p.isVisible()) return;
      // The selection moves before the callback runs, so that the callback already sees the tapped
      // monster as selected.
      if (m_button_cb) m_selected = indexAtPlate(p);
      if (m_button_cb) {
        const auto call = m_button_cb;
        call(p);
      }
    });
  }

  int indexAtPlate(MonsterPlate& plate) {
    // Also the answer for a plate that is not in the grid.
    int found = 0;
    forEachMonsterPlate([&](MonsterPlate& p, int x, int y) {
      if (&p != &plate) return false;
      found = indexOf(x, y);
      return true;
    });
    return found;
  }

  // Rebuilds the shown list from the full one, which also removes the holes, and sorts it. An
  // existing selection moves to the first match, or goes when there is none; a cleared selection
  // stays cleared.
  void applySearchCondition(bool resetPage) {
    m_shown.clear();
    for (Info m : m_full) {
      if (m == nullptr) continue;
      if (!MonsterSearchCondition::isPassKeptMonster(m_condition, *m)) continue;
      m_shown.push_back(m);
    }
    m_sorter.sortByOrder(m_order, m_shown);
    if (m_selected) {
      // Takes the effect off the old plate before index 0 is chosen.
      clearSelection();
      if (!m_shown.empty()) m_selected = 0;
    }
    if (resetPage) {
      setPage(0, false);
      updatePageCountLabel();
      updateMonsterPlate();
    }
    if (tovix2d::Node* search = searchButton()) {
      setSearchConditionText(Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*search, "node_sort"), "lab_sort_type01"),
                             *search, m_condition[0], m_condition[1]);
    }
  }

  // Writes the button's label and sorts the shown list; the plates are left to the caller, who has
  // to refresh them. Returns false, without sorting, when the order is already set and force is
  // off.
  bool setSortOrder(int32_t order, bool force) {
    if (order == m_order && !force) return false;
    m_order = order;
    if (tovix2d::Node* sort = sortButton()) {
      auto& label = Tovix2dEx::child<tovix2d::Label>(*sort, "lab_sort_type01");
      label.setString(m_sorter.getLabelText(order));
      // The name fills the button's box, centred in it (and shrunk when the scene says so).
      if (label.getParent() != nullptr) {
        const tovix2d::Size box = label.getParent()->getContentSize();
        label.setDimensions(box.width, box.height);
      }
    }
    m_sorter.sortByOrder(m_order, m_shown);
    return true;
  }

  void sortTapped() {
    Se::playDecide();
    setPage(0, false);
    if (m_cycle.empty()) return;
    // With the orders 0, 1, 2 the position goes 1, 2 and back to 0.
    m_cycle_position = (m_cycle_position + 1) % static_cast<int>(m_cycle.size());
    if (!setSortOrder(m_cycle[static_cast<size_t>(m_cycle_position)], false)) return;
    updateMonsterPlate();
    if (m_sort_cb) {
      const auto call = m_sort_cb;
      call();
    }
  }

  // Stores the page and updates its label, which counts from 1, and the pager buttons. Plates and
  // selection are not touched here, so callers go on to updateMonsterPlate.
  bool setPage(int32_t page, bool force) {
    if (page == m_page && !force) return false;
    m_page = page;
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "node_pager", "lab_page_number01").setString(number(page + 1));
    updatePagerButtons();
    return true;
  }

  void updatePageCountLabel() {
    updatePagerButtons();
    const int count = pageCount();
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "node_pager", "lab_page_number03")
        .setString(number(count < 2 ? 1 : count));
  }

  void updatePagerButtons() {
    const bool atStart = m_page < 1;
    const bool atEnd = m_page >= lastPage();
    // In the order of the Pager enum. On the first of two pages the buttons for previous and first
    // are locked; with a single page the four are locked together.
    const bool locked[kPagerCount] = {atStart, atEnd, atStart, atEnd};
    for (int i = 0; i < kPagerCount; ++i) {
      if (m_pager[i] == nullptr) continue;
      m_pager[i]->setDisable(locked[i], kAllBits);
      Utils::setGrayOutNode(Tovix2dEx::child(*m_pager_node[i], "spr_pager"), locked[i]);
    }
  }

  Listener pagerListener(tovix2d::Node* button, Pager which) {
    // The node is kept because updatePagerButtons grays out its sprite.
    m_pager_node[which] = button;
    if (button == nullptr) return nullptr;
    return Listener(
        Button::Utility::createAndAddEventListener(*button, [this, which](tovix2d::Node&) { pagerTapped(which); }));
  }

  void pagerTapped(Pager which) {
    Se::playDecide();
    const int last = lastPage();
    int target = 0;
    switch (which) {
      case kPrev:
        // Page 0 stays at 0, and a page beyond a shrunken list comes back into range: from page 5
        // with a last page of 2 the target is min(4, 2) = 2.
        target = std::min(std::max(m_page, 1) - 1, last);
        break;
      case kNext:
        target = std::min(m_page + 1, last);
        break;
      case kFirst:
        target = 0;
        break;
      default:
        target = last;
        break;
    }
    if (!setPage(target, false)) return;
    // The selection moves to the first cell of the new page, for example index 40 on page 2 with
    // 20 plates; otherwise updateMonsterPlate would clear it as lying on another page.
    if (m_selected) m_selected = m_page * platesPerPage();
    updateMonsterPlate();
    if (m_page_cb) {
      const auto call = m_page_cb;
      call();
    }
  }

  // Binds the plates of the current page to their entries in the shown list. A hole or an index
  // past the end hides the plate, which keeps its former info, so other code has to test
  // visibility before relying on it.
  void updateMonsterPlate() {
    const int per = platesPerPage();
    for (int i = m_page * per; i < (m_page + 1) * per; ++i) {
      tovix2d::Node& cell = monsterPlateParent(i % m_columns, (i / m_columns) % m_rows, "updateMonsterPlate");
      auto* plate = Tovix2dEx::findChild<MonsterPlate>(cell, "monster_plate");
      if (plate == nullptr) continue;
      Info m = i < static_cast<int>(m_shown.size()) ? m_shown[static_cast<size_t>(i)] : nullptr;
      plate->setVisible(m != nullptr);
      if (m == nullptr) continue;
      plate->resetMonsterPlateInfo(MonsterPlateInfo(m, nullptr));
      plate->updateLockIcon();
      plate->updateHibernateIcon(true);
    }
    if (m_selected) {
      // A selection on another page has no plate here and is dropped; max keeps a grid without
      // cells from dividing by zero.
      if (*m_selected / std::max(per, 1) == m_page) {
        showSelection(true);
      } else {
        clearSelection();
      }
    }
    m_refresh_pending = false;
    updateEmptyLabel();
  }

  void updateEmptyLabel() {
    if (tovix2d::Label* l = emptyLabel()) {
      // The text also appears on a page past the end: with 20 monsters and 20 plates, page 1
      // starts at 20, and no entry is left.
      l->setVisible(m_shown.empty() || static_cast<size_t>(m_page * platesPerPage()) >= m_shown.size());
    }
  }

  void genderTapped() {
    Se::playDecide();
    // Steps through the three types and reports the new one; the list does not filter by it, which
    // is left to the callback.
    m_gender = static_cast<eGenderType>((m_gender + 1) % 3);
    if (tovix2d::Node* gender = findChild("node_btn_gender_display")) showGenderIcons(*gender);
    if (m_gender_cb) {
      const auto call = m_gender_cb;
      call(m_gender);
    }
  }

  void showGenderIcons(tovix2d::Node& gender) {
    Tovix2dEx::child(gender, "node_ic_both").setVisible(m_gender == Both);
    Tovix2dEx::child(gender, "node_ic_male").setVisible(m_gender == Male);
    Tovix2dEx::child(gender, "node_ic_female").setVisible(m_gender == Female);
  }

  // --- list edits ---

  int append(Info m) {
    m_shown.push_back(m);
    m_full.push_back(m);
    return static_cast<int>(m_shown.size()) - 1;
  }

  // A monster put into a hole joins the full list too, so the next search keeps it.
  void fillHole(size_t i, Info m) {
    m_shown[i] = m;
    if (m != nullptr && std::find(m_full.begin(), m_full.end(), m) == m_full.end()) m_full.push_back(m);
  }

  bool fillFirstHole(Info m) {
    auto hole = std::find(m_shown.begin(), m_shown.end(), nullptr);
    if (hole == m_shown.end()) return false;
    fillHole(static_cast<size_t>(hole - m_shown.begin()), m);
    return true;
  }

  static bool replaceFirst(std::vector<Info>& list, Info from, Info to) {
    auto it = std::find(list.begin(), list.end(), from);
    if (it == list.end()) return false;
    *it = to;
    return true;
  }

  // The full list closes the gap, while the shown list gets a hole so that later monsters keep
  // their index. From A, B, C, taking B leaves A, hole, C; taking C leaves A, B, because a hole at
  // the end is cut off.
  void takeOut(Info m) {
    if (auto it = std::find(m_full.begin(), m_full.end(), m); it != m_full.end()) m_full.erase(it);
    if (auto it = std::find(m_shown.begin(), m_shown.end(), m); it != m_shown.end()) *it = nullptr;
    if (!m_shown.empty() && m_shown.back() == nullptr) m_shown.pop_back();
  }

  // Looks for a place on the current page first, so the monster lands in view if possible: a hole,
  // or the end of the list if it lies on this page. Then the first hole elsewhere is used, and the
  // end comes last. With 25 monsters, no holes and 20 plates, a drop on page 0 gets index 25, and
  // placeDropped turns to page 25 / 20 = 1.
  int placeAtFreePlace(Info m) {
    const int per = std::max(platesPerPage(), 1);
    for (int i = m_page * per; i < (m_page + 1) * per; ++i) {
      if (i >= static_cast<int>(m_shown.size())) return append(m);
      if (m_shown[static_cast<size_t>(i)] == nullptr) {
        fillHole(static_cast<size_t>(i), m);
        return i;
      }
    }
    auto hole = std::find(m_shown.begin(), m_shown.end(), nullptr);
    if (hole == m_shown.end()) return append(m);
    const size_t i = static_cast<size_t>(hole - m_shown.begin());
    fillHole(i, m);
    return static_cast<int>(i);
  }

  // Step 4 of a drop: inside the frame, the dragged monster takes a free place.
  bool placeDropped(MonsterPlate& dragged, const tovix2d::Vec2& point) {
    if (!Tovix2dEx::isContains(Tovix2dEx::child(nodeTree(), "spr_win_flame"), point)) return false;
    const int index = placeAtFreePlace(dragged.monsterPlateInfo().field);
    // Selection and page are set before the refresh, which would clear a selection that does not
    // lie on the current page.
    m_selected = index;
    setPage(index / std::max(platesPerPage(), 1), false);
    updateMonsterPlate();
    updatePageCountLabel();
    showSelection(true);
    return true;
  }

  // Swaps in place and hands back what was on the plate. The info is copied first, because the
  // plate is bound to the dragged monster a few lines on. Both lists are changed so that the next
  // search still finds the newcomer.
  std::unique_ptr<MonsterPlateInfo> exchangeOnPlate(MonsterPlate& p, MonsterPlate& dragged, int column, int row) {
    auto held = std::make_unique<MonsterPlateInfo>(p.monsterPlateInfo());
    Info old = p.monsterPlateInfo().field;
    Info in = dragged.monsterPlateInfo().field;
    replaceFirst(m_full, old, in);
    replaceFirst(m_shown, old, in);
    p.resetMonsterPlateInfo(dragged.monsterPlateInfo());
    m_selected = indexOf(column, row);
    p.setVisibleEffect(true);
    return held;
  }

  void playIconEffectOf(MonsterPlate& dragged) {
    Info m = dragged.monsterPlateInfo().field;
    forEachMonsterPlate([&](MonsterPlate& p, int, int) {
      if (p.monsterPlateInfo().field != m) return false;
      p.playIconEffect();
      return true;
    });
  }

  InitializationParameter m_parameter;
  // What the list holds before search and sort.
  std::vector<Info> m_full;
  // The entries that passed the search, in sort order; null marks a hole.
  std::vector<Info> m_shown;
  // An index into m_shown, not into the page.
  std::optional<int32_t> m_selected;
  // Two conditions; the second has kind None when only one is in use.
  Result m_condition[2];
  int m_columns = 0;
  int m_rows = 0;
  int32_t m_page = 0;
  // The order now applied to m_shown, whereas m_cycle_position is the sort button's place in
  // m_cycle.
  int32_t m_order = 0;
  std::vector<int32_t> m_cycle;
  int m_cycle_position = 0;
  eGenderType m_gender = Both;
  // The plate being dragged over the list from another widget, set by the owner; null turns the
  // highlighting off.
  MonsterPlate* m_dragging = nullptr;
  std::vector<tovix2d::Node*> m_cells;
  std::vector<MonsterPlate*> m_plates;
  Listener m_pager[kPagerCount];
  tovix2d::Node* m_pager_node[kPagerCount] = {};
  Listener m_search_listener;
  Listener m_sort_listener;
  Listener m_gender_listener;
  std::function<void()> m_page_cb;
  std::function<void(const Result&)> m_search_cb;
  DroppedOutsideCallback m_outside_cb;
  PlateCallback m_double_cb;
  PlateCallback m_long_press_cb;
  PlateCallback m_select_cb;
  PlateCallback m_drag_cb;
  PlateCallback m_release_cb;
  PlateCallback m_button_cb;
  std::function<void(eGenderType)> m_gender_cb;
  std::function<void()> m_sort_cb;
  PlateSetupCallback m_setup;
  // Set by addMonster and cleared by updateMonsterPlate.
  bool m_refresh_pending = false;
  MonsterListLibrary::Sort m_sorter;
  bool m_swap_refused = false;
  tovix2d::Label* m_empty_label = nullptr;
};

}  // namespace

tovix2d::RefPtr<MonsterList> MonsterList::create(std::vector<const MONSTER_INFO*> monsters) {
  return create("2D/scene/common/kz_win_farm_list.ccreator", std::move(monsters), nullptr);
}

tovix2d::RefPtr<MonsterList> MonsterList::create(const InitializationParameter& parameter,
                                                 std::vector<const MONSTER_INFO*> monsters, PlateSetupCallback setup) {
  return Tovix2dEx::createNode<MonsterListImpl, MonsterList>(parameter, std::move(monsters), std::move(setup));
}

// Names the search on the button. Two conditions are merged into one text built from the names of
// their kinds; a single one gives the name of the family, skill or trait itself. Then the label is
// placed beside the family icon, or at the icon's left edge when that is hidden. Without an icon
// node the label stays where it is.
void MonsterList::setSearchConditionText(tovix2d::Label& label, tovix2d::Node& node, const Result& first,
                                         const Result& second) {
  if (second.kind != Result::None) {
    // Ordering the kinds gives the same text whichever condition was chosen first; kinds 1 and 3
    // use messages 12 and 14 either way. Both names are put in the buffers before the combined
    // message is fetched.
    const int low = std::min(first.kind, second.kind);
    const int high = std::max(first.kind, second.kind);
    const unsigned char* a = GetMessageStartPoint(4, 18, static_cast<unsigned short>(11 + low));
    const unsigned char* b = GetMessageStartPoint(4, 18, static_cast<unsigned short>(11 + high));
    SetMcrMesBuf(a, static_cast<int>(MsgLen(a)), 0);
    SetMcrMesBuf(b, static_cast<int>(MsgLen(b)), 32);
    label.setString(Ui::Utils::message(4, 18, 11));
  } else {
    switch (first.kind) {
      case Result::None:
        label.setString(Ui::Utils::message(4, 18, 1));
        break;
      case Result::Family:
        // Family numbers start at 1 and messages at 0, and just the low 16 bits count: an id of
        // 0x10003 gives message 2.
        label.setString(Ui::Utils::message(2, 4, static_cast<unsigned short>((first.id & 0xFFFF) - 1)));
        break;
      case Result::Skill:
        label.setString(Ui::Utils::message(6, 0, static_cast<unsigned short>(first.id)));
        break;
      case Result::Trait:
        label.setString(Ui::Utils::message(8, 0, static_cast<unsigned short>(first.id)));
        break;
      default:
        label.setString("");
        break;
    }
  }
  auto* icon = Tovix2dEx::findChild<tovix2d::Sprite>(node, "spr_icon_family");
  if (icon == nullptr) return;
  const bool family = first.kind == Result::Family && second.kind == Result::None;
  icon->setVisible(family);
  if (family) Ui::Utils::changeSprite(*icon, Utils::getMNSTypeIconPathByTribe(first.id));
  // Half the icon's drawn width. For an icon 40 wide at x 30 with scale 1 this is 20, so the
  // margin is 30 - 20 + 2 = 12, and the label starts at 30 + 20 + 6 = 56 beside the icon or at 12
  // without it. In a button 200 wide, a boxed label beside the icon gets 200 - 56 - 12 = 132.
  const float h = icon->getContentSize().width * 0.5f * icon->getScaleX();
  const float x = icon->getPositionX();
  const float margin = x - h + 2;
  const float left = family ? x + h + 6 : margin;
  label.setPositionX(left);
  // A label with a box of its own keeps it between the icon and the button's right edge.
  if (label.getDimensions().width > 0 && label.getParent() != nullptr)
    label.setWidth(std::max(1.0f, label.getParent()->getContentSize().width - left - margin));
}

}  // namespace Menu
}  // namespace Corvane
