/*
 * Runs the reaction to a network error as a state machine that update moves on by at most one
 * state per call. An error code from updateMatch leads to the error modal, and closing a modal
 * made by openToFieldModal starts the fade out and the way to the field. The restore states then
 * call the hooks in screens() and end in ErrorDone, or in ErrorNone for the online top, where
 * watching for errors starts again.
 */
#include "Corvane/Network/Menu/ErrorInterface.h"

#include <algorithm>

namespace Corvane {
namespace Network {
namespace Menu {

namespace {

// An empty std::function throws when called, so a hook that is not set is skipped.
void call(const std::function<void()>& f) {
  if (f) f();
}

void fade(bool out) {
  if (screens().startFade) screens().startFade(out, ErrorInterface::kFadeFrames);
}

// A hook that is not set counts as false: no fade is waited for, but without isOnlineTopCurrent
// update never leaves ErrorToField or ErrorToTop.
bool fadeRunning() { return screens().isFadeRunning && screens().isFadeRunning(); }
bool onlineTopCurrent() { return screens().isOnlineTopCurrent && screens().isOnlineTopCurrent(); }

}  // namespace

ErrorInterface::~ErrorInterface() {
  if (m_errorNotice) m_errorNotice->dismiss();
  // The list holds weak pointers, so a notice that is already destroyed gives null here and is
  // passed over.
  for (const std::weak_ptr<Notice>& w : m_owned) {
    if (std::shared_ptr<Notice> n = w.lock()) n->dismiss();
  }
}

std::shared_ptr<Notice> ErrorInterface::openOwnedNotice(NoticeRequest request) {
  // Closed and destroyed notices are dropped before each opening, so the list does not grow with
  // every message shown.
  m_owned.erase(std::remove_if(m_owned.begin(), m_owned.end(),
                               [](const std::weak_ptr<Notice>& w) {
                                 std::shared_ptr<Notice> n = w.lock();
                                 return !n || !n->isOpen();
                               }),
                m_owned.end());
  std::shared_ptr<Notice> notice = openNotice(std::move(request));
  m_owned.push_back(notice);
  return notice;
}

void ErrorInterface::update() {
  switch (m_state) {
    case ErrorNone:
      if (updateMatch() != 0) {
        // Set before the modal is created, so that a state chosen inside createNetworkErrorModal
        // is kept.
        m_state = ErrorDisconnect;
        createNetworkErrorModal();
      }
      break;
    case ErrorDisconnect:
      // Called again on each update until something else changes the state, so an override must
      // bear repeated calls.
      disconnectCallback();
      break;
    case ErrorWindow:
    case ErrorDone:
      break;
    case ErrorToField:
    case ErrorToTop:
      // Only the online top goes on: a battle scene still current waits for its end.
      if (fadeRunning() || !onlineTopCurrent()) break;
      if (m_state == ErrorToTop) {
        m_state = ErrorRestoreTop;
        fade(false);
      } else {
        m_state = ErrorRestoreField;
      }
      break;
    case ErrorRestoreField:
      call(screens().restoreData);
      call(screens().backField);
      m_state = ErrorDone;
      break;
    case ErrorRestoreTop:
      call(screens().restoreTeamSetup);
      m_state = ErrorNone;
      break;
  }
}

void ErrorInterface::setNetworkErrorWindow(std::shared_ptr<Notice> window) {
  if (window == m_errorNotice) return;
  m_errorNotice = std::move(window);
}

void ErrorInterface::openToFieldModal(MessageId title, MessageId text) {
  call(screens().playOpenWindow);
  NoticeRequest r;
  r.type = 1;
  r.buttons = {0};
  r.flag1 = true;
  r.flag2 = true;
  r.title = title;
  r.text = text;
  // Takes the state out of ErrorDisconnect once the player closes the box.
  r.onClose = [this] {
    m_state = ErrorToField;
    fade(true);
  };
  setNetworkErrorWindow(openOwnedNotice(std::move(r)));
}

void ErrorInterface::createTimeoutErrorModal() { openToFieldModal({4, 77, 16}, {4, 24, 59}); }

void ErrorInterface::createSaveErrorModal() { openToFieldModal({4, 31, 39}, {4, 24, 56}); }

void ErrorInterface::updateVersionCancel() {
  openToFieldModal({4, 77, 19}, {4, 77, 20});
  // Set after the modal is opened; the next update then begins calling disconnectCallback while
  // the box waits.
  m_state = ErrorDisconnect;
}

void ErrorInterface::timeoutError() {
  createTimeoutErrorModal();
  m_state = ErrorDisconnect;
}

void ErrorInterface::saveError() {
  createSaveErrorModal();
  m_state = ErrorDisconnect;
}

// Ends like ErrorRestoreField, but at once, with no fade and no wait for the online top.
void ErrorInterface::returnToPlayable() {
  call(screens().restoreData);
  call(screens().backField);
  m_state = ErrorDone;
}

}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
