/*
 * Makes the rows of a key list and writes keys into them. load builds a node tree from the layout
 * and stores it as a template, getResource looks that template up, and onSetupSub finds the labels
 * and sprites in the row's own tree. setupKeyInfo then fills these and can be called again for
 * another key.
 */
#include "Corvane/Field/Menu/Door/KeyPanel.h"

#include <vector>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/Door/KeyName.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyName.h"
#include "GameData/KeyRule.h"
#include "Text/Utf16String.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {

namespace {

// load stores the template under this name and getResource asks for it by the same one, so the two
// must agree.
constexpr const char* kTemplateKey = "Field::Menu::Door::KeyPanel";

class KeyPanelHelper final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_list_1tap.ccreator"; }
  void initializeCallback() override { Corvane::Menu::Base::setupRootNode(nodeTree(), true); }
};

}  // namespace

std::shared_ptr<KeyPanel> KeyPanel::create() {
  std::shared_ptr<KeyPanel> row(new KeyPanel());
  if (!row->init()) return nullptr;
  if (!row->initPanelObject()) return nullptr;
  return row;
}

KeyPanel::~KeyPanel() = default;

tovix2d::Node* KeyPanel::getResource() { return Corvane::Menu::List::Item::Basic::getTemplate(kTemplateKey); }

void KeyPanel::load() {
  Corvane::Menu::List::Item::Basic::setTemplate(kTemplateKey, Tovix2dEx::createNode<KeyPanelHelper, tovix2d::Node>());
}

void KeyPanel::onSetupSub() {
  tovix2d::Node& root = VOP_REF_OF_THROW(getRootNode());
  tovix2d::Node& key = Tovix2dEx::child(root, "node_key");
  key.setVisible(true);
  // These pointers are borrowed from the row's tree and not owned; they hold only as long as that
  // tree does.
  m_icon = &Tovix2dEx::child<tovix2d::Sprite>(key, "spr_icon_key");
  m_name = &Tovix2dEx::child<tovix2d::Label>(key, "lab_key_name");
  m_level = &Tovix2dEx::child<tovix2d::Label>(key, "lab_level");
  m_value = &Tovix2dEx::child<tovix2d::Label>(key, "lab_value");
  m_star = &Tovix2dEx::child<tovix2d::Label>(key, "lab_star");
  getSelectExpress()->setup(&Tovix2dEx::child(key, "spr_list_select"), Ui::Express::Visible::Type_Immediate, false);
  // The choice row's own title and star are not a key row's.
  for (tovix2d::Node* c : root.getChildren()) {
    if (c->getName() == "lab_star" || c->getName() == "lab_list_details") c->setVisible(false);
  }
  if (tovix2d::Node* panel = root.getChildByName("node_pnl")) {
    if (tovix2d::Node* star = panel->getChildByName("icon_star_01")) star->setVisible(false);
  }
}

// onSetupSub must have run before, as a pointer that is still null throws here. Both level labels
// are set visible or hidden on each call, so a row that goes from a custom key to a story key does
// not keep the old level on show.
void KeyPanel::setupKeyInfo(const KEY_INFO* info) {
  Ui::Utils::changeSprite(VOP_REF_OF_THROW(m_icon), getKeyIconPath(info));
  VOP_REF_OF_THROW(m_name).setString(makeKeyName(info));
  const bool levelled = Key::CheckTypeKey(info, Key::kCustom) || Key::CheckTypeKey(info, Key::kNetwork);
  VOP_REF_OF_THROW(m_level).setVisible(levelled);
  VOP_REF_OF_THROW(m_value).setVisible(levelled);
  if (levelled) {
    // The level word is the caption label's.
    m_value->setString(makeKeyLevelValue(info));
  }
  VOP_REF_OF_THROW(m_star).setVisible(info != nullptr && info->clear != 0);
}

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
