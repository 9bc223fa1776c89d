#pragma once

#include <memory>
#include <string>

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
struct Profile;
}
}  // namespace OnlineForeignMaster
namespace Network {
class Qen;
namespace Menu {
namespace Profile {

// Log in, then upload one master profile. Holds nothing of its own but the shared client.
class Uploader {
public:
  static std::unique_ptr<Uploader> create();
  // Over a given client (tests).
  static std::unique_ptr<Uploader> create(std::shared_ptr<Qen> client);
  virtual ~Uploader() = default;

  virtual bool startConnect() = 0;
  virtual bool finishConnect() const = 0;
  virtual bool isConnected() const = 0;
  // Only once logged in and idle; the client keeps its own copy of the record.
  virtual bool uploadProfileData(const OnlineForeignMaster::Data::Profile& profile) = 0;
  virtual bool isFinished() const = 0;
  virtual bool isError() const = 0;
  virtual std::string getErrorString() const = 0;
  virtual bool canDispose() const = 0;

protected:
  Uploader() = default;
};

}  // namespace Profile
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
