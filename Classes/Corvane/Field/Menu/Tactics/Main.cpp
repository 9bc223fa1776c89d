/*
 * Shows three choices in a single column and opens a monster pick for the decided one. setup
 * builds the title and the list, whose callbacks fill the rows and pass a decided row to
 * decideChoice. That method creates the matching pick, disables this screen, applies the shared
 * sub screen settings and pushes the pick on the menu manager.
 */
#include "Corvane/Field/Menu/Tactics/Main.h"

#include <array>
#include <cstdint>
#include <memory>

#include "Base/Exception.h"
#include "Corvane/Field/Menu/SubScreenSettings.h"
#include "Corvane/Field/Menu/Tactics/MonsterSelect.h"
#include "Corvane/Menu/Choice/Item/Basic.h"
#include "Corvane/Menu/Choice/Main.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Title/Main.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Tactics {

namespace {

using Corvane::Menu::Choice::Item::Basic;

// The texts of the three choices, in choice order (group 4, file 37).
constexpr std::array<uint16_t, 3> kChoiceMessages = {1, 2, 7};

// The node is attached before its position is adjusted, and the adjustment is skipped when the
// slot is itself a scene.
void addAdjusted(tovix2d::Node& slot, tovix2d::Node& node) {
  slot.addChild(&node);
  if (dynamic_cast<tovix2d::Scene*>(&slot) == nullptr) Tovix2dEx::adjustPosition(node);
}

class MainImpl final : public Main {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/field_strategy/kz_menu_strategy_top.ccreator";
  }

  void setup() override {
    setupCloseButton(true, false);
    m_title = Corvane::Menu::Title::Main::create();
    addAdjusted(Tovix2dEx::child(*this, "node_header"), VOP_REF_OF_THROW(m_title->getRootNode()));
    m_title->setTitleName(Ui::Utils::message(4, 37, 0));

    Corvane::Menu::List::Basic::Config config;
    // The item and row counts both come from the text table, so the three choices fill one column
    // of three rows.
    config.itemNum = kChoiceMessages.size();
    config.columnNum = 1;
    config.rowNum = kChoiceMessages.size();
    config.createItem = [] { return std::shared_ptr<Corvane::Menu::List::Item::Basic>(Basic::create()); };
    m_choice = Corvane::Menu::Choice::Main::create(config);
    addAdjusted(Tovix2dEx::child(*this, "node_win_3line"), VOP_REF_OF_THROW(m_choice->getRootNode()));
    m_choice->setup(
        [](const Corvane::Menu::List::ItemCallbackInfo& info) {
          auto* item = dynamic_cast<Basic*>(info.item.get());
          // Rows that are not of the expected item type or lie beyond the text table are left
          // unfilled, which keeps the array access below in range.
          if (item == nullptr || info.index >= kChoiceMessages.size()) return;
          item->setTitle(Ui::Utils::message(4, 37, kChoiceMessages[info.index]));
          item->setVisibleStarIcon(false);
        },
        nullptr);
    // Merely selecting a row does nothing; only deciding one has an effect.
    m_choice->setCallbackOnSelect([](const Corvane::Menu::List::SelectCallbackInfo&) {});
    m_choice->setCallbackOnDecideSingle([this](const Corvane::Menu::List::DecideSingleCallbackInfo& info) {
      // The row index is used directly as an eChoice value, so kChoiceMessages has to keep the
      // enum's order: row 2 shows message 7 and opens DispSkillSelect.
      decideChoice(static_cast<int>(info.index));
    });
  }

  void enable(bool on) override {
    WindowBase::enable(on);
    // The list is created in setup, so an earlier call only reaches the base window.
    if (m_choice) m_choice->setEnableItemAll(on, true);
  }

  void decideChoice(int choice) override {
    // A second tap of the same frame arrives disabled and opens nothing.
    if (!isEnable()) return;
    tovix2d::RefPtr<Corvane::Menu::Base> next;
    switch (choice) {
      case Tactics:
        next = tovix2d::RefPtr<Corvane::Menu::Base>(MonsterSelect::TacticsSelect::create().get());
        break;
      case AIUseSkill:
        next = tovix2d::RefPtr<Corvane::Menu::Base>(MonsterSelect::AIUseSkillSelect::create().get());
        break;
      case DispSkill:
        next = tovix2d::RefPtr<Corvane::Menu::Base>(MonsterSelect::DispSkillSelect::create().get());
        break;
      default:
        // An unknown choice leaves before the screen is disabled, so it stays usable.
        return;
    }
    // Disabling comes before the push so that the check at the top turns away a further decision
    // while the pick is opening.
    enable(false);
    setSubScreenSettings(*next);
    if (getMenuManager() != nullptr) getMenuManager()->push(next);
  }

private:
  std::unique_ptr<Corvane::Menu::Title::Main> m_title;
  std::shared_ptr<Corvane::Menu::Choice::Main> m_choice;
};

}  // namespace

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<MainImpl, Main>(); }

}  // namespace Tactics
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
