#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Title/Menu/PresentBox/PresentRules.h"

namespace Corvane::Title::Menu {

// One present's condition as the service sends it.
struct PresentCondition {
  std::string presentId;
  int type = 0;
  int target = 0;
  int value = 0;
};

// What the present updater needs of the online client (the client stands in behind it). The
// requests are queued and fill the given buffers when they have run; the client keeps a buffer
// alive while it writes, so an updater may go at any time.
class PresentClient {
public:
  virtual ~PresentClient() = default;
  virtual bool isIdle() const = 0;
  virtual void initialize() = 0;  // the login
  // The last request's error code; 0 none.
  virtual int lastError() const = 0;
  virtual std::string errorMessage() const = 0;
  virtual void downloadPresentCondition(std::shared_ptr<std::vector<PresentCondition>> into) = 0;
  virtual void downloadPresent(const std::string& id, std::shared_ptr<NetworkPresent> into) = 0;
  virtual void notifyReceivedPresent(const std::vector<std::string>& ids) = 0;
};

// Whether the game record meets a present's condition.
bool presentConditionHolds(const PresentCondition& condition);

// Fetches the presents the game record meets, merges them into the box, reports them and saves.
// The owner runs step() once a frame until isEnd().
class UpdatePresentBox {
public:
  // save: writes the save file (BackupOperator::BackupSaveData).
  static std::unique_ptr<UpdatePresentBox> create(PresentClient& client, std::function<int()> save);
  virtual ~UpdatePresentBox() = default;

  virtual void step() = 0;
  virtual bool isEnd() const = 0;
  virtual bool isServerError() const = 0;
  virtual bool isConnectionError() const = 0;
  virtual std::string getErrorMessage() const = 0;
};

}  // namespace Corvane::Title::Menu
