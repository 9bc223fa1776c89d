#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterStatus {
class MainPageBase;
}
namespace Title {
class Main;
}
namespace Formation {

class Member;
class Window;

// The menu of a formation screen: a title bar with the current monster's name, its status page
// and the formation window over the shared member record. The battle and field formation
// menus derive from it.
class Base : public WindowBase {
public:
  Base(std::shared_ptr<Member> member, uint32_t currentUid);
  ~Base() override;

  InitializationParameter initializationParameter() override;
  void setup() override;
  void enable(bool enable) override;

  void setCurrentUid(uint32_t uid);
  void setMonster(uint32_t uid);

  virtual void setupCallback() {}
  virtual bool enableCloseButton() const { return true; }
  virtual std::unique_ptr<MonsterStatus::MainPageBase> createPage() const;

  uint32_t currentUid() const { return m_currentUid; }
  Window* formationWindow() const { return m_formationWindow.get(); }
  MonsterStatus::MainPageBase* statusPage() const { return m_statusPage.get(); }
  Title::Main* titleBar() const { return m_titleBar.get(); }
  const std::vector<MonsterPlateInfo>& partyPlateInfos() const { return m_partyPlateInfos; }
  const std::vector<MonsterPlateInfo>& standbyPlateInfos() const { return m_standbyPlateInfos; }

protected:
  std::shared_ptr<Member> member() const { return m_member; }
  // Shows the monster newly selected in the formation window, once per change of selection.
  void followSelection();

private:
  uint32_t m_currentUid;
  std::unique_ptr<Title::Main> m_titleBar;
  std::unique_ptr<MonsterStatus::MainPageBase> m_statusPage;
  tovix2d::RefPtr<Window> m_formationWindow;
  std::shared_ptr<Member> m_member;
  std::vector<MonsterPlateInfo> m_partyPlateInfos;
  std::vector<MonsterPlateInfo> m_standbyPlateInfos;
  uint32_t m_selectedUid = 0;
};

}  // namespace Formation
}  // namespace Menu
}  // namespace Corvane
