#pragma once

#include <cstdint>

#include "Corvane/Network/Menu/WiFi/Battle/BeforeWindowFromToAnybody.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Ranking {
class Data;
}
namespace Battle {

// The search window of a ranked battle: first the own ranking position is fetched and, on the
// first visit, ranked battles are explained; a button opens the ranking board.
class BeforeWindowFromToAnybodyRank : public BeforeWindowFromToAnybody {
public:
  enum eState : int32_t { Download = 1, Explanation = 2, Ready = 3 };

  static tovix2d::RefPtr<BeforeWindowFromToAnybodyRank> create(bool ranking);

  int getMatchingType() const override { return 2; }
  WIFI_BTL_TYPE* getBattleWinHistory() const override;
  std::string getMatchingWaitMessage() const override;
  tovix2d::RefPtr<Corvane::Menu::Base> createConfirmEnemy() override;

  virtual eState getState() const = 0;
  // Made by the first press of the ranking button, then handed to every board.
  virtual const Ranking::Data* rankingData() const = 0;
  // A press on the ranking board button, as the button makes it.
  virtual void pressRankingButton() = 0;

protected:
  BeforeWindowFromToAnybodyRank();
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
