/*
 * Drives a notice client through login, request and merge, one state for each download() call. A
 * state picks its successor in m_next, which takes effect at the end of the call; a state that is
 * not done leaves m_next alone and is run again. The client fills m_downloads, which is then
 * merged into the saved notices in the game data, and the save function runs only if the merge
 * changed something.
 */
#include "Corvane/Title/Menu/OperatorInformation/Network.h"

#include <utility>

#include "GameData/SaveData.h"

namespace Corvane::Title::Menu::OperatorInformation {

namespace {

// Borrows the client by reference, so the client has to outlive this object.
class NetworkImpl : public Network {
public:
  NetworkImpl(NoticeClient& client, std::function<float()> frameTime, std::function<int()> save)
      : m_client(client), m_frameTime(std::move(frameTime)), m_save(std::move(save)) {}

  void init() override {
    // Stays false until a notice request has ended without an error.
    Utility::setConnectedResult(false);
    m_downloads.clear();
    m_state = m_next = 0;
    m_timer = 0;
  }

  int download() override {
    int result = 0;
    switch (m_state) {
      case 0:
        if (startConnect()) m_next = 1;
        break;
      case 1:
        if (finishConnect()) m_next = 2;
        break;
      case 2:
        m_timer += m_frameTime ? m_frameTime() : 0.0f;
        // The outcome of the login is looked at only after more than a second. With frames of 0.25
        // the fourth call reaches exactly 1.0 and still waits; the fifth goes on.
        if (m_timer > 1.0f) {
          if (isError()) {
            Utility::setConnectedResult(false);
            // Leaves m_state at 2, so a further call while the error stands answers 2 again.
            return 2;
          }
          if (isConnected()) m_next = 3;
        }
        break;
      case 3:
        if (downloadData()) m_next = 4;
        break;
      case 4:
        // A request can also end with the login gone, which isFinished() would never accept; idle
        // with an error covers that case.
        if (isFinished() || (m_client.isIdle() && isError())) {
          Utility::setConnectedResult(!isError());
          // After an error the saved notices stay as they were, yet the next call still answers 1.
          if (!isError()) saveOperatorInformationData();
          m_next = 5;
        }
        break;
      default:
        result = 1;
        break;
    }
    m_state = m_next;
    return result;
  }

  bool isError() const override { return m_client.hasError(); }
  std::string getErrorString() const override { return m_client.errorMessage(); }
  bool canDispose() const override { return m_client.isIdle(); }
  bool startConnect() override {
    // A busy client is not started again; false keeps the driver in state 0.
    if (!m_client.isIdle()) return false;
    m_client.initialize();
    return true;
  }
  bool finishConnect() const override { return m_client.isIdle(); }
  bool isConnected() const override { return m_client.isLoggedIn(); }
  bool downloadData() override {
    if (!isFinished()) return false;
    // The client keeps writing to this vector after the call returns, so the driver must live
    // until canDispose() is true.
    m_client.downloadNotice(m_downloads);
    return true;
  }
  void saveOperatorInformationData() override {
    // The merge takes its list by value, so m_downloads itself is left whole.
    if (mergeNotices(SynGame_GetGameData()->operator_information_data, m_downloads)) {
      m_saveResult = m_save ? m_save() : 2;
    }
  }
  void writeData(OperatorInformationData& record, const DownloadedNotice& notice) override {
    OperatorInformation::writeData(record, notice);
  }
  bool isFinished() const override { return m_client.isLoggedIn() && m_client.isIdle(); }
  OperatorInformationData* getSaveData() override { return SynGame_GetGameData()->operator_information_data; }
  void sortData() override { OperatorInformation::sortData(SynGame_GetGameData()->operator_information_data); }
  int saveResult() const override { return m_saveResult; }

private:
  NoticeClient& m_client;
  std::function<float()> m_frameTime;
  std::function<int()> m_save;
  std::vector<DownloadedNotice> m_downloads;
  int m_state = 0;
  int m_next = 0;
  // Stays 0 when the merge changed nothing and no write was needed.
  int m_saveResult = 0;
  float m_timer = 0;
};

}  // namespace

std::unique_ptr<Network> Network::create(NoticeClient& client, std::function<float()> frameTime,
                                         std::function<int()> save) {
  return std::make_unique<NetworkImpl>(client, std::move(frameTime), std::move(save));
}

}  // namespace Corvane::Title::Menu::OperatorInformation
