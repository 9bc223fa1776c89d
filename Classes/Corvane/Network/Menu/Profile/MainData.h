#pragma once

#include <cstdint>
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

class PlayerData01;
class Master01;
class Details;

// The profile of one player or master as every screen shows it: the short profile beside
// the pages, and the data pages paged left and right, filled from a profile record.
class MainData {
public:
  enum eDataType : int { Own = 0, Opponent = 1, RankedOpponent = 2, Master = 3 };

  // The window's "node_win_profile" and "node_profile_details" nodes; both must outlive the
  // pages. The own profile is filled from the save at once; any other kind than the four
  // builds nothing.
  static std::unique_ptr<MainData> create(eDataType type, tovix2d::Node& shortParent, tovix2d::Node& detailsParent);
  virtual ~MainData() = default;

  virtual void setup(const OnlineForeignMaster::Data::Profile& profile) = 0;
  // Null for a kind without that page.
  virtual PlayerData01* partyPage() const = 0;
  virtual PlayerData01* standbyPage() const = 0;
  virtual Master01* masterPage() const = 0;
  virtual void setPlayerName(const std::string& name) = 0;
  virtual void setTrophy(uint8_t trophy) = 0;
  virtual void setComment(const std::string& comment) = 0;
  // True hides the trophy and the master values (the official master's).
  virtual void hideDetails(bool hide) = 0;
  virtual void setVisible(bool visible) = 0;
  virtual void updateRanking(const OnlineForeignMaster::Data::Profile& profile) = 0;

  virtual std::string playerName() const = 0;
  virtual bool isDetailsHidden() const = 0;
  virtual Details* details() const = 0;

protected:
  MainData() = default;
};

}  // namespace Profile
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
