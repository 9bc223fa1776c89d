#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Corvane/Network/Menu/Screens.h"

namespace Corvane {
namespace Network {
namespace Menu {

// The online menus' one reaction to a lost connection or a failed request: a message box,
// the connection stopped, the screen faded out, then back to the online top or to the field.
class ErrorInterface {
public:
  enum eState : int32_t {
    ErrorNone = 0,
    ErrorDisconnect = 1,
    ErrorWindow = 2,
    ErrorToField = 3,
    ErrorToTop = 4,
    ErrorRestoreField = 5,
    ErrorRestoreTop = 6,
    ErrorDone = 7,
  };

  // The menus' fade length in frames.
  static constexpr int kFadeFrames = 10;

  virtual ~ErrorInterface();

  virtual void timeoutAbort() = 0;
  virtual void onSaveError() = 0;
  virtual void setDisconnectionMyselfErrorForBattle() = 0;
  // A non-zero error code when an error occurred.
  virtual int updateMatch() = 0;
  virtual void createNetworkErrorModal() = 0;
  virtual void createTimeoutErrorModal();
  virtual void createSaveErrorModal();
  virtual void disconnectCallback() {}

  void update();
  eState getState() const { return m_state; }
  void setState(eState state) { m_state = state; }
  // The held notice is released (closed) unless it is the same one.
  void setNetworkErrorWindow(std::shared_ptr<Notice> window);
  const std::shared_ptr<Notice>& networkErrorWindow() const { return m_errorNotice; }

  void updateVersionCancel();
  void timeoutError();
  void saveError();
  void returnToPlayable();

protected:
  ErrorInterface() = default;
  // A modal of one button whose closing fades out towards the field.
  void openToFieldModal(MessageId title, MessageId text);
  // Opens a message box whose close callback may reach this object: it is dismissed, callback
  // dropped, when this object goes first.
  std::shared_ptr<Notice> openOwnedNotice(NoticeRequest request);

private:
  eState m_state = ErrorNone;
  std::shared_ptr<Notice> m_errorNotice;
  std::vector<std::weak_ptr<Notice>> m_owned;
};

}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
