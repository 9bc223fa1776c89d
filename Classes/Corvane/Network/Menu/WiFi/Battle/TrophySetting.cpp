/*
 * Lets the player pick one of the trophies found in the save data, with tabs by grade and two sort
 * orders. m_trophies is both the model and the row order: a row index is an index into it, so a
 * tab or sort change reorders the vector, puts the matching trophies in front and gives the list
 * their count. Deciding on a row passes the trophy number to the config's decided callback and
 * leaves the window.
 */
#include "Corvane/Network/Menu/WiFi/Battle/TrophySetting.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Choice/Item/LibraryTwoTap.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/TrophyList.h"
#include "Corvane/OnlineForeignMaster/Menu/ListRow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyTable.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

namespace {

using Corvane::Menu::Choice::Item::LibraryTwoTap;

// Runs parallel to kTabGrade and to the tab numbers: tab 1 is gold and shows grade 2, tab 3 is
// bronze and shows grade 0.
const std::array<const char*, 4> kTabs = {"node_tab_index_all", "node_tab_index_gold", "node_tab_index_silver",
                                          "node_tab_index_bronze"};
// The grade each tab shows; the first shows all.
const std::array<int, 4> kTabGrade = {-1, 2, 1, 0};

// Null for numbers outside 0 to kTrophyNum - 1, so the table isn't asked for an entry out of
// range.
const ::Key::TrophyData* trophyData(int32_t t) {
  return t >= 0 && t < ::Key::kTrophyNum ? ::Key::GetTrophyData(t) : nullptr;
}

int grade(int32_t t) {
  const ::Key::TrophyData* d = trophyData(t);
  // Trophies without data get -1, which has no icon and fits no tab but the first.
  return d != nullptr ? d->grade : -1;
}

const char* gradeIcon(int g) {
  switch (g) {
    case 0: return "icon_title_bronze.png";
    case 1: return "icon_title_silver.png";
    case 2: return "icon_title_gold.png";
    default: return nullptr;
  }
}

class TrophySettingImpl final : public TrophySetting {
public:
  explicit TrophySettingImpl(Config config) : m_config(std::move(config)) {}

  InitializationParameter initializationParameter() override { return kSceneFile; }
  const std::vector<int32_t>& trophies() const override { return m_trophies; }
  uint32_t shownNum() const override { return m_list->getActiveNum(); }
  int32_t tab() const override { return m_tab; }
  eOrder order() const override { return m_order; }
  Corvane::Menu::List::RadioButton& list() const override { return *m_list; }

  void setup() override {
    setupCloseButton(false, false);
    addBackButton(true);
    tovix2d::Node& tree = nodeTree();
    m_header = OnlineForeignMaster::Menu::addHeader(Tovix2dEx::child(tree, "prefab_header"), Ui::Utils::message(4, 7, 0));
    m_help = &Tovix2dEx::child<tovix2d::Label>(tree, "node_modal_help", "lab_text");
    m_help->setString("");
    // Must be filled before the list is created, since the list takes its item and row counts from
    // it.
    const std::vector<int> found = Corvane::Menu::TrophyList::makeFoundTrophysBySaveData();
    m_trophies.assign(found.begin(), found.end());

    Corvane::Menu::List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(tree, "node_list_view");
    config.itemNum = static_cast<uint32_t>(m_trophies.size());
    config.columnNum = 1;
    config.rowNum = static_cast<uint32_t>(m_trophies.size());
    config.isScroll = true;
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(LibraryTwoTap::create()); };
    m_list = Corvane::Menu::List::RadioButton::create(config);
    m_list->setup([this](const Corvane::Menu::List::ItemCallbackInfo& info) { setupRow(info); },
                  [](const Corvane::Menu::List::ItemCallbackInfo&) {});
    m_list->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) {
      // A deselected row leaves the last help text in place.
      if (!info.isSelect || info.index >= m_trophies.size()) return;
      m_help->setString(Ui::Utils::message(21, 4, static_cast<unsigned short>(m_trophies[info.index])));
    });
    m_list->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { onDecide(info.index); });

    tovix2d::Node& sort = Tovix2dEx::child(tree, "node_btn_sort");
    m_sortLabel = &Tovix2dEx::child<tovix2d::Label>(sort, "lab_index");
    m_sortLabel->setString(Ui::Utils::message(4, 18, 17));
    Corvane::Menu::Button::Utility::createAndAddEventListener(sort, [this](tovix2d::Node&) { onSort(); });
    tovix2d::Node& category = Tovix2dEx::child(tree, "node_tab_category");
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
      Corvane::Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(category, kTabs[i]),
                                                                [this, i](tovix2d::Node&) {
                                                                  if (!isEnable()) return;
                                                                  selectTab(static_cast<int32_t>(i), true);
                                                                  Corvane::Menu::Se::playDecide();
                                                                });
    }
    // Comes last because it filters m_list and needs the trophies loaded.
    selectTab(0, false);
  }

private:
  void setupRow(const Corvane::Menu::List::ItemCallbackInfo& info) {
    auto& row = dynamic_cast<LibraryTwoTap&>(*info.item);
    // An index past the end falls back to 0, which gives a disabled row without a visible icon.
    const int32_t t = info.index < m_trophies.size() ? m_trophies[info.index] : 0;
    row.setTitleRightOfIcon(Ui::Utils::message(21, 3, static_cast<unsigned short>(t)), 2);
    row.setEnable(t > 0, false);
    // The row itself gets no decision sound because onDecide() plays one.
    row.m_decideSeId = Corvane::Menu::Se::None;
    row.setBtn(LibraryTwoTap::Decision, true);
    if (const char* icon = gradeIcon(grade(t))) row.setGeneralIcon(icon);
    row.setVisible(LibraryTwoTap::Icon01, t > 0);
  }

  // Tab 0 is tested first, so trophies without data show there too.
  bool matches(int32_t t) const { return m_tab == 0 || grade(t) == kTabGrade[static_cast<std::size_t>(m_tab)]; }

  void selectTab(int32_t tab, bool refresh) {
    m_tab = tab;
    tovix2d::Node& category = Tovix2dEx::child(nodeTree(), "node_tab_category");
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
      Tovix2dEx::child(Tovix2dEx::child(category, kTabs[i]), "node_tab_select").setVisible(static_cast<int32_t>(i) == tab);
    }
    sortByOrder(refresh);
  }

  void sortByOrder(bool refresh) {
    // Matching trophies sort in front. With trophies 3, 5, 8 of grades 0, 2, 2 and the gold tab,
    // the order becomes 5, 8, 3 and the count 2, which covers 5 and 8. Equal use values keep the
    // order they had, and a trophy without data counts as use 0.
    std::stable_sort(m_trophies.begin(), m_trophies.end(), [this](int32_t a, int32_t b) {
      const bool ma = matches(a), mb = matches(b);
      if (ma != mb) return ma;
      if (m_order == ByNumber) return a < b;
      const ::Key::TrophyData* da = trophyData(a);
      const ::Key::TrophyData* db = trophyData(b);
      return (da ? da->use : 0) < (db ? db->use : 0);
    });
    // Only setup() passes false: the list there has just been set up, so the row refresh, the jump
    // and the label change are left out.
    if (!refresh) {
      m_list->filtering(static_cast<uint32_t>(std::count_if(m_trophies.begin(), m_trophies.end(),
                                                            [this](int32_t t) { return matches(t); })));
      return;
    }
    const auto k = static_cast<uint32_t>(
        std::count_if(m_trophies.begin(), m_trophies.end(), [this](int32_t t) { return matches(t); }));
    m_list->filtering(k);
    // The selection and the rows still belong to the old order, so the selection is dropped and
    // all rows are set again, filtered ones included, before the jump.
    m_list->selectAll(false);
    for (uint32_t i = 0; i < m_trophies.size(); ++i) m_list->setItemParam(i);
    m_list->jump();
    m_sortLabel->setString(Ui::Utils::message(4, 18, m_order == BySortKey ? 16 : 17));
  }

  void onSort() {
    if (!isEnable()) return;
    m_order = m_order == ByNumber ? BySortKey : ByNumber;
    sortByOrder(true);
    Corvane::Menu::Se::playDecide();
  }

  void onDecide(uint32_t index) {
    // The index counts in the current sorted order, the same one the rows are filled from.
    if (!isEnable() || index >= m_trophies.size()) return;
    const int32_t t = m_trophies[index];
    if (t > 0 && m_config.decided) {
      // The callback gets a reference to a local result, so it has to copy what it wants to keep.
      const ResultInfo result{t};
      m_config.decided(std::cref(result));
      Corvane::Menu::Se::playDecide();
    }
    // Leaves even when no callback was set; disabling the window keeps a second decision from
    // being reported.
    enable(false);
    setBackProc();
  }

  Config m_config;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_list;
  std::vector<int32_t> m_trophies;
  int32_t m_tab = 0;
  eOrder m_order = ByNumber;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  tovix2d::Label* m_help = nullptr;
  tovix2d::Label* m_sortLabel = nullptr;
};

}  // namespace

tovix2d::RefPtr<TrophySetting> TrophySetting::create(const Config& config) {
  return Tovix2dEx::createNode<TrophySettingImpl, TrophySetting>(config);
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
