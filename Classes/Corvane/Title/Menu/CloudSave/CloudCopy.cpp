/*
 * Drives the cloud read and the cloud upload as small state machines, advanced once per update
 * call. A row or button requests a state, a later update takes it, waits for more than a second
 * with the waiting box up, then starts the account call as soon as the account is free. The
 * account's callback does not touch the flow directly: it requests the next state through a Link
 * that it holds weakly. Replacing the Link is how a flow gives up a request.
 */
#include "Corvane/Title/Menu/CloudSave/CloudCopy.h"

#include <utility>

#include "Corvane/System/SignInCancelSave.h"
#include "Corvane/Title/Account.h"
#include "GameData/BackupOperator.h"
#include "GameData/SynGameOnline.h"

namespace Corvane::Title::Menu::CloudSave {

namespace {

std::tm localNow() {
  const std::time_t t = std::time(nullptr);
  std::tm out{};
  // localtime_r writes into the caller's own struct, so no static buffer is shared with other
  // callers.
  localtime_r(&t, &out);
  return out;
}

// Every account callback of these screens clears the sign-in declined flag when signed in. The
// account is looked up, not captured: a callback the account stores must not keep it alive.
void clearDeclined(SaveFileSystem& files) {
  std::shared_ptr<Account> account = Account::sharedOrNew(Account::AndroidConfig{});
  if (account && account->isSignedIn()) Corvane::System::SignInCancelSave::store(false, files);
}

}  // namespace

void RequestedState::request(int state) {
  // The lock lets a callback on another thread make the request; of several between two frames
  // only the last counts.
  std::lock_guard<std::mutex> lock(m_mutex);
  m_requested = state;
}

void RequestedState::advance() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_previous = m_current;
  m_current = m_requested;
  // m_frames is 0 only in the first frame of a new state. Going from 0 to a requested 1 gives
  // current 1, previous 0 and frames 0, so entered() is true; the next frame gives frames 1.
  // Requesting the current state again is no new entry.
  m_frames = m_current == m_previous ? m_frames + 1 : 0;
}

// What a callback may reach: the flow's state and its copy, alive while the flow is.
struct TopFlow::Link {
  // Points into the flow, which holds the lasting reference to the Link; a callback must lock its
  // weak pointer before using it.
  RequestedState* state;
  std::mutex mutex;
  std::shared_ptr<InnerSaveData> copy;
};

TopFlow::TopFlow(std::shared_ptr<Account> account, SaveFileSystem& files)
    : m_account(std::move(account)), m_files(files), m_link(std::make_shared<Link>()) {
  m_link->state = &m_state;
}

TopFlow::~TopFlow() = default;

bool TopFlow::rowEnabled(int row) const {
  if (row == 0) return !nothingPlayed();
  return row == 1 || (row == 2 && m_account != nullptr && m_account->canShowCloudSaveUI());
}

void TopFlow::decide(int row) {
  if (!rowEnabled(row)) return;
  if (row == 0 || row == 1) {
    // Only a request: the read itself starts from update(), once preparing() has let the wait
    // pass.
    m_state.request(row == 0 ? kReadForUpload : kReadForDownload);
    return;
  }
  if (m_account != nullptr && m_account->canShowCloudSaveUI()) {
    std::weak_ptr<Link> weak = m_link;
    SaveFileSystem* files = &m_files;
    m_account->showCloudSaveUI(false, true, 5, "クラウドデータ", [weak, files](bool, const std::string&) {
      if (weak.lock()) clearDeclined(*files);
    });
  }
}

std::shared_ptr<InnerSaveData> TopFlow::copy() const {
  std::lock_guard<std::mutex> lock(m_link->mutex);
  return m_link->copy;
}

// The waiting flag is left alone because it describes a lasting condition, while these three are
// one-time requests.
void TopFlow::acknowledge() {
  m_shown.failure = 0;
  m_shown.confirmDownload = false;
  m_shown.openUpload = false;
}

void TopFlow::failed(int text) {
  m_shown.waiting = false;
  m_shown.failure = text;
  // A later report of the refused request finds no flow.
  std::shared_ptr<Link> fresh = std::make_shared<Link>();
  fresh->state = &m_state;
  // The old Link expires with this, and the new one has no copy, so copy() is null until another
  // read delivers one.
  m_link = std::move(fresh);
}

void TopFlow::update(float realDelta) {
  m_state.advance();
  const bool entered = m_state.entered();
  switch (m_state.current()) {
    case kReadForUpload:
    case kReadForDownload:
      if (entered) {
        // Clears what an earlier read left behind, such as its upload time, before the new one
        // starts.
        m_shown = Shown{};
        m_shown.waiting = true;
        m_timer = 0;
      }
      preparing(realDelta, m_state.current() == kReadForUpload);
      break;
    case kDownloadImpossible:
      if (entered) failed(18);
      break;
    case kDownloadPossible:
      if (entered) {
        m_shown.waiting = false;
        m_shown.confirmDownload = true;
      }
      break;
    case kUploadNoCopy:
    case kUploadWithCopy:
      if (entered) {
        m_shown.waiting = false;
        m_shown.openUpload = true;
        const std::shared_ptr<InnerSaveData> c = copy();
        // Without a usable copy the time is all zeros, which isUploadTimeKnown() takes as unknown.
        m_shown.uploadTime = m_state.current() == kUploadWithCopy && c ? uploadTimeOf(*c) : CloudUploadTime{};
      }
      break;
    default:
      break;
  }
}

void TopFlow::preparing(float realDelta, bool forUpload) {
  m_timer += realDelta;
  // Steps of 0.5 s give 0.5, 1.0 and 1.5: the sum of exactly 1.0 still waits and the third frame
  // goes on.
  if (m_timer <= 1.0f) return;
  if (m_account == nullptr) {
    // As a refused read: back to the list, so that the failure is asked for once.
    m_state.request(kList);
    failed(forUpload ? 20 : 18);
    return;
  }
  // A busy account is asked again next frame, with the waiting box still up.
  if (m_account->isWaiting()) return;
  // Requested before the read, so that the callback's own request comes later and wins, even if it
  // is made inside the call. It also stops the next frame from starting a second read.
  m_state.request(kList);
  std::weak_ptr<Link> weak = m_link;
  SaveFileSystem* files = &m_files;
  auto callback = [weak, files, forUpload](bool success, const std::vector<unsigned char>& data,
                                                    const std::string&, const std::string&, bool) {
    std::shared_ptr<Link> link = weak.lock();
    if (!link) return;
    clearDeclined(*files);
    std::shared_ptr<InnerSaveData> accepted = acceptCopy(success, data);
    {
      std::lock_guard<std::mutex> lock(link->mutex);
      // A failed read keeps the earlier copy; a successful read with refused bytes replaces it
      // with null.
      if (success) link->copy = accepted;
    }
    const bool valid = accepted != nullptr;
    // Requested after the copy is stored, so a frame that sees the new state also finds the copy.
    // An upload goes on without a valid copy, a download does not: null bytes give kUploadNoCopy
    // for one and kDownloadImpossible for the other.
    link->state->request(forUpload ? (valid ? kUploadWithCopy : kUploadNoCopy)
                                   : (valid ? kDownloadPossible : kDownloadImpossible));
  };
  if (!m_account->readCloudSaveData(kSaveName, std::move(callback))) failed(forUpload ? 20 : 18);
}

struct UploadFlow::Link {
  RequestedState* state;
};

UploadFlow::UploadFlow(std::shared_ptr<Account> account, BackupOperator& backup, SaveFileSystem& files,
                       std::vector<unsigned char> cover)
    : m_account(std::move(account)),
      m_backup(backup),
      m_files(files),
      m_cover(std::move(cover)),
      m_link(std::make_shared<Link>()),
      m_now(&localNow) {
  m_link->state = &m_state;
}

UploadFlow::~UploadFlow() = default;

void UploadFlow::start() {
  // No later state leads back to kIdle, so one flow object serves one upload attempt.
  if (m_state.current() != kIdle) return;
  m_waiting = true;
  m_state.request(kWait);
}

void UploadFlow::fail() {
  m_waiting = false;
  SynGame_SetCloudUploadTime(m_previous);
  m_failure = true;
  // Cuts off the callback of the abandoned write, which then finds its weak link expired.
  m_link = std::make_shared<Link>();
  m_link->state = &m_state;
}

bool UploadFlow::step() {
  if (m_account == nullptr) {
    fail();
    return true;
  }
  // False keeps the step installed, so update() tries again next frame.
  if (m_account->isWaiting()) return false;
  // Taken before the new stamp, since fail() writes this value back to the game record.
  m_previous = *SynGame_GetCloudUploadTime();
  SynGame_SetCloudUploadTime(uploadTimeFrom(m_now()));
  // Must follow the stamp: the buffer is filled from the game record, and the uploaded bytes have
  // to carry the new time.
  m_backup.SetupInnerSaveData();
  const std::vector<uint8_t> buffer = m_backup.GetInnerSaveData();
  std::weak_ptr<Link> weak = m_link;
  SaveFileSystem* files = &m_files;
  const bool started = m_account->writeCloudSaveData(
      kSaveName, buffer, kSaveName, m_cover,
      [weak, files](bool success) {
        std::shared_ptr<Link> link = weak.lock();
        if (!link) return;
        clearDeclined(*files);
        link->state->request(success ? kSucceeded : kFailed);
      },
      false);
  if (!started) fail();
  return true;
}

void UploadFlow::update(float realDelta) {
  // Runs before advance(), so a result requested during the step replaces the pending kRunning and
  // is taken in this same frame.
  if (m_stepInstalled && step()) m_stepInstalled = false;
  m_state.advance();
  const bool entered = m_state.entered();
  switch (m_state.current()) {
    case kWait:
      if (entered) m_timer = 0;
      m_timer += realDelta;
      if (m_timer > 1.0f) {
        m_stepInstalled = true;
        m_state.request(kRunning);
      }
      break;
    case kSucceeded:
      m_waiting = false;
      break;
    case kFailed:
      // Guarded by entered because the state stays at kFailed in later frames.
      if (entered) fail();
      break;
    default:
      break;
  }
}

}  // namespace Corvane::Title::Menu::CloudSave
