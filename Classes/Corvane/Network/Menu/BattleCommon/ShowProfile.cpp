/*
 * Creates the profile window through a file-local class, so callers depend on ShowProfile alone.
 */
#include "Corvane/Network/Menu/BattleCommon/ShowProfile.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {
namespace {

// Adds nothing but a public constructor: the one in ShowProfile is protected, and createNode is
// given this class to build in its place.
class ShowProfileImpl final : public ShowProfile {
public:
  ShowProfileImpl(const OnlineForeignMaster::Data::Profile& profile, const std::string& title,
                  Profile::MainData::eDataType kind)
      : ShowProfile(profile, title, kind) {}
};

}  // namespace

tovix2d::RefPtr<ShowProfile> ShowProfile::create(const OnlineForeignMaster::Data::Profile& profile,
                                                 const std::string& title, Profile::MainData::eDataType kind) {
  return Tovix2dEx::createNode<ShowProfileImpl, ShowProfile>(profile, title, kind);
}

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
