#pragma once

#include <cstdint>

#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace Profile {
class MainData;
}
}  // namespace Menu
}  // namespace Network
namespace OnlineForeignMaster {
namespace Data {
struct Profile;
struct OtherPlayer;
struct OfficialNpc;
}  // namespace Data
namespace Menu {

// One stored master's profile: a master not fought yet (or the official master not beaten yet)
// is offered a battle; Yes leaves event number 31 to the script, anything else clears it.
class OtherProfile : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<OtherProfile> create(const Data::Profile& profile, bool isOfficial, unsigned char won,
                                              unsigned char fought);
  static tovix2d::RefPtr<OtherProfile> create(const Data::OfficialNpc& official);
  static tovix2d::RefPtr<OtherProfile> create(const Data::OtherPlayer& other);

  virtual const Data::Profile& profile() const = 0;
  virtual bool isOfficial() const = 0;
  virtual bool offersBattle() const = 0;
  virtual Corvane::Network::Menu::Profile::MainData& page() const = 0;

protected:
  OtherProfile() = default;
};

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
