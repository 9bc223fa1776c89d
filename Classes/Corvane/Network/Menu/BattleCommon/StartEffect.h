#pragma once

#include <array>
#include <cstdint>

#include "Corvane/Common/Menu/ViewPlayer/OnMenuBase.h"
#include "Corvane/Menu/Base.h"
#include "GameData/MonsterInfo.h"
#include "tovix2d/base/RefPtr.h"

namespace Communication {
struct PLAYER_DATA;
}

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
struct Profile;
}
}  // namespace OnlineForeignMaster
namespace Network {
namespace Menu {
namespace BattleCommon {

// The 3D figure of one side of the start effect; side 1 mirrors side 0.
class StartPlayerView : public Corvane::Common::Menu::ViewPlayer::OnMenuBase {
public:
  using DispParam = Corvane::Common::Menu::ViewPlayer::OnMenuBase::DispParam;
  struct Parameters {
    DispParam disp;
    CameraParam camera;
    ViewParam view;
  };

  static tovix2d::RefPtr<StartPlayerView> create(const DispParam& disp, int side);
  // The figure's place and camera from "Battle/Table/battle_power.nut" for the hero and side.
  static Parameters parameters(const DispParam& disp, int side);

protected:
  explicit StartPlayerView(const Parameters& p) : OnMenuBase(p.disp, p.camera, p.view) {}
};

// The two sides facing each other before an online battle: team names, rank grades, the
// rank of each party's power, the party plates and the player figures, with a fixed
// schedule of sounds.
class StartEffect : public Corvane::Menu::Base {
public:
  struct Side {
    std::array<MONSTER_INFO, 4> party{};
    uint8_t avatar = 0;
    uint8_t clothes = 0;
    int32_t rankPoints = 0;
  };

  static tovix2d::RefPtr<StartEffect> create(const OnlineForeignMaster::Data::Profile& own,
                                             const OnlineForeignMaster::Data::Profile& peer);
  static tovix2d::RefPtr<StartEffect> create(const std::array<MONSTER_INFO, 4>& ownParty,
                                             const std::array<MONSTER_INFO, 4>& peerParty,
                                             const Communication::PLAYER_DATA* own, const Communication::PLAYER_DATA* peer);

  // The clip has played to its end.
  virtual bool isEnd() const = 0;
  // Sounds played so far of the six.
  virtual uint32_t soundsPlayed() const = 0;

  // The power of a party: monsters in slot order while their slots fit in four.
  static int partyPower(const std::array<MONSTER_INFO, 4>& party);

protected:
  StartEffect() = default;
};

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
