/*
 * Makes the rows of the strategy skill list, all based on one scene template that load stores
 * under a key and getResource fetches. setType turns a row into the wanted kind: it shows one of
 * two button groups, sets the action's name and icon, and creates the buttons anew. A press lights
 * the button first and then tells the tap callback the action and the button's position. The row
 * does not store the choice itself.
 */
#include "Corvane/Menu/StrategySkillSelect/ListItem.h"

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Express/Visible.h"
#include "Corvane/Ui/Utils.h"
#include "Script/MenuWndMsg.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace StrategySkillSelect {
namespace {

constexpr const char* kTemplateKey = "StrategySkillSelect::ListItem";

class StrategySkillSelectCreator final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/list/kz_list_strategy.ccreator"; }
  void initializeCallback() override { Menu::Base::setupRootNode(nodeTree(), true); }
};

struct ButtonGroup {
  const char* group;
  std::vector<const char*> buttons;
};

// Indexed by eType, so the AI icons must stay first and on/off second. A button's position in its
// group is its tag and the index reported on a press: in a Display row 0 is on and 1 is off.
const ButtonGroup kGroups[] = {
    {"node_ai_icon", {"node_btn_ai_icon01", "node_btn_ai_icon02", "node_btn_ai_icon03"}},
    {"node_on_off", {"node_btn_on", "node_btn_off"}},
};

// The technique icon of a name-icon code: 22, 23 and 24 have their own, the rest the first.
int techniqueOf(int group) {
  switch (group) {
    case 22: return 1;
    case 23: return 2;
    case 24: return 3;
    // Group 21 ends up here, as does any code without an icon of its own.
    default: return 0;
  }
}

}  // namespace

std::shared_ptr<ListItem> ListItem::create() {
  std::shared_ptr<ListItem> row(new ListItem());
  // A row that fails either step is dropped and the caller gets null.
  if (!row->init() || !row->initPanelObject()) return nullptr;
  return row;
}

tovix2d::Node* ListItem::getResource() { return List::Item::Basic::getTemplate(kTemplateKey); }

void ListItem::load() {
  List::Item::Basic::setTemplate(kTemplateKey, Tovix2dEx::createNode<StrategySkillSelectCreator, tovix2d::Node>());
}

// Finds the two button holders once and keeps plain pointers to them; the nodes belong to the
// row's tree.
void ListItem::onSetupSub() {
  tovix2d::Node& root = *getRootNode();
  getSelectExpress()->setup(&Tovix2dEx::child(root, "node_select"), Ui::Express::Visible::Type_Immediate, false);
  m_aiIcon = &Tovix2dEx::child(root, kGroups[AiUse].group);
  m_onOff = &Tovix2dEx::child(root, kGroups[Display].group);
}

void ListItem::setType(eType type, int action, int chosen) {
  // Any value other than Display becomes AiUse, so m_type is always a valid index into kGroups.
  m_type = type == Display ? Display : AiUse;
  m_action = action;
  // The list may fill a row before its set-up has run.
  if (m_aiIcon == nullptr) m_aiIcon = &Tovix2dEx::child(*getRootNode(), kGroups[AiUse].group);
  if (m_onOff == nullptr) m_onOff = &Tovix2dEx::child(*getRootNode(), kGroups[Display].group);
  // Both holders are set each time, because a row filled earlier may have shown the other kind.
  m_aiIcon->setVisible(m_type == AiUse);
  m_onOff->setVisible(m_type == Display);
  tovix2d::Label* name = getLabSkillDetailsLabel();
  name->setString(Ui::Utils::getActionName(action));
  const std::string& icon = Utils::Icon::getTechniqueIconFileName(
      static_cast<Utils::Icon::eTechniqueFiles>(techniqueOf(GetActionNameIcon(action))));
  // Without a file name the sprite keeps its present picture.
  if (!icon.empty()) {
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(*getRootNode(), "node_icon_technique"), icon);
  }
  // A row may be filled more than once, so the buttons of the previous fill go first; otherwise
  // their positions would no longer match the tags.
  m_buttons.clear();
  const ButtonGroup& group = kGroups[m_type];
  tovix2d::Node& holder = m_type == AiUse ? *m_aiIcon : *m_onOff;
  for (size_t k = 0; k < group.buttons.size(); ++k) {
    std::shared_ptr<Button::Basic> button = Button::Basic::create();
    button->setup(&Tovix2dEx::child(holder, group.buttons[k]), static_cast<int32_t>(k),
                  [this](const Button::CallbackInfo& info) {
                    selectButton(info.tag);
                    // m_tap is read at the press, not when the button is made, so it may be set
                    // after setType, as the strategy window does. Pressing the third AI button of
                    // action 40 reports action 40, index 2.
                    if (m_tap) m_tap(CallbackInfo{m_action, info.tag});
                  });
    m_buttons.push_back(std::move(button));
  }
  // Comes last, since it can light just the buttons that exist by now. The tap callback is not
  // called for this first choice.
  selectButton(chosen);
}

void ListItem::selectButton(int k) {
  // Turns the others off as it lights button k; a k outside the group leaves them all off.
  for (size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i]->expressEnable(static_cast<int>(i) == k);
  // Also takes the grey away when k is 0 or 1. Display rows leave the name's look alone, whichever
  // button is lit.
  if (m_type == AiUse) Utils::setGrayOutNode(*getLabSkillDetailsLabel(), k == 2);
}

tovix2d::Label* ListItem::getLabSkillDetailsLabel() const {
  return &Tovix2dEx::child<tovix2d::Label>(*getRootNode(), "lab_skill_details");
}

}  // namespace StrategySkillSelect
}  // namespace Menu
}  // namespace Corvane
