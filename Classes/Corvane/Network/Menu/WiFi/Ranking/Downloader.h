#pragma once

#include <memory>
#include <string>

#include "Corvane/Network/Qen.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Ranking {

// The ranking board's requests to the shared client, one at a time, all into one record.
// The record is written by the running request: the owner keeps the downloader until the
// client is idle (canDispose).
class Downloader {
public:
  static std::unique_ptr<Downloader> create();
  // Over a given client (tests).
  static std::unique_ptr<Downloader> create(std::shared_ptr<Qen> client);
  virtual ~Downloader() = default;

  virtual bool startConnect() = 0;
  virtual bool finishConnect() const = 0;
  virtual bool isConnected() const = 0;
  virtual bool downloadMyRanking() = 0;
  virtual bool downloadPageRanking(int displayPage) = 0;
  virtual bool isFinished() const = 0;
  virtual bool isError() const = 0;
  virtual std::string getErrorString() const = 0;
  virtual void dangerousClearError() = 0;
  virtual const Qen::Ranking& getDownloadRanking() const = 0;
  virtual bool canDispose() const = 0;

protected:
  Downloader() = default;
};

}  // namespace Ranking
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
