#pragma once

#include <memory>
#include <string>

namespace tovix2d {
class Node;
}

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
struct Profile;
}
}  // namespace OnlineForeignMaster
namespace Network {
namespace Menu {
namespace Profile {

// The profile page a screen shows for one player or master, filled from a profile record.
// Kept to the name and the comment until the profile pages exist.
class MainData {
public:
  enum eDataType : int { Own = 0, Opponent = 1, RankedOpponent = 2, Master = 3 };

  // The window's "node_win_profile" and "node_profile_details" nodes; both must outlive the page.
  static std::unique_ptr<MainData> create(eDataType type, tovix2d::Node& shortParent, tovix2d::Node& detailsParent);
  virtual ~MainData() = default;

  virtual void setup(const OnlineForeignMaster::Data::Profile& profile) = 0;
  virtual void setPlayerName(const std::string& name) = 0;
  virtual void setComment(const std::string& comment) = 0;
  // True hides the trophy and the master values (the official master's).
  virtual void hideDetails(bool hide) = 0;
  virtual void setVisible(bool visible) = 0;
  virtual std::string playerName() const = 0;
  virtual bool isDetailsHidden() const = 0;

protected:
  MainData() = default;
};

}  // namespace Profile
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
