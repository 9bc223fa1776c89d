#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Corvane/Title/Menu/OperatorInformation/Utility.h"

namespace Corvane::Title::Menu::OperatorInformation {

// What the notice download needs of the online client (the client stands in behind it). The
// requests are queued and run elsewhere; the driver polls isIdle once a frame.
class NoticeClient {
public:
  virtual ~NoticeClient() = default;
  virtual bool isIdle() const = 0;
  virtual void initialize() = 0;  // the login
  virtual bool isLoggedIn() const = 0;
  virtual bool hasError() const = 0;  // the last request left an error code
  virtual std::string errorMessage() const = 0;
  // Fills `into` when it has run; `into` lives as long as the driver.
  virtual void downloadNotice(std::vector<DownloadedNotice>& into) = 0;
};

// One notice download at a title start or on the notice screen: login, request, merge into the
// saved notices and write the save file when they changed.
class Network {
public:
  // frameTime: the frame's time in seconds; save: writes the save file, answers its result
  // (empty: no save operator, result 2).
  static std::unique_ptr<Network> create(NoticeClient& client, std::function<float()> frameTime,
                                         std::function<int()> save);
  virtual ~Network() = default;

  virtual void init() = 0;
  // One step a frame: 0 running, 1 finished (with or without a request error), 2 no connection.
  virtual int download() = 0;
  virtual bool isError() const = 0;
  virtual std::string getErrorString() const = 0;
  virtual bool canDispose() const = 0;
  virtual bool startConnect() = 0;
  virtual bool finishConnect() const = 0;
  virtual bool isConnected() const = 0;
  virtual bool downloadData() = 0;
  virtual void saveOperatorInformationData() = 0;
  virtual void writeData(OperatorInformationData& record, const DownloadedNotice& notice) = 0;
  virtual bool isFinished() const = 0;
  virtual OperatorInformationData* getSaveData() = 0;
  virtual void sortData() = 0;
  // The result of the last save-file write.
  virtual int saveResult() const = 0;
};

}  // namespace Corvane::Title::Menu::OperatorInformation
