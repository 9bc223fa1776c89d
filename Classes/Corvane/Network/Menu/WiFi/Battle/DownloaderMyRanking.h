#pragma once

#include <cstdint>
#include <memory>

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// The player's own rank fetched through the battle connection's client: start when canStart,
// update once a frame, read result once finished, then destroy. A client error ends it with
// an invalid result: the caller keeps the old rank.
class DownloaderMyRanking {
public:
  struct MyRankingResult {
    int32_t rank = 0;
    bool valid = false;
  };
  enum eState : int32_t { Idle = 0, Requested = 1, Downloading = 2, Finished = 3 };

  static std::unique_ptr<DownloaderMyRanking> create();
  virtual ~DownloaderMyRanking() = default;

  virtual bool canStart() const = 0;
  virtual void start() = 0;
  virtual bool isFinished() const = 0;
  virtual MyRankingResult result() const = 0;
  virtual void update() = 0;

protected:
  DownloaderMyRanking() = default;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
