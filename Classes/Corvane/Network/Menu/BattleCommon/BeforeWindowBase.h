#pragma once

#include <array>
#include <string>

#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "Corvane/Menu/Window/TitleAndChoice.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
class PartyRank;
class PartyAndStandbyWindow;
namespace Window {
class NoticeWindow;
}
}  // namespace Menu
namespace Network {
namespace Menu {
namespace BattleCommon {

// The window before an online battle: its commands, the party and standby plates with the
// party rank, and the checks of the own profile and party against the battle's rule. The
// derived window names the commands and goes on in successCheckMyProfileAndTeam.
class BeforeWindowBase : public Corvane::Menu::Window::TitleAndChoice {
public:
  ~BeforeWindowBase() override;

  InitializationParameter initializationParameter() override { return "2D/scene/network/kz_menu_battle.ccreator"; }
  void setup() override;
  void preSetupCallback() override;
  void returnSetup() override;
  std::string titleName() const override { return m_title; }
  const char* titleNodeName() const override { return "header"; }
  const char* itemNodeName() const override { return "node_win_list"; }

  // Called once the own profile and the party have passed both checks.
  virtual void successCheckMyProfileAndTeam() {}

  // The derived window disables itself before it calls this.
  void checkMyProfileAndTeam();
  bool profileCheck();
  void setupPartyWindow();
  void resetPartyWindow();

  const Corvane::Battle::Menu::Rule::RuleTable& ruleTable() const { return m_rule; }
  Corvane::Menu::PartyAndStandbyWindow* partyWindow() const { return m_partyWindow.get(); }
  Corvane::Menu::Window::NoticeWindow* heldNotice() const { return m_notice.get(); }

protected:
  BeforeWindowBase(const char* title, const std::array<int, 8>& rule);

private:
  void partyCheck();
  void holdNotice(tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> notice);

  std::string m_title;
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> m_notice;
  tovix2d::RefPtr<Corvane::Menu::PartyRank> m_rank;
  tovix2d::RefPtr<Corvane::Menu::PartyAndStandbyWindow> m_partyWindow;
  Corvane::Battle::Menu::Rule::RuleTable m_rule;
};

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
