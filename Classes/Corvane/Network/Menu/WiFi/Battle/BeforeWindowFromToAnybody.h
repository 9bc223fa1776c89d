#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Network/Menu/BattleCommon/BeforeWindowBase.h"
#include "Corvane/Network/Qen.h"
#include "GameData/OnlineRecords.h"
#include "tovix2d/base/RefPtr.h"

struct WIFI_BTL_TYPE;

namespace Corvane {
namespace Menu {
class Base;
}
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The window before a free online battle against any opponent: start the search, team set-up,
// rules and the own profile. It runs the search through the battle connection, offers a wider
// search and then a computer-played master, and opens the confirmation once an opponent is
// found; a confirmation closed without a battle starts the next search at once.
class BeforeWindowFromToAnybody : public BattleCommon::BeforeWindowBase {
public:
  enum eProc : int32_t {
    Idle = 0,
    Checking = 2,
    Searching = 3,
    NotFound = 4,
    WideSearch = 5,
    WideNotFound = 6,
    ComputerWait = 7,
    Found = 9,
  };
  enum eCommand : int32_t { SearchCommand = 0, TeamSetupCommand = 1, RuleCommand = 2, ProfileCommand = 3 };

  static tovix2d::RefPtr<BeforeWindowFromToAnybody> create();
  ~BeforeWindowFromToAnybody() override;

  void makeConfig(Corvane::Menu::List::Basic::Config& config) const override;
  unsigned int itemNum() const override { return 4; }
  void setupCallback() override;
  int32_t update() override;
  void returnSetup() override;
  void successCheckMyProfileAndTeam() override { startSearchEnemy(); }

  virtual int getMatchingType() const { return 1; }
  virtual WIFI_BTL_TYPE* getBattleWinHistory() const;
  virtual bool isMatchingSuccessful();
  virtual void closeMatchingWindow();
  virtual std::string getMatchingWaitMessage() const;
  virtual tovix2d::RefPtr<Corvane::Menu::Base> createConfirmEnemy();

  void setupDisconnectedCallback();
  // A decision on the command list, as the list makes it.
  void decideCommand(int command);
  void startSearchEnemy();
  void startMatching(bool expand);
  void callMatchingQen(int timeOutSeconds, bool expand);
  void endMatching();
  bool isOverSearchLimitTime() const;
  bool isNotFoundMatching() const;
  void failedMatching();
  void createTransitionMatching2Window();
  void updateMatchingWindow();

  Corvane::Menu::Window::NoticeWindow* messageBox() const { return m_box.get(); }
  const std::vector<OnlineForeignMaster::Data::Profile>& downloadedMasters() const { return m_masters; }
  const std::vector<OnlineForeignMaster::Data::Profile>& furtherMasters() const { return m_furtherMasters; }

protected:
  explicit BeforeWindowFromToAnybody(const char* title);

private:
  void releaseBox();
  void openWaitingBox();
  void openQuestion(int number, std::function<void()> no, std::function<void()> yes);
  void startComputerOpponent();
  void takeComputerOpponent();

  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> m_box;
  float m_waitSeconds = 0.0f;
  std::vector<OnlineForeignMaster::Data::Profile> m_masters;
  std::vector<OnlineForeignMaster::Data::Profile> m_furtherMasters;
  std::vector<OnlineForeignMaster::Data::OfficialNpc> m_officialMasters;
  // The window's own holder: the masters are written only while it lives.
  std::shared_ptr<Network::Qen> m_client;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
