/*
 * Offers three tactics commands in a single column and pushes the selection menu that belongs to
 * the chosen one. The list callbacks set the row titles and pass the row index on as the command.
 * Deciding disables the window first, which blocks a second decision until something enables it
 * again. In tactics-only mode the DispSkill row is greyed but still answers, with a notice instead
 * of a menu.
 */
#include "Corvane/Network/Menu/BattleCommon/ChangeTactics.h"

#include <memory>
#include <string>

#include "Corvane/Field/Menu/Tactics/MonsterSelect.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {
namespace {

// Last argument of message(4, 37, n) for each row, in row order: row 2 shows message(4, 37, 7).
constexpr uint16_t kTitles[3] = {1, 2, 7};
namespace Picks = Corvane::Field::Menu::Tactics::MonsterSelect;

class ChangeTacticsImpl final : public ChangeTactics {
public:
  explicit ChangeTacticsImpl(bool tacticsOnly) : m_title(Ui::Utils::message(4, 37, 0)), m_tacticsOnly(tacticsOnly) {}

  InitializationParameter initializationParameter() override {
    return "2D/scene/field_strategy/kz_menu_strategy_top.ccreator";
  }
  std::string titleName() const override { return m_title; }
  unsigned int itemNum() const override { return 3; }
  // The count here, itemNum() and the length of kTitles have to agree; a fourth row would be
  // created but left without a title.
  void makeConfig(Corvane::Menu::List::Basic::Config& config) const override {
    config.itemNum = 3;
    config.columnNum = 1;
    config.rowNum = 3;
    config.createItem = [] {
      return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Corvane::Menu::Choice::Item::Basic::create());
    };
  }

  void setupCallback() override {
    Corvane::Menu::Choice::Main* list = getChoice();
    if (list == nullptr) return;
    list->setup(
        [](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto* row = dynamic_cast<Corvane::Menu::Choice::Item::Basic*>(info.item.get());
          // The index test also keeps the read of kTitles within its three entries.
          if (row == nullptr || info.index >= 3) return;
          row->setTitle(Ui::Utils::message(4, 37, kTitles[info.index]));
          row->setVisibleStarIcon(false);
        },
        nullptr);
    list->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
      // The index is used as the command unchanged, so the row order must match the values of
      // Tactics, AIUseSkill and DispSkill.
      decideCommand(static_cast<int>(info.index));
    });
  }

  // Greying changes the row only; the refusal itself is made in decideCommand(). The size test
  // covers a list that has fewer rows than expected.
  void start() override {
    if (!m_tacticsOnly) return;
    if (Corvane::Menu::Choice::Main* list = getChoice()) {
      const auto& items = list->getItems();
      if (items.size() > DispSkill) items[DispSkill]->setGrayOutAll(true);
    }
  }

  void decideCommand(int command) override {
    Corvane::Menu::Manager* manager = getMenuManager();
    if (!isEnable() || manager == nullptr) return;
    // From here on a further decision stops at the isEnable() test above. Closing the notice or an
    // unknown command enables the window again.
    WindowBase::enable(false);
    if (command == DispSkill && m_tacticsOnly) {
      m_notice = Corvane::Menu::Utils::createNoticeWindowHelper(Corvane::Menu::Window::NoticeWindow::Standard,
                                                                {Corvane::Menu::Window::NoticeWindow::Decision},
                                                                Ui::Utils::message(4, 24, 45), true);
      if (m_notice) {
        m_notice->setCallbackClose([this] {
          m_notice = nullptr;
          WindowBase::enable(true);
        });
      }
      return;
    }
    tovix2d::RefPtr<Corvane::Menu::Base> next;
    switch (command) {
      // The new menu is held by next before the temporary pointer from create() goes away at the
      // end of the statement.
      case Tactics: next = Picks::TacticsSelect::create().get(); break;
      case AIUseSkill: next = Picks::AIUseSkillSelect::create().get(); break;
      case DispSkill: next = Picks::DispSkillSelect::create().get(); break;
      default: WindowBase::enable(true); return;
    }
    // These settings are made before the push, so the manager receives the menu complete.
    next->m_menuId = 0;
    next->m_closeTargetId = 1;
    next->m_openEffect = 1;
    next->m_closeEffect = 1;
    next->m_keepLowerVisible = false;
    next->m_forceBackButton = false;
    next->m_ownTouchBlock = true;
    manager->push(next);
  }

  ~ChangeTacticsImpl() override {
    // A notice still open would otherwise call back into this window after it is gone.
    if (m_notice) {
      m_notice->setCallbackClose(nullptr);
      m_notice->close();
    }
  }

private:
  std::string m_title;
  bool m_tacticsOnly;
  // Null unless a notice is open; kept so that the destructor can detach and close it.
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> m_notice;
};

}  // namespace

tovix2d::RefPtr<ChangeTactics> ChangeTactics::create(bool tacticsOnly) {
  return Tovix2dEx::createNode<ChangeTacticsImpl, ChangeTactics>(tacticsOnly);
}

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
