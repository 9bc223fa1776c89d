/*
 * Keeps two lists of record pointers, the full one and the filtered, sorted one on show, and maps
 * one page of the second onto a fixed set of plates found in the scene. Initialization measures
 * the grid and filters the list before it creates the plates, since their number and first records
 * depend on both. After that, updatePlates redraws from the shown list and the page number, so
 * both must be up to date before it runs. Plates are reused from page to page and get their first
 * record through bind.
 */
#include "Corvane/Menu/MonsterListLibrary/Main.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "Base/Exception.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/MonsterList.h"
#include "Corvane/Menu/MonsterListLibrary/PlateAndRank.h"
#include "Corvane/Menu/MonsterListLibrary/Sort.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/MonsterSearchCondition/Match.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace MonsterListLibrary {
namespace {

constexpr const char* kSource = "Classes/Corvane/Menu/MonsterListLibrary/Main";
constexpr int kAllBits = ~0;
using Info = const MONSTER_INFO*;

// Sixteen bytes hold the longest 32-bit value, "-2147483648" with its 11 characters, and the
// terminator.
std::string number(int value) {
  char text[16];
  std::snprintf(text, sizeof(text), "%d", value);
  return text;
}

class MainImpl final : public Main {
  using Listener = tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne>;
  // The values index m_pager, m_pager_node and the locked table in updatePagerButtons, so the
  // order here must match that table and kPagerCount must stay last.
  enum Pager { kPrev, kNext, kFirst, kLast, kPagerCount };

public:
  // m_shown is copied from m_full, not from the moved-from argument. This works because m_full is
  // declared, and therefore initialized, before m_shown.
  MainImpl(InitializationParameter parameter, std::vector<Info> monsters)
      : m_parameter(std::move(parameter)), m_full(std::move(monsters)), m_shown(m_full) {}

  // The listeners' callbacks reach this grid: they go with it.
  ~MainImpl() override {
    // An entry is null when the scene has no such button or when initialization did not get that
    // far.
    for (Listener& l : m_pager) {
      if (l != nullptr) l->removeFromEventDispatcher();
    }
    for (Listener* l : {&m_filter_listener, &m_sort_listener}) {
      if (*l != nullptr) (*l)->removeFromEventDispatcher();
    }
  }

  InitializationParameter initializationParameter() override { return m_parameter; }
  void updateCallback(float) override {}

  void initializeCallback() override {
    m_no_monster = findChild<tovix2d::Label>("lab_no_monster");
    if (m_no_monster != nullptr) m_no_monster->setString(Ui::Utils::message(4, 18, 20));
    tovix2d::Node& status = Tovix2dEx::child(nodeTree(), "node_monster_status");
    // The scene decides the grid's size: cells are counted along the first row, then down the
    // first column, until a name is missing. Names ending in 00, 10, 20 and in 00, 01 give 3
    // columns and 2 rows.
    m_columns = 0;
    while (Tovix2dEx::findChild(status, cellName(m_columns, 0)) != nullptr) ++m_columns;
    m_rows = 0;
    while (Tovix2dEx::findChild(status, cellName(0, m_rows)) != nullptr) ++m_rows;
    // Cells are stored row by row: with 3 columns, x = 2 and y = 1 land at 2 + 3 * 1 = 5. The
    // count looked only at the first row and column, so a gap elsewhere leaves a null here and
    // makes the plate loop below throw.
    m_parents.assign(static_cast<size_t>(m_columns * m_rows), nullptr);
    for (int y = 0; y < m_rows; ++y) {
      for (int x = 0; x < m_columns; ++x) {
        m_parents[static_cast<size_t>(x + m_columns * y)] = Tovix2dEx::findChild(status, cellName(x, y));
      }
    }
    // No refresh yet: m_plates is still empty and updatePlates would index into it.
    filterMonsterList(m_filter[0], m_filter[1], false);

    if (tovix2d::Node* filter = findChild("node_btn_sort01")) {
      Tovix2dEx::child<tovix2d::Label>(*filter, "lab_sort_type02").setString(Ui::Utils::message(4, 18, 0));
      m_filter_listener = Listener(Button::Utility::createAndAddEventListener(
          Tovix2dEx::child(*filter, "spr_btn_sort01"), [this](tovix2d::Node&) { filterTapped(); }));
    }
    if (tovix2d::Node* sort = findChild("node_btn_sort02")) {
      // Forced because m_order already holds this value; an unforced call would return before
      // writing the button's label.
      setSortOrder(m_order, true);
      m_sort_listener =
          Listener(Button::Utility::createAndAddEventListener(*sort, [this](tovix2d::Node&) { sortTapped(); }));
      Tovix2dEx::child(*sort, "lab_sort_type02").setVisible(false);
      Tovix2dEx::child(*sort, "lab_sort_type03").setVisible(false);
    }
    // sortTapped takes a remainder by this list's size, so it must hold an order before the first
    // tap can arrive.
    m_cycle = {0, 1, 2};
    updatePageCount();
    // m_page is already 0, so only a forced call writes the page number.
    setPage(0, true);

    tovix2d::Node& pager = Tovix2dEx::child(nodeTree(), "node_pager");
    m_pager[kPrev] = pagerListener(&Tovix2dEx::child(pager, "node_pager_l01"), kPrev);
    m_pager[kNext] = pagerListener(&Tovix2dEx::child(pager, "node_pager_r01"), kNext);
    // The jumps to the first and last page are optional: a missing node comes back as null and
    // pagerListener then makes no listener.
    m_pager[kFirst] = pagerListener(Tovix2dEx::findChild(pager, "node_pager_l02"), kFirst);
    m_pager[kLast] = pagerListener(Tovix2dEx::findChild(pager, "node_pager_r02"), kLast);
    // updatePageCount and setPage ran above while m_pager was still empty, so this call is the one
    // that first locks and greys the buttons.
    updatePagerButtons();

    creator::AnimationManager& clips =
        ::refOfThrow(animationManager(), "animationManager()", kSource, 112, "initializeCallback");
    m_plates.assign(m_parents.size(), nullptr);
    m_bound.assign(m_parents.size(), false);
    for (int y = 0; y < m_rows; ++y) {
      for (int x = 0; x < m_columns; ++x) {
        const size_t k = static_cast<size_t>(x + m_columns * y);
        tovix2d::Node& parent = ::refOfThrow(m_parents[k], "monsterPlateParent(x, y)", kSource, 118, "initializeCallback");
        tovix2d::RefPtr<PlateAndRank> plate =
            PlateAndRank::create(InitializationParameter(parent, clips), PlateAndRank::Library);
        plate->setName("monster_plate");
        plate->setTouchCallback([this](MonsterPlate& chosen) {
          // m_chosen is read at tap time, so a callback set after initialization still counts.
          // Calling a copy keeps the function alive if it replaces m_chosen while it runs.
          if (!chosen.isVisible() || !m_chosen) return;
          const PlateChosenCallback call = m_chosen;
          call(chosen);
        });
        // A bare pointer: it does not keep the plate alive once the local reference is gone.
        m_plates[k] = plate.get();
        // A list shorter than the grid leaves the last plates without a record: they are bound
        // when a page first gives them one.
        if (k < m_shown.size()) bind(k, *m_shown[k]);
        plate->setVisible(k < m_shown.size());
      }
    }
    updateEmptyLabel();
  }

  // The current filter and order are applied to the new records, and the grid goes back to its
  // first page.
  void setMonsterList(std::vector<Info> monsters) override {
    m_full = std::move(monsters);
    filterMonsterList(m_filter[0], m_filter[1], true);
  }

  void setIndexText(const std::string& text) override {
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "lab_index").setString(text);
  }

  void setConfig(const Config& config) override {
    // Remembered for the cells that forEachBound passes over; bind hands it to them later.
    m_config = config;
    forEachBound([&](PlateAndRank& p) { applyConfig(p, config); });
  }

  void setButtonMode(bool on) override {
    m_button_mode = on;
    forEachBound([&](PlateAndRank& p) { p.setButtonMode(on); });
  }

  void enablePause(bool pause) override {
    m_pause = pause;
    forEachBound([&](PlateAndRank& p) { p.enablePause(pause); });
    if (m_filter_listener != nullptr) m_filter_listener->setDisable(pause, kAllBits);
  }

  // Blocks the cells' own tap listeners, whereas enablePause goes to the monster plates inside the
  // cells. The filter button is blocked by both.
  void enablePausePlateAndRank(bool pause) override {
    forEachBound([&](PlateAndRank& p) { p.enablePauseTouch(pause); });
    if (m_filter_listener != nullptr) m_filter_listener->setDisable(pause, kAllBits);
  }

  void setPageChangedCallback(PageChangedCallback f) override { m_page_changed = std::move(f); }
  void setFilterButtonCallback(FilterButtonCallback f) override { m_filter_button = std::move(f); }
  void setPlateChosenCallback(PlateChosenCallback f) override { m_chosen = std::move(f); }
  void setSortChangedCallback(SortChangedCallback f) override { m_sort_changed = std::move(f); }

  void setSearchCondition(const Result& first, const Result& second) override {
    filterMonsterList(first, second, true);
  }

  void setVisibleFilterButton(bool show) override { Tovix2dEx::child(nodeTree(), "node_btn_sort01").setVisible(show); }
  void setVisibleSortButton(bool show) override { Tovix2dEx::child(nodeTree(), "node_btn_sort02").setVisible(show); }

  void setSortOrders(const std::vector<int>& orders) override {
    // Refused before m_cycle changes: an empty cycle has no front element and would make
    // sortTapped take a remainder by zero.
    if (orders.empty()) ::Vop::Detail::throwCondition("!orders.empty()", {}, kSource, 171, "setSortOrders");
    m_cycle = orders;
    setSortOrder(m_cycle.front(), false);
    updatePlates();
  }

  // Goes row by row through hidden cells too, and through cells never bound, on which the
  // operations that need a monster plate throw.
  void forEachPlate(const PlateVisitor& f) override {
    for (int y = 0; y < m_rows; ++y) {
      for (int x = 0; x < m_columns; ++x) {
        if (f(*m_plates[static_cast<size_t>(x + m_columns * y)], x, y)) return;
      }
    }
  }

  // A copy of the filtered and sorted pointers across all pages, not just those of the current
  // page.
  std::vector<Info> getMonsterList() const override { return m_shown; }

  void updatePlates() override {
    const int per = platesPerPage();
    for (int k = 0; k < per; ++k) {
      // i is the position in the whole shown list. With 4 columns and 2 rows, page 1 and k = 5
      // give i = 13; 13 % 4 = 1 and (13 / 4) % 2 = 1 lead to cell 1 + 4 * 1 = 5. Without cells the
      // loop does not run, so nothing divides by zero.
      const int i = m_page * per + k;
      const size_t cell = static_cast<size_t>(i % m_columns + m_columns * ((i / m_columns) % m_rows));
      PlateAndRank& plate = *m_plates[cell];
      const bool within = i < static_cast<int>(m_shown.size());
      plate.setVisible(within);
      // A cell past the end of the list is only hidden; it keeps its old plate for a later page.
      if (!within) continue;
      const MONSTER_INFO& record = *m_shown[static_cast<size_t>(i)];
      // resetMonsterPlateInfo needs the plate that the first setMonsterInfo creates, so binding
      // has to come before it.
      if (!m_bound[cell]) bind(cell, record);
      plate.resetMonsterPlateInfo(MonsterPlateInfo(record, nullptr));
    }
    updateEmptyLabel();
  }

private:
  static std::string cellName(int x, int y) { return "prefab_win_monster_status" + number(x) + number(y); }
  int platesPerPage() const { return m_columns * m_rows; }
  // Rounds up: 17 records at 8 per page give (17 + 7) / 8 = 3. An empty list gives 0, and so does
  // a grid without cells, where the division would fail.
  int pageCount() const {
    const int per = platesPerPage();
    return per > 0 ? (static_cast<int>(m_shown.size()) + per - 1) / per : 0;
  }
  // Stays at 0 for an empty list, so page 0 is a valid page even then.
  int lastPage() const { return std::max(pageCount() - 1, 0); }

  // setMonsterInfo goes first because the switches below act on the plate it creates.
  void bind(size_t k, const MONSTER_INFO& record) {
    PlateAndRank& plate = *m_plates[k];
    plate.setMonsterInfo(record);
    m_bound[k] = true;
    // A plate bound late takes the switches the others were given before.
    if (m_config) applyConfig(plate, *m_config);
    if (m_button_mode) plate.setButtonMode(*m_button_mode);
    if (m_pause) plate.enablePause(*m_pause);
  }

  template <class F>
  void forEachBound(F f) {
    for (size_t k = 0; k < m_plates.size(); ++k) {
      if (m_bound[k]) f(*m_plates[k]);
    }
  }

  static void applyConfig(PlateAndRank& p, const Config& c) {
    p.setVisiblePartyStandbyIcon(c.visiblePartyStandbyIcon);
    p.setVisibleSizeIcon(c.visibleSizeIcon);
    p.setVisibleStar(c.visibleStar);
    p.setButtonMode(c.buttonMode);
    p.enablePause(c.pause);
  }

  // Starts from m_full each time, so a looser filter brings records back. Null entries are dropped
  // here, which lets updatePlates dereference what is left.
  void filterMonsterList(const Result& first, const Result& second, bool refresh) {
    m_filter[0] = first;
    m_filter[1] = second;
    m_shown.clear();
    for (Info m : m_full) {
      if (m != nullptr && MonsterSearchCondition::isPassLibraryRecord(m_filter, *m)) m_shown.push_back(m);
    }
    m_sorter.sortByOrder(m_order, m_shown);
    if (refresh) {
      // The old page may lie beyond the end of the new list, so it is reset before anything is
      // drawn. When the page was 0 already, setPage returns early and updatePageCount is what
      // refreshes the pager buttons.
      setPage(0, false);
      updatePageCount();
      updatePlates();
    }
    if (tovix2d::Node* filter = findChild("node_btn_sort01")) {
      MonsterList::setSearchConditionText(
          Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*filter, "node_sort"), "lab_sort_type01"), *filter,
          m_filter[0], m_filter[1]);
    }
  }

  // Returns false when nothing was done. It reorders m_shown but draws nothing, so once plates are
  // on screen the caller follows up with updatePlates.
  bool setSortOrder(int32_t order, bool force) {
    if (order == m_order && !force) return false;
    m_order = order;
    if (tovix2d::Node* sort = findChild("node_btn_sort02")) {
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

  // Pages count from 0 and the label from 1, so page 2 reads "3". The page is neither clamped nor
  // drawn here; both are left to the caller.
  bool setPage(int page, bool force) {
    if (page == m_page && !force) return false;
    m_page = page;
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "node_pager", "lab_page_number01").setString(number(page + 1));
    updatePagerButtons();
    return true;
  }

  void updatePageCount() {
    // An empty list has 0 pages but still reads as 1, to match the page number beside it.
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "node_pager", "lab_page_number03")
        .setString(number(std::max(pageCount(), 1)));
    updatePagerButtons();
  }

  void updatePagerButtons() {
    // With 17 records and 8 cells the last page is 2, so on page 2 the next and last buttons lock.
    // With an empty list both conditions hold and all four buttons lock.
    const bool atStart = m_page < 1;
    const bool atEnd = m_page >= lastPage();
    const bool locked[kPagerCount] = {atStart, atEnd, atStart, atEnd};
    for (int i = 0; i < kPagerCount; ++i) {
      if (m_pager[i] == nullptr) continue;
      m_pager[i]->setDisable(locked[i], kAllBits);
      Utils::setGrayOutNode(Tovix2dEx::child(*m_pager_node[i], "spr_pager"), locked[i]);
    }
  }

  Listener pagerListener(tovix2d::Node* button, Pager which) {
    // Stored before the null check, so the node is set whenever m_pager has a listener for it;
    // updatePagerButtons dereferences it on that ground.
    m_pager_node[which] = button;
    if (button == nullptr) return nullptr;
    return Listener(
        Button::Utility::createAndAddEventListener(*button, [this, which](tovix2d::Node&) { pagerTapped(which); }));
  }

  void filterTapped() {
    Se::playDecide();
    // Only the first of the two filter records is handed to the callback.
    if (m_filter_button) {
      const FilterButtonCallback call = m_filter_button;
      call(m_filter[0]);
    }
  }

  void sortTapped() {
    Se::playDecide();
    setPage(0, false);
    // Wraps around: three orders are taken as 0, 1, 2 and 0 again.
    m_cycle_index = (m_cycle_index + 1) % static_cast<int>(m_cycle.size());
    if (!setSortOrder(m_cycle[static_cast<size_t>(m_cycle_index)], false)) return;
    updatePlates();
    if (m_sort_changed) {
      const SortChangedCallback call = m_sort_changed;
      call();
    }
  }

  void pagerTapped(Pager which) {
    Se::playDecide();
    const int last = lastPage();
    int target = 0;
    switch (which) {
      case kPrev:
        target = std::max(m_page - 1, 0);
        break;
      case kNext:
        // May run past the end. On last page 2 the target 3 is clamped to 2 below, setPage sees no
        // change, and neither the redraw nor the callback follows.
        target = m_page + 1;
        break;
      case kFirst:
        target = 0;
        break;
      default:
        target = last;
        break;
    }
    if (!setPage(std::min(target, last), false)) return;
    updatePlates();
    if (m_page_changed) {
      const PageChangedCallback call = m_page_changed;
      call();
    }
  }

  void updateEmptyLabel() {
    if (m_no_monster != nullptr) m_no_monster->setVisible(m_shown.empty());
  }

  InitializationParameter m_parameter;
  // Stays unfiltered and in the caller's order; only setMonsterList replaces it.
  std::vector<Info> m_full;
  std::vector<Info> m_shown;
  MonsterSearchCondition::Filter m_filter{};
  int m_columns = 0;
  int m_rows = 0;
  int m_page = 0;
  int32_t m_order = Uid;
  std::vector<int> m_cycle;
  int m_cycle_index = 0;
  std::vector<tovix2d::Node*> m_parents;
  std::vector<PlateAndRank*> m_plates;
  // One flag per cell, set by bind and not cleared afterwards, since a hidden cell keeps its
  // plate.
  std::vector<bool> m_bound;
  // This and the two switches below stay empty until the caller gives a value, so a plate bound
  // late is not forced to false by a setting nobody made.
  std::optional<Config> m_config;
  std::optional<bool> m_button_mode;
  std::optional<bool> m_pause;
  tovix2d::Label* m_no_monster = nullptr;
  Listener m_filter_listener;
  Listener m_sort_listener;
  Listener m_pager[kPagerCount];
  tovix2d::Node* m_pager_node[kPagerCount] = {};
  PageChangedCallback m_page_changed;
  FilterButtonCallback m_filter_button;
  PlateChosenCallback m_chosen;
  SortChangedCallback m_sort_changed;
  Sort m_sorter;
};

}  // namespace

// The vector is taken by value: later changes to the caller's own vector do not reach the grid,
// which needs setMonsterList for that.
tovix2d::RefPtr<Main> Main::create(const InitializationParameter& parameter, std::vector<const MONSTER_INFO*> monsters) {
  return Tovix2dEx::createNode<MainImpl, Main>(parameter, std::move(monsters));
}

}  // namespace MonsterListLibrary
}  // namespace Menu
}  // namespace Corvane
