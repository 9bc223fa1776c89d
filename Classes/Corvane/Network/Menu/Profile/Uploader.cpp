/*
 * Uploads one profile through a ClientTask, which wraps the shared client and answers all the
 * state queries. The caller starts with startConnect, polls until the connection is done, uploads,
 * then polls isFinished and checks isError.
 */
#include "Corvane/Network/Menu/Profile/Uploader.h"

#include "Corvane/Network/Menu/Profile/ClientTask.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace Profile {

namespace {

class UploaderImpl final : public Uploader {
public:
  explicit UploaderImpl(std::shared_ptr<Qen> client) : m_task(std::move(client)) {}

  bool startConnect() override { return m_task.connect(); }
  bool finishConnect() const override { return m_task.idle(); }
  bool isConnected() const override { return m_task.loggedIn(); }
  // Returns false without touching the client while the task is not finished. True means only that
  // the upload was handed over; its outcome is read later from isFinished and isError.
  bool uploadProfileData(const OnlineForeignMaster::Data::Profile& profile) override {
    if (!isFinished()) return false;
    m_task.client().uploadOnlineForeignMasterProfile(profile);
    return true;
  }
  bool isFinished() const override { return m_task.finished(); }
  bool isError() const override { return m_task.error(); }
  std::string getErrorString() const override { return m_task.errorString(); }
  bool canDispose() const override { return m_task.idle(); }

private:
  ClientTask m_task;
};

}  // namespace

std::unique_ptr<Uploader> Uploader::create() { return create(Qen::sharedOrNew()); }
std::unique_ptr<Uploader> Uploader::create(std::shared_ptr<Qen> client) {
  return std::make_unique<UploaderImpl>(std::move(client));
}

}  // namespace Profile
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
