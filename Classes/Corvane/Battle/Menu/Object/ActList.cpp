/*
 * Shows a battle member's actions as a two-column list from which the player picks one. create()
 * loads the scene and hangs it on the parent, and setup() then builds the rows. One cycle button
 * switches between one-tap picking and picking on the second tap with a description panel, the
 * other swaps the source array between actions and skills. Rows are known by index alone, which
 * actionOf() turns into an action for drawing, describing and deciding. The description mode is
 * shared by all lists in the process.
 */
#include "Corvane/Battle/Menu/Object/ActList.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Base/Exception.h"
#include "Battle/Action.h"
#include "Battle/BattleCallback.h"
#include "Battle/BtlMns.h"
#include "Corvane/Battle/Menu/Object/Tactics.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/DescriptAndButton.h"
#include "Corvane/Menu/List/Basic.h"
#include "Corvane/Menu/List/Item/Panel.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Express/Visible.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Object {
namespace {

namespace List = Corvane::Menu::List;
using Corvane::Menu::DescriptAndButton;

constexpr const char* kItemTemplate = "Battle::Menu::ActList::Item";
constexpr int kSkillNum = 64;
// Actions below this are drawn by name alone, without icon, cost or unit: 7 is plain, 8 gets the
// full row.
constexpr int kFirstSkill = 8;
// This code and the two below are compared with the mp field of the action's info, not with the
// computed cost, and make a usable row show a message in place of a number.
constexpr int kCostAll = 10000;
constexpr int kCostHalf = 10001;
constexpr int kCostAllToo = 10002;
constexpr int kStatusOneMp = 87;
const tovix2d::Color4B kWhite(255, 255, 255, 255);
const tovix2d::Color4B kYellow(255, 255, 0, 255);
// Rows are given the address of this vector, so it has to outlive them.
const std::vector<std::string> kGrayOutIgnore = {"spr_list_back", "spr_list_select"};

// Process-wide, as the player left it in the last list.
int s_descriptionMode = 0;

class ItemCreator final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/battle_order/kz_list_order.ccreator"; }
  void initializeCallback() override { Corvane::Menu::Base::setupRootNode(nodeTree(), true); }
};

class Item final : public List::Item::Panel {
public:
  static std::shared_ptr<Item> create() {
    // The constructor is private, which rules out make_shared; a row that fails to initialise is
    // dropped and null returned.
    std::shared_ptr<Item> row(new Item());
    if (!row->init() || !row->initPanelObject()) return nullptr;
    return row;
  }
  tovix2d::Node* getResource() override { return List::Item::Basic::getTemplate(kItemTemplate); }
  void load() override {
    // The scene is read only while no template is stored under the key, so later rows find the
    // first one's node.
    if (getResource() == nullptr) {
      List::Item::Basic::setTemplate(kItemTemplate, Tovix2dEx::createNode<ItemCreator, tovix2d::Node>());
    }
  }
  void onSetupSub() override {
    if (tovix2d::Node* select = Tovix2dEx::findChild(*getRootNode(), "spr_list_select")) {
      getSelectExpress()->setup(select, Ui::Express::Visible::Type_Immediate, false);
    }
  }
  template <class T = tovix2d::Node>
  T& node(const char* name) const {
    // Names are looked up from node_list_order, not from the row's root, where spr_list_select is
    // searched.
    return Tovix2dEx::child<T>(Tovix2dEx::child(*getRootNode(), "node_list_order"), name);
  }

private:
  Item() = default;
};

class ActListImpl final : public ActList {
public:
  explicit ActListImpl(tovix2d::Node& parent) : m_parent(&parent) {}

  InitializationParameter initializationParameter() override { return "2D/scene/battle_order/kz_menu_order.ccreator"; }

  void initializeCallback() override {
    Corvane::Menu::Base::setupRootNode(nodeTree(), true);
    m_parent->addChild(this);
    m_description = Corvane::Menu::Button::Cycle::create();
    tovix2d::Node& description = Tovix2dEx::child(nodeTree(), "node_btn_description");
    m_description->setup(&description, 0, [this](const Corvane::Menu::Button::CallbackInfo& info) {
      applyDescriptionMode(info.tag);
      Corvane::Menu::Se::playDecide();
    });
    m_description->setMaxMin(1, 0);
    m_descriptionOn = &Tovix2dEx::child(description, "lab_sort_on");
    m_descriptionOff = &Tovix2dEx::child(description, "lab_sort_off");
    m_sort = Corvane::Menu::Button::Cycle::create();
    tovix2d::Node& sort = Tovix2dEx::child(nodeTree(), "node_btn_sort");
    m_sort->setup(&sort, 0, [this](const Corvane::Menu::Button::CallbackInfo& info) {
      applyListKind(info.tag);
      Corvane::Menu::Se::playDecide();
    });
    m_sort->setMaxMin(1, 0);
    m_sortLabel = &Tovix2dEx::child<tovix2d::Label>(sort, "lab_sort_on");
    // Same text as applyListKind(0) sets, matching the initial m_listKind, so a setup without
    // history can leave the sort button alone.
    m_sortLabel->setString(Ui::Utils::message(4, 2, 6));
    Tovix2dEx::child(sort, "lab_sort_off").setVisible(false);
  }

  // Help, panel and list must be in place before the description mode is applied, because that
  // call shows the help window, hides the panel and sets the decide mode on the rows. The history
  // restores only the list kind; the description mode comes from the shared static.
  void setup(const IndividualData& data, const std::function<void(int)>& onDecide, tovix2d::RefPtr<TextWindow> help,
             std::optional<InputHistory> history) override {
    m_help = std::move(help);
    m_data = data;
    m_onDecide = onDecide;

    tovix2d::Node& place = Tovix2dEx::child(nodeTree(), "node_win_description_btn");
    m_panel = DescriptAndButton::create(DescriptAndButton::Choice);
    place.addChild(m_panel.get());
    if (dynamic_cast<tovix2d::Scene*>(&place) == nullptr) Tovix2dEx::adjustPosition(*m_panel);
    m_panel->setCallback([this] {
      if (m_list) m_list->decide();
    });

    // A negative count becomes 0 before the cast, which would otherwise turn -1 into 4294967295.
    const uint32_t n = static_cast<uint32_t>(m_data.actionCount > 0 ? m_data.actionCount : 0);
    List::Basic::Config config;
    config.listViewNode = &Tovix2dEx::child(nodeTree(), "node_list_view");
    config.itemNum = n;
    config.columnNum = 2;
    // Rounds up for the two columns: 5 actions need 3 rows, the last one half filled.
    config.rowNum = (n + 1) / 2;
    config.createItem = []() -> std::shared_ptr<List::Item::Basic> { return Item::create(); };
    m_list = List::RadioButton::create(config);
    if (!m_list) throw std::runtime_error("ActList: the list could not be made");
    m_list->setup([this](const List::ItemCallbackInfo& info) { updateItem(info); },
                  [](const List::ItemCallbackInfo& info) {
                    info.item->setSelectableGrayOutIgnoreNames(&kGrayOutIgnore);
                  });
    m_list->setCallbackOnSelect([this](const List::SelectCallbackInfo& info) {
      showDescription(info.isSelect ? static_cast<int>(info.index) : -1);
    });
    m_list->setCallbackOnDecideSingle([this](const List::DecideSingleCallbackInfo& info) { decideCheck(info.index); });
    m_list->setEnable(true);

    m_panel->setVisible(false);
    applyDescriptionMode(s_descriptionMode);
    m_description->setValue(s_descriptionMode, false);
    if (history) {
      m_sort->setValue(history->listKind, false);
      applyListKind(history->listKind);
    }
  }

  void close() override {
    if (m_list) m_list->unselectAll();
    removeFromParent();
  }

  InputHistory getInputHistory() const override { return m_history; }

  // Gives -1 when the current kind's array is null, the index is past the actions, or the kind is
  // neither 0 nor 1. The skill branch is bounded by kSkillNum instead and throws from index 64 on,
  // even with no skill array. A skill entry is returned as stored, so it may itself be an invalid
  // action.
  int actionOf(uint32_t index) const override {
    if (m_listKind == 0) {
      return m_data.actions != nullptr && index < static_cast<uint32_t>(m_data.actionCount) ? m_data.actions[index] : -1;
    }
    if (m_listKind == 1) {
      if (index >= kSkillNum) throw std::out_of_range("array::at");
      return m_data.skills != nullptr ? m_data.skills[index] : -1;
    }
    return -1;
  }

  // Skills are counted up to the first invalid entry or 64, and a run of nothing but zeros counts
  // as none. The result is capped at actionCount because setup() asks for just that many rows:
  // with an actionCount of 12, 9 valid skills that are not all zero give 9, and 15 give 12.
  uint32_t shownCount() const override {
    uint32_t n = 0;
    if (m_listKind == 0) {
      n = static_cast<uint32_t>(m_data.actionCount > 0 ? m_data.actionCount : 0);
    } else if (m_listKind == 1 && m_data.skills != nullptr) {
      bool any = false;
      while (n < kSkillNum && !Action_IsInvalid(m_data.skills[n])) {
        any = any || m_data.skills[n] != 0;
        ++n;
      }
      if (!any) n = 0;
    }
    const uint32_t most = static_cast<uint32_t>(m_data.actionCount > 0 ? m_data.actionCount : 0);
    return n < most ? n : most;
  }

private:
  BTLMNS* actor() const { return BtlMns_GetBtlMns(0, m_data.index); }

  // Mode 0 restores the help window and clears panel and selection; mode 1 leaves those to
  // showDescription(). The null checks matter because the button exists from initializeCallback()
  // on, before setup() supplies help, panel and list. Any other value changes nothing on screen
  // but is still stored.
  void applyDescriptionMode(int mode) {
    if (mode == 1) {
      m_descriptionOn->setVisible(true);
      m_descriptionOff->setVisible(false);
      setDecideModeAll(List::Item::Panel::SecondTapDecides);
    } else if (mode == 0) {
      m_descriptionOn->setVisible(false);
      m_descriptionOff->setVisible(true);
      if (m_help) m_help->setVisible(true);
      if (m_panel) m_panel->setVisible(false);
      if (m_list) m_list->unselectAll();
      setDecideModeAll(List::Item::Panel::OneTapDecides);
    }
    m_descriptionMode = mode;
    s_descriptionMode = mode;
  }

  void setDecideModeAll(List::Item::Panel::eDecideMode mode) {
    if (!m_list) return;
    for (const auto& item : m_list->getItems()) {
      if (auto* panel = dynamic_cast<List::Item::Panel*>(item.get())) panel->setDecideMode(mode);
    }
  }

  void applyListKind(int kind) {
    m_sortLabel->setString(Ui::Utils::message(4, 2, kind == 1 ? 5 : kind == 0 ? 6 : 0));
    m_listKind = kind;
    m_history.listKind = kind;
    // Comes after m_listKind is set, since shownCount() counts for the stored kind.
    if (m_list) m_list->filtering(shownCount());
  }

  // The sign test comes first, so the -1 of actionOf() never reaches the engine's check.
  bool usable(int act) const { return act >= 0 && BattleCommond::CheckActionEnable(m_data.index, act); }

  void updateItem(const List::ItemCallbackInfo& info) {
    auto* item = dynamic_cast<Item*>(info.item.get());
    if (item == nullptr) return;
    const int act = actionOf(info.index);
    BTLMNS* m = actor();
    const int mp = m != nullptr ? BtlMns_GetPrmMp(m) : 0;
    const FEAT* feat = m != nullptr && m->info != nullptr ? &m->info->feat : nullptr;
    const int cost = act >= 0 ? Action_GetActMp(act, mp, feat, m != nullptr ? &m->sts : nullptr) : 0;
    const bool ok = usable(act);
    auto& name = item->node<tovix2d::Label>("lab_item_name");
    auto& plainName = item->node<tovix2d::Label>("lab_item_name_no_icon");
    auto& label = item->node<tovix2d::Label>("lab_item_number");
    tovix2d::Node& number = label;
    tovix2d::Node& unit = item->node("lab_item_unit");
    tovix2d::Node& icons = item->node("node_icon_technique");
    // A row can be filled again for another action, so old icons go first and both branches below
    // set the visibility of all four labels.
    icons.removeAllChildren();
    // An act of -1 also takes this branch, so Action_GetActInfo() is asked only about actions from
    // 8 up.
    if (act < kFirstSkill) {
      plainName.setVisible(true);
      plainName.setString(Ui::Utils::getActionName(act));
      name.setVisible(false);
      number.setVisible(false);
      unit.setVisible(false);
    } else {
      if (std::optional<std::string> icon = Corvane::Menu::Utils::Icon::getTechniqueIconFileName(act)) {
        Ui::Utils::addSprite(icons, *icon, true, "spr_addsprite");
      }
      name.setVisible(true);
      name.setString(Ui::Utils::getActionName(act));
      plainName.setVisible(false);
      number.setVisible(true);
      unit.setVisible(true);
      const int code = Action_GetActInfo(act)->mp;
      tovix2d::Color4B colour = kWhite;
      // The messages are for usable actions only: an unusable one with code 10000 shows its
      // computed cost in white. Yellow needs a usable action, a cost of exactly 1 and a non-zero
      // level at status index 87.
      if (ok && (code == kCostAll || code == kCostAllToo)) {
        label.setString(Ui::Utils::message(4, 29, 0));
      } else if (ok && code == kCostHalf) {
        label.setString(Ui::Utils::message(4, 29, 1));
      } else {
        label.setString(std::to_string(cost));
        if (ok && cost == 1 && m != nullptr && m->sts.level[kStatusOneMp] != 0) colour = kYellow;
      }
      Ui::Utils::setLabelColor(label, colour);
    }
    item->setSelectableGrayOut(!ok);
  }

  void showDescription(int index) {
    if (index < 0) {
      m_panel->setVisible(false);
      return;
    }
    const int act = actionOf(static_cast<uint32_t>(index));
    const bool ok = usable(act);
    m_panel->setVisible(true);
    m_panel->setDescription(Ui::Utils::getActionHelp(act));
    m_panel->setEnable(ok);
    m_panelEnabled = ok;
    m_panel->setDecideSe(ok ? Corvane::Menu::Se::Decide : Corvane::Menu::Se::Ng);
    // The help window gives way to the description and is shown again when mode 0 is applied.
    if (m_help) m_help->setVisible(false);
  }

  void decideCheck(uint32_t index) {
    const int act = actionOf(index);
    // m_panelEnabled starts false and keeps the verdict on the last described row, so nothing is
    // decided until showDescription() has met a usable action. The decided row is then checked on
    // its own, as it is looked up by its own index.
    if (!m_panelEnabled || !usable(act)) return;
    if (m_onDecide) m_onDecide(act);
    // Switched off once a choice has been reported; setup() is what enables a list.
    m_list->setEnable(false);
  }

  tovix2d::Node* m_parent;
  IndividualData m_data;
  InputHistory m_history;
  std::function<void(int)> m_onDecide;
  tovix2d::RefPtr<TextWindow> m_help;
  std::shared_ptr<List::RadioButton> m_list;
  tovix2d::RefPtr<DescriptAndButton> m_panel;
  bool m_panelEnabled = false;
  std::shared_ptr<Corvane::Menu::Button::Cycle> m_description;
  tovix2d::Node* m_descriptionOn = nullptr;
  tovix2d::Node* m_descriptionOff = nullptr;
  std::shared_ptr<Corvane::Menu::Button::Cycle> m_sort;
  tovix2d::Label* m_sortLabel = nullptr;
  int m_descriptionMode = 0;
  int m_listKind = 0;
};

}  // namespace

tovix2d::RefPtr<ActList> ActList::create(tovix2d::Node& parent) {
  return Tovix2dEx::createNode<ActListImpl, ActList>(parent);
}

// Needs no open list: it gives 0 until some list applies another mode.
int ActList::sharedDescriptionMode() { return s_descriptionMode; }

}  // namespace Object
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
