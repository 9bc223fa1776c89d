/*
 * Shows a list of four rows and opens the menu that belongs to the row decided. setupCallback
 * titles the rows and passes a decided row's index to decideCommand, which creates the next menu,
 * disables this window and pushes the new menu to the manager. The event flag kFavoriteFlag is
 * read twice, in start to grey out the favourite row and in decideCommand to refuse it.
 */
#include "Corvane/Network/Menu/BattleCommon/TeamSetupWindow.h"

#include <memory>

#include "Corvane/Battle/Menu/Rule/Utils.h"
#include "Corvane/Farm/Menu/FavoriteOrganize.h"
#include "Corvane/Field/Menu/Equip/MonsterSelect.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Network/Menu/BattleCommon/ChangeTactics.h"
#include "Corvane/Network/Menu/BattleCommon/NetworkBattleMemberOrganize.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {
namespace {

constexpr int kFavoriteFlag = 1248;
// Indexed by row, and the row index is also the eCommand value: row 1 shows message 14 and decides
// Favorite.
constexpr uint16_t kTitles[4] = {13, 14, 12, 11};

class TeamSetupWindowImpl final : public TeamSetupWindow {
public:
  TeamSetupWindowImpl(const char* title, const std::array<int, 8>& rule) : TeamSetupWindow(title, rule) {}

  void makeConfig(Corvane::Menu::List::Basic::Config& config) const override {
    config.itemNum = 4;
    config.columnNum = 1;
    config.rowNum = 4;
    config.createItem = [] {
      return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create());
    };
  }
  unsigned int itemNum() const override { return 4; }
  bool hasCloseButton() const override { return false; }

  void setupCallback() override {
    Corvane::Menu::Choice::Main* list = getChoice();
    if (list == nullptr) return;
    list->setup(
        [](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(info.item.get());
          // The index check keeps the read of kTitles inside its four entries; the cast gives null
          // for a row of another type.
          if (row == nullptr || info.index >= 4) return;
          row->setTitle(Ui::Utils::message(4, 24, kTitles[info.index]));
        },
        nullptr);
    list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
      decideCommand(static_cast<int>(info.index));
    });
  }

  // Shown but not to be chosen without the favourites.
  void start() override {
    if (SynGame_GetEvtBitFlg(kFavoriteFlag) != 0) return;
    if (Corvane::Menu::Choice::Main* list = getChoice()) {
      const auto& items = list->getItems();
      // With fewer than two rows there is no items[1] to grey out.
      if (items.size() > Favorite) items[Favorite]->setGrayOutAll(true);
    }
  }

  void decideCommand(int command) override {
    Corvane::Menu::Manager* manager = getMenuManager();
    if (!isEnable() || manager == nullptr) return;
    // Read again because decideCommand is public: a call that does not come from the list is
    // refused too.
    if (command == Favorite && SynGame_GetEvtBitFlg(kFavoriteFlag) == 0) return;
    // Holds its own reference, so the new menu outlives the temporary pointer, or the local one of
    // the Favorite case, that it is taken from.
    tovix2d::RefPtr<Corvane::Menu::Base> next;
    switch (command) {
      case Organize: next = NetworkBattleMemberOrganize::create(true).get(); break;
      case Favorite: {
        tovix2d::RefPtr<Farm::Menu::FavoriteOrganize> favorite =
            Farm::Menu::FavoriteOrganize::create(Farm::Menu::FavoriteOrganize::eMenuType_Farm);
        favorite->m_menuId = 2;
        favorite->onDontSave();
        next = favorite.get();
        break;
      }
      case Equipment: next = Field::Menu::Equip::MonsterSelect::Initializer::create().get(); break;
      case Tactics:
        next = ChangeTactics::create(Corvane::Battle::Menu::Rule::Utils::isAiOnlyFromRuleTable(ruleTable())).get();
        break;
      // An unknown command leaves before the window is disabled, so it can still be used.
      default: return;
    }
    // The qualified name calls this base version directly, without virtual dispatch.
    TitleAndChoice::enable(false);
    manager->push(next);
  }
};

}  // namespace

tovix2d::RefPtr<TeamSetupWindow> TeamSetupWindow::create(const char* title, const std::array<int, 8>& rule) {
  return Tovix2dEx::createNode<TeamSetupWindowImpl, TeamSetupWindow>(title, rule);
}

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
