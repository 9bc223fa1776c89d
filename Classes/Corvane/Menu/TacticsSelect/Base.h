#pragma once

#include <cstdint>
#include <memory>

#include "Battle/BtlMns.h"
#include "Corvane/Menu/WindowBase.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {

namespace Title {
class Main;
}
namespace MonsterStatus {
class MainPageBase;
}

namespace TacticsSelect {

namespace Window {
class Basic;
}

// The tactics choice of one monster: title bar, status page and the five tactics. It closes
// itself through the back path right after a decision, which is written into the monster.
class Base : public WindowBase {
public:
  ~Base() override;

  InitializationParameter initializationParameter() override {
    return "2D/scene/field_strategy/kz_menu_strategy.ccreator";
  }
  int32_t update() override;
  // Also builds the window; derived windows call it from their set-up.
  void setupCloseButton(bool closeButton, bool backButton) override;
  virtual std::unique_ptr<MonsterStatus::MainPageBase> createPage() const;

  // Shows the monster again in the title bar and the status page.
  void setStatus();
  Window::Basic* getTacticsWindow() const { return m_window.get(); }

protected:
  // Outside battle there is no battle monster.
  Base(MONSTER_INFO& info, const BTLMNS* battleMonster);

private:
  MONSTER_INFO& m_info;
  const BTLMNS* m_battleMonster;
  std::unique_ptr<Title::Main> m_title;
  std::unique_ptr<MonsterStatus::MainPageBase> m_page;
  tovix2d::RefPtr<Window::Basic> m_window;
};

}  // namespace TacticsSelect
}  // namespace Menu
}  // namespace Corvane
