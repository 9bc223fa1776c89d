/*
 * Shows the released teleport destinations as an area list and a world list behind two tabs, and
 * passes the decided one on. createList filters the data into an index vector, and its rows
 * translate their position through that vector. A row's decision goes through the list to
 * createConfirmDodoz, which either asks a question first, when a key world is in use, or decides
 * at once. Both lists exist side by side and m_showArea says which one is visible, enabled and
 * used to read a decision.
 */
#include "Corvane/Field/Menu/DodozMenu.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "App/StaticInstance.h"
#include "Corvane/Field/Menu/Skill/DodozData.h"
#include "Corvane/Field/Menu/Skill/Player/Util.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Icon/New.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/List/Item/Panel.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Field {
namespace Menu {

namespace {

using Corvane::Menu::Window::NoticeWindow;
using Skill::DodozData;

constexpr unsigned char kTextFile = 27;
// load() stores the row layout under this name and getResource() fetches it by the same name, so
// both must use this constant.
constexpr const char* kRowTemplate = "Field::Menu::DodozMenu::Item";

class ItemCreater final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/field_rura/kz_list_rura.ccreator"; }
};

// One destination row: a tap selects it and shows its decision button; a second tap or the
// button decides it.
class Item final : public Corvane::Menu::List::Item::Panel {
public:
  // Goes through init() before initPanelObject() and answers null if init() fails, which it does
  // when onInitSub could not make the button. The constructor is private so that a half-built row
  // cannot be had.
  static std::shared_ptr<Item> create() {
    std::shared_ptr<Item> row(new Item());
    if (!row->init()) return nullptr;
    row->initPanelObject();
    return row;
  }
  ~Item() override {
    // The button's callback holds a bare this, so its listener must not outlive the row.
    if (m_button) m_button->removeFromEventListener();
  }

  tovix2d::Node* getResource() override { return getTemplate(kRowTemplate); }
  void load() override { setTemplate(kRowTemplate, Tovix2dEx::createNode<ItemCreater, tovix2d::Node>()); }

  bool onInitSub() override {
    m_button = Corvane::Menu::Button::Basic::create();
    // The row itself makes no decision sound, since createConfirmDodoz picks one: the window sound
    // for a question, the decide sound otherwise.
    m_decideSeId = Corvane::Menu::Se::None;
    return m_button != nullptr;
  }

  // Finds the row's parts by node name. m_name, m_new and m_hasButton keep their empty defaults if
  // a part's function is not run, which is why the setters below check them.
  void onSetupSub() override {
    tovix2d::Node* root = getRootNode();
    Corvane::Menu::Utils::execFuncWithChild(root, "node_list", [this](tovix2d::Node& list) {
      m_name = Tovix2dEx::findChild<tovix2d::Label>(list, "lab_destination");
      Corvane::Menu::Utils::execFuncWithChild(&list, "spr_list", [this](tovix2d::Node& mark) {
        getSelectExpress()->setup(&mark, Ui::Express::Visible::Type_Immediate, false);
      });
    });
    Corvane::Menu::Utils::execFuncWithChild(root, "node_decision", [this](tovix2d::Node& decision) {
      // Any earlier registration is dropped first, so setting up the row again does not leave two.
      m_button->removeFromEventListener();
      m_button->setup(&decision, 0, [this](const Corvane::Menu::Button::CallbackInfo&) {
        if (m_decide) m_decide();
      });
      m_button->setVisible(false);
      m_hasButton = true;
    });
    Corvane::Menu::Utils::execFuncWithChild(root, "node_new", [this](tovix2d::Node& holder) {
      tovix2d::RefPtr<Corvane::Menu::Icon::New> badge = Corvane::Menu::Icon::New::create();
      holder.addChild(badge.get());
      if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*badge);
      // A plain pointer is enough: the holder node keeps the badge alive after the local reference
      // goes.
      m_new = badge.get();
    });
  }

  // Selecting a row also hides its new badge, in step with the list's select callback, which
  // reports the destination to DodozData. Deselecting does not bring the badge back.
  void onSelectSub(bool on) override {
    if (m_hasButton) m_button->setVisible(on);
    m_selected = on;
    if (on && m_new != nullptr) m_new->setVisible(false);
  }

  void setName(const std::string& text) {
    if (m_name != nullptr) m_name->setString(text);
  }
  void setNew(bool on) {
    if (m_new != nullptr) m_new->setVisible(on);
  }
  void setDecide(std::function<void()> fn) { m_decide = std::move(fn); }
  tovix2d::Node* newBadge() const { return m_new; }

private:
  Item() = default;

  tovix2d::Label* m_name = nullptr;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_button;
  bool m_hasButton = false;
  tovix2d::Node* m_new = nullptr;
  bool m_selected = false;
  std::function<void()> m_decide;
};

// The quest mode of the field's custom key: non-zero in free mode.
int customKeyQuestMode(const FieldKey& key) {
  const FieldCustomKeyCalculator* calculator = key.GetCustomKeyCalculator();
  return calculator != nullptr ? calculator->GetQuestMode() : 0;
}

// The question asked before a teleport leaves a key world; 0 outside key worlds.
int keyWorldQuestion() {
  const FieldMain* field = StaticInstance::mFieldMain.get();
  const FieldKey* key = field != nullptr ? field->mpFieldKey.get() : nullptr;
  // The result is a message number of text file 27 as well as a flag, so 0 is kept for asking
  // nothing.
  if (key == nullptr || !key->IsUse()) return 0;
  switch (key->GetUseKeyInfo()->type) {
    case 4:
      // A key of type 4 without a calculator has quest mode 0 and gets message 95; a non-zero mode
      // gets 96.
      return customKeyQuestMode(*key) != 0 ? 96 : 95;
    case 3:
      return 95;
    case 2:
      return 96;
    case 5:
      return 99;
    default:
      return 0;
  }
}

class DodozMenuImpl final : public DodozMenu {
public:
  ~DodozMenuImpl() override {
    // The box sits on its own layer and can outlive this menu, while both callbacks hold a bare
    // this.
    if (m_box) m_box->setCallback(nullptr);
    if (m_box) m_box->setCallbackClose(nullptr);
  }

  InitializationParameter initializationParameter() override { return "2D/scene/field_rura/kz_menu_rura.ccreator"; }

  void setup() override {
    setupCloseButton(true, false);
    setupDecideButton();
    // Must come before the lists are made, because createList asks isReleased for each entry once
    // and does not look again.
    DodozData::setDefaultRelease();
    m_areaList = createList(true, m_areaIndexes);
    // With no area to show, the menu opens on the worlds. If both lists are empty, both tabs are
    // rejected and shownList() is null.
    if (!m_areaList) m_showArea = false;
    m_worldList = createList(false, m_worldIndexes);
    if (!m_worldList) m_tabs[1]->setEnableReject(true);
    updateListVisible();
    if (!m_areaList) {
      m_tabs[0]->setEnableReject(true);
    } else if (!m_worldList) {
      m_tabs[1]->setEnableReject(true);
    }
    tabMark(m_showArea ? 1 : 0).setVisible(false);
  }

  void enable(bool on) override {
    WindowBase::enable(on);
    // Only the visible list is switched here; the null check covers a menu without destinations.
    if (Corvane::Menu::List::RadioButton* shown = shownList()) shown->setEnableItemAll(on, true);
    // The tab of an empty list stays rejected whatever the value of on, or the player could switch
    // to a list that does not exist.
    if (!m_areaList) m_tabs[0]->setEnableReject(true);
    if (!m_worldList) m_tabs[1]->setEnableReject(true);
    if (m_areaList && m_worldList) {
      // With both lists present the tabs follow the window: enable(false) rejects both and
      // enable(true) opens both.
      m_tabs[0]->setEnableReject(!on);
      m_tabs[1]->setEnableReject(!on);
    }
  }

private:
  tovix2d::Node& tabMark(int tab) { return Tovix2dEx::child(*m_tabs[static_cast<std::size_t>(tab)]->getRoot(), "node_tab_select"); }

  Corvane::Menu::List::RadioButton* shownList() const { return (m_showArea ? m_areaList : m_worldList).get(); }

  void setupDecideButton() {
    const char* names[2] = {"node_tab_rura_01", "node_tab_rura_02"};
    for (int i = 0; i < 2; ++i) {
      auto& tab = m_tabs[static_cast<std::size_t>(i)];
      tab = Corvane::Menu::Button::Basic::create();
      tab->setup(findChild(names[i]), i, [this, i](const Corvane::Menu::Button::CallbackInfo&) {
        Corvane::Menu::Se::playDecide();
        changeTab(i == 0);
      });
      tab->setCallbackReject([](const Corvane::Menu::Button::CallbackInfo&) { Corvane::Menu::Se::playNG(); });
    }
  }

  // Fills indexes with the data numbers of the released entries and builds one row for each. If
  // entries 0, 2 and 5 are released, row 1 stands for data number 2. The callbacks keep a
  // reference to indexes, so pass a member, not a local. Call it once per vector, as entries are
  // appended without clearing. Answers null when nothing is released.
  std::shared_ptr<Corvane::Menu::List::RadioButton> createList(bool isArea, std::vector<int32_t>& indexes) {
    for (int i = 0, n = DodozData::getDodozDataNum(isArea); i < n; ++i) {
      if (DodozData::isReleased(i, isArea)) indexes.push_back(i);
    }
    if (indexes.empty()) return nullptr;
    Corvane::Menu::List::Basic::Config config;
    // Both lists use this same view node, so updateListVisible must keep one of them hidden.
    config.listViewNode = &Tovix2dEx::child(*getRootNode(), "node_win", "node_list_view");
    config.itemNum = static_cast<uint32_t>(indexes.size());
    config.columnNum = 1;
    config.rowNum = config.itemNum;
    config.createItem = [] { return std::static_pointer_cast<Corvane::Menu::List::Item::Basic>(Item::create()); };
    config.isScroll = false;
    std::shared_ptr<Corvane::Menu::List::RadioButton> list = Corvane::Menu::List::RadioButton::create(config);
    // The rows get a plain pointer, because a shared one stored in rows that the list holds would
    // keep both alive for good.
    Corvane::Menu::List::RadioButton* raw = list.get();
    list->setup(
        [&indexes, isArea, raw](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto* row = dynamic_cast<Item*>(info.item.get());
          if (row == nullptr || info.index >= indexes.size()) return;
          const int r = indexes[info.index];
          row->setName(DodozData::getDispName(r, isArea));
          row->setNew(DodozData::isDodozNewPoint(r, isArea));
          row->setDecide([raw] { raw->decide(); });
        },
        [](const Corvane::Menu::List::ItemCallbackInfo& info) {
          if (auto* row = dynamic_cast<Item*>(info.item.get())) row->setDecideMode(Item::SecondTapDecides);
        });
    list->setCallbackOnSelect([&indexes, isArea](const Corvane::Menu::List::SelectCallbackInfo& info) {
      // Deselect events arrive here too and are skipped, so moving from one row to another reports
      // only the new one.
      if (info.isSelect && info.index < indexes.size()) DodozData::select(indexes[info.index], isArea);
    });
    list->setCallbackOnDecideSingle(
        [this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) { createConfirmDodoz(info.index); });
    return list;
  }

  void changeTab(bool area) {
    m_showArea = area;
    tabMark(0).setVisible(area);
    tabMark(1).setVisible(!area);
    updateListVisible();
  }

  void updateListVisible() {
    if (m_areaList) m_areaList->setVisibleItemAll(m_showArea);
    if (m_worldList) m_worldList->setVisibleItemAll(!m_showArea);
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_menu").setString(Ui::Utils::message(4, kTextFile, m_showArea ? 83 : 84));
  }

  // Turns a row position into a destination and settles it. The window is disabled at the end, so
  // the isEnable() check drops further decisions until a No answer enables it again. A position
  // past the end of the shown list is ignored.
  void createConfirmDodoz(uint32_t position) {
    if (!isEnable()) return;
    const std::vector<int32_t>& indexes = m_showArea ? m_areaIndexes : m_worldIndexes;
    if (position >= indexes.size()) return;
    const int r = indexes[position];
    const bool area = m_showArea;
    const int question = keyWorldQuestion();
    if (question != 0) {
      Corvane::Menu::Se::playOpenWindow();
      m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::No, NoticeWindow::Yes},
                                                       true, true);
      m_box->setText(Ui::Utils::message(4, kTextFile, static_cast<unsigned short>(question)));
      m_box->setCallback([this](NoticeWindow&, NoticeWindow::eButton b) {
        if (b == NoticeWindow::Yes) m_answer = true;
        if (b == NoticeWindow::No) m_answer = false;
      });
      // The answer is acted on only when the box closes. r and area are captured by value, so the
      // destination is the one that was asked about.
      m_box->setCallbackClose([this, r, area] {
        if (m_answer) {
          setCloseProc();
          decide(r, area);
        } else {
          enable(true);
        }
      });
    } else {
      Corvane::Menu::Se::playDecide();
      decide(r, area);
      setCloseProc();
    }
    enable(false);
  }

  // Works from its arguments alone, so the delayed call from the box does not depend on which tab
  // is shown by then.
  static void decide(int r, bool area) {
    Skill::Player::Util::setDodozMap(r, area);
    DodozData::select(r, area);
    DodozData::setAfterSelect(r, area);
  }

  bool m_showArea = true;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_areaList;
  std::shared_ptr<Corvane::Menu::List::RadioButton> m_worldList;
  // Row position to data number, one vector per list, filled in setup() and read by the list
  // callbacks and createConfirmDodoz.
  std::vector<int32_t> m_areaIndexes;
  std::vector<int32_t> m_worldIndexes;
  std::array<std::shared_ptr<Corvane::Menu::Button::Basic>, 2> m_tabs;
  bool m_answer = false;
  tovix2d::RefPtr<NoticeWindow> m_box;
};

}  // namespace

tovix2d::RefPtr<DodozMenu> DodozMenu::create() {
  return tovix2d::RefPtr<DodozMenu>(&Tovix2dEx::createNodeRef<DodozMenuImpl>());
}

}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
