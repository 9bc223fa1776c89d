/*
 * Builds the blacksmith's two-row menu and sends a decided row to its next window. setup reads
 * once whether the player has equipment; onDecided then either refuses with a notice or pushes the
 * window for the row onto the menu manager.
 */
#include "Corvane/Blacksmith/Menu/Top/Main.h"

#include "Corvane/Blacksmith/Menu/Internal/Forge/Select.h"
#include "Corvane/Field/Menu/Equip/MonsterSelect.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "GameData/SynGameEquip.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Blacksmith {
namespace Menu {
namespace Top {

namespace {

class MainImpl final : public Main {
public:
  using Top::Base::setup;

  void setup() override {
    Base::setup(true);
    m_noEquip = SynGame_GetEquipNum() == 0;
  }
  // The top closes through its close button only.
  void addBackButton() override {}

  // The order must follow Main::Row, since onDecided compares the row index with Forge (0) and
  // Equip (1), and getItemNum must give the same count.
  void setItemList() override { m_itemTexts = {getTextForge(), getTextEquip()}; }
  std::string getHeaderText() const override { return getTextTitleName(); }
  unsigned getItemNum() const override { return 2; }

  void onDecided(const Corvane::Menu::List::DecideSingleCallbackInfo& info) override {
    // With no equipment both rows are refused, forging included.
    if (m_noEquip) {
      Corvane::Menu::Se::playNG();
      noticeWindow(getTextNoEquip());
      return;
    }
    Corvane::Menu::Manager* manager = getMenuManager();
    if (manager == nullptr) return;
    if (info.index == Forge) {
      manager->push(tovix2d::RefPtr<Corvane::Menu::Base>(Internal::Forge::Select::create().get()));
    } else if (info.index == Equip) {
      manager->push(
          tovix2d::RefPtr<Corvane::Menu::Base>(Corvane::Field::Menu::Equip::MonsterSelect::Initializer::create().get()));
    }
  }

private:
  bool m_noEquip = false;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Top
}  // namespace Menu
}  // namespace Blacksmith
}  // namespace Corvane
