/*
 * Shows one item's name and description together with a monster window made for the same item. The
 * item number is fixed at creation, so a page that steps to another item builds a new window.
 * initializeCallback() fills the texts and hangs the sub-window in its holder node, and
 * getWindowSize() gives the page the combined size.
 */
#include "Corvane/Field/Menu/Library/Item/WinItem.h"

#include <utility>

#include "Corvane/Field/Menu/Library/Item/WinMonsterItem.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Item {
namespace {

class WinItemImpl final : public WinItem {
public:
  WinItemImpl(InitializationParameter param, int number) : m_param(std::move(param)), m_number(number) {}

  InitializationParameter initializationParameter() override { return m_param; }

  void initializeCallback() override {
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_index").setString(Corvane::Ui::Utils::getItemName(m_number));
    // The description carries control codes: it is laid out as a game message.
    Corvane::Menu::Utils::addGameMessage(&Tovix2dEx::child<tovix2d::Label>(*this, "lab_text"), 10, 0,
                                         static_cast<unsigned short>(m_number));
    tovix2d::RefPtr<WinMonsterItem> droppers = WinMonsterItem::create(m_number);
    tovix2d::Node& holder = Tovix2dEx::child(*this, "node_win_monster_skill");
    holder.addChild(droppers.get());
    // As in the action and trait windows, the position is adjusted only if the holder is not
    // itself a scene.
    if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*droppers);
  }

  // The width is the frame's and only the heights are added: 600 by 220 with a holder 180 high
  // gives 600 by 400.
  tovix2d::Size getWindowSize() override {
    const tovix2d::Size flame = Tovix2dEx::child(*this, "spr_win_flame").getContentSize();
    const tovix2d::Size droppers = Tovix2dEx::child(*this, "node_win_monster_skill").getContentSize();
    return tovix2d::Size(flame.width, flame.height + droppers.height);
  }

private:
  InitializationParameter m_param;
  int m_number;
};

}  // namespace

tovix2d::RefPtr<WinItem> WinItem::create(int number) {
  return create("2D/scene/library/kz_win_characteristic.ccreator", number);
}

tovix2d::RefPtr<WinItem> WinItem::create(const InitializationParameter& param, int number) {
  return Tovix2dEx::createNode<WinItemImpl, WinItem>(param, number);
}

}  // namespace Item
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
