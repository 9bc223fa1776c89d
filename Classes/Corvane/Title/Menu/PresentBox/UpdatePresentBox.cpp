/*
 * Runs the present update as a small state machine that step() drives without blocking. After the
 * login it downloads the conditions, then, one at a time, the presents whose condition holds, and
 * at last merges them into the box and reports their ids. The box is changed before the report is
 * answered, so a backup is held until then and put back on an error or an early end. An error in
 * any download ends the run before the box is touched.
 */
#include "Corvane/Title/Menu/PresentBox/UpdatePresentBox.h"

#include <cstdint>
#include <utility>

#include "GameData/PlayerRecords.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameLibrary.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGamePlayer.h"

namespace Corvane::Title::Menu {

// Tests one condition against the game record; a type without a case here never holds, so its
// present is not fetched.
bool presentConditionHolds(const PresentCondition& c) {
  switch (c.type) {
    case 0:
      return true;
    case 1:
      // Only the low byte counts: a stored 0x105 is compared as 5.
      return (SynGame_GetEvtNumFlg(c.target) & 0xFF) >= c.value;
    case 2:
      // A non-zero value asks for the flag to be set, zero for it to be clear.
      return (SynGame_GetEvtBitFlg(c.target) != 0) == (c.value != 0);
    case 3:
      return SynGame_GetSystemInfo()->play_time >= static_cast<uint32_t>(c.target);
    case 6:
      return SynGame_GetMonsterNakamaRecord(c.target, 3) != 0;
    default:
      return false;
  }
}

namespace {

class UpdatePresentBoxImpl : public UpdatePresentBox {
public:
  enum eState { kLogin = 0, kConditions = 1, kPresents = 2, kStore = 3, kEnd = 4 };

  UpdatePresentBoxImpl(PresentClient& client, std::function<int()> save)
      : m_client(client), m_save(std::move(save)), m_conditions(std::make_shared<std::vector<PresentCondition>>()) {
    // The login is requested here, so the first state only has to wait for the client to be idle.
    m_client.initialize();
  }

  // Gone while its report runs: the box goes back as it was, so nothing is kept that the service
  // offers again.
  ~UpdatePresentBoxImpl() override {
    if (m_state == kStore && m_stored) *SynGame_GetNetworkPresentBox() = m_backup;
  }

  void step() override {
    // After a change the step runs again in the same frame.
    for (int guard = 0; guard < 1000; ++guard) {
      const eState before = m_state;
      // True only for the first run of a state. The states use it to send their request once and
      // to look for the answer in later runs.
      const bool entered = m_entered;
      m_entered = false;
      run(entered);
      // A state that is still waiting leaves m_state unchanged, which ends the loop until the next
      // frame.
      if (m_state == before) break;
      m_entered = true;
    }
  }

  bool isEnd() const override { return m_state == kEnd; }
  bool isServerError() const override { return m_error != 0 && !isConnectionError(); }
  // Codes from -199 to -100 are connection errors: -150 is one, while -200 or 5 is a server error.
  bool isConnectionError() const override { return m_error != 0 && m_error >= -199 && m_error <= -100; }
  std::string getErrorMessage() const override { return m_client.errorMessage(); }

private:
  // Copies the client's error; true when there is one.
  bool takeError() {
    m_error = m_client.lastError();
    return m_error != 0;
  }

  void run(bool entered) {
    switch (m_state) {
      case kLogin:
        if (m_client.isIdle()) m_state = kConditions;
        break;
      case kConditions:
        if (entered) {
          m_client.downloadPresentCondition(m_conditions);
        } else if (m_client.isIdle()) {
          m_state = takeError() ? kEnd : kPresents;
        }
        break;
      case kPresents:
        presents();
        break;
      case kStore:
        if (entered) {
          Presents::Box& box = *SynGame_GetNetworkPresentBox();
          // Copied before the merge, while the box still holds its old contents.
          m_backup = box;
          m_stored = true;
          std::vector<Presents::Download> downloads;
          for (const auto& [id, present] : m_downloads) downloads.push_back({id, *present});
          m_client.notifyReceivedPresent(Presents::mergePresents(box, downloads));
        } else if (m_client.isIdle()) {
          // The save runs only after a report without error; otherwise the old box is restored and
          // nothing is saved.
          if (takeError()) {
            *SynGame_GetNetworkPresentBox() = m_backup;
          } else if (m_save) {
            m_save();
          }
          m_stored = false;
          m_state = kEnd;
        }
        break;
      default:
        break;
    }
  }

  // Handles one present per request. It uses m_waiting instead of the entered flag because this
  // one state covers many requests.
  void presents() {
    if (m_waiting) {
      if (!m_client.isIdle()) return;
      m_waiting = false;
      // Presents fetched so far stay in m_downloads and are not merged.
      if (takeError()) {
        m_state = kEnd;
        return;
      }
    }
    while (m_next < m_conditions->size()) {
      const PresentCondition c = (*m_conditions)[m_next++];
      if (!presentConditionHolds(c)) continue;
      auto present = std::make_shared<NetworkPresent>();
      // Filed before it is filled: the client writes through the shared buffer later, and kStore
      // reads it once all downloads are done.
      m_downloads.emplace_back(c.presentId, present);
      m_client.downloadPresent(c.presentId, present);
      m_waiting = true;
      return;
    }
    // Also reached when no condition holds; the report then has an empty id list and the save
    // still follows.
    m_state = kStore;
  }

  // Held by reference, so the client has to outlive the updater.
  PresentClient& m_client;
  std::function<int()> m_save;
  std::shared_ptr<std::vector<PresentCondition>> m_conditions;
  std::vector<std::pair<std::string, std::shared_ptr<NetworkPresent>>> m_downloads;
  Presents::Box m_backup{};
  std::size_t m_next = 0;
  eState m_state = kLogin;
  bool m_entered = true;
  bool m_waiting = false;
  bool m_stored = false;
  int m_error = 0;
};

}  // namespace

std::unique_ptr<UpdatePresentBox> UpdatePresentBox::create(PresentClient& client, std::function<int()> save) {
  return std::make_unique<UpdatePresentBoxImpl>(client, std::move(save));
}

}  // namespace Corvane::Title::Menu
