#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GameData/InnerSaveData.h"
#include "GameData/SaveData.h"

class Account;
class BackupOperator;
class SaveFileSystem;

// The cloud copy of the save as the cloud save screens move it: the read's check, the upload
// with its own time, the download through the crash-safe save. The screens draw the boxes; these
// flows decide which box is up and talk to the account. Account callbacks reach a flow through a
// weak link: one that arrives after its flow is gone, or after the flow gave the request up,
// does nothing.
namespace Corvane::Title::Menu::CloudSave {

constexpr const char* kSaveName = "savedata";

// A read's bytes as a cloud copy: exactly a save file's size, and it passes the load's check
// (magic, version, size, both sums); anything else is null and nothing is copied.
std::shared_ptr<InnerSaveData> acceptCopy(bool success, const std::vector<unsigned char>& data);
// The same check, the copy made into a block the caller keeps (no new save-sized block per
// read); `into` is left as it was when the read is refused.
bool acceptCopy(bool success, const std::vector<unsigned char>& data, InnerSaveData& into);
// The upload time kept in a copy's save image.
CloudUploadTime uploadTimeOf(const InnerSaveData& copy);
// No upload is known when every field is 0 or less.
bool isUploadTimeKnown(const CloudUploadTime& time);
// "2024/01/31 09:05:07" from the broken-down local time (years since 1900, months from 0).
std::string formatUploadTime(const CloudUploadTime& time);
CloudUploadTime uploadTimeFrom(const std::tm& local);
// Nothing played yet: the play time or the monster id counter of the game record is 0.
bool nothingPlayed();

// The requested state a callback sets and the frame update takes, under one mutex.
class RequestedState {
public:
  void request(int state);
  // At the start of a frame: the current state takes the requested one.
  void advance();
  int current() const { return m_current; }
  int previous() const { return m_previous; }
  bool entered() const { return m_frames == 0; }

private:
  std::mutex m_mutex;
  int m_requested = 0;
  int m_current = 0;
  int m_previous = 0;
  int m_frames = 0;
};

// The choice window's transfer rows: read the cloud copy, then open the upload or download.
class TopFlow {
public:
  enum eState : int {
    kList = 0,
    kReadForUpload = 1,
    kReadForDownload = 2,
    kDownloadImpossible = 3,
    kDownloadPossible = 4,
    kUploadNoCopy = 5,
    kUploadWithCopy = 6,
  };
  // What is up after a frame. Texts are numbers of message file 4/76.
  struct Shown {
    bool waiting = false;      // the waiting box
    int failure = 0;           // the failure box's text, 0 none
    bool confirmDownload = false;
    bool openUpload = false;   // with uploadTime (zero: no upload known)
    bool openDownload = false;  // with copy()
    CloudUploadTime uploadTime{};
  };

  TopFlow(std::shared_ptr<Account> account, SaveFileSystem& files);
  ~TopFlow();
  TopFlow(const TopFlow&) = delete;
  TopFlow& operator=(const TopFlow&) = delete;

  // Row 0 is disabled with nothing played.
  bool rowEnabled(int row) const;
  // A decided row: 0 upload, 1 download, 2 the platform's saved-games screen (answered at once).
  void decide(int row);
  // One frame of realDelta seconds of real time.
  void update(float realDelta);
  const Shown& shown() const { return m_shown; }
  // The screen has opened what shown() asked for: the failure, the confirmation and the upload
  // are asked for once.
  void acknowledge();
  // The validated copy of the last read; null when there is none.
  std::shared_ptr<InnerSaveData> copy() const;
  int state() const { return m_state.current(); }

private:
  struct Link;
  void preparing(float realDelta, bool forUpload);
  void failed(int text);

  std::shared_ptr<Account> m_account;
  SaveFileSystem& m_files;
  std::shared_ptr<Link> m_link;
  Shown m_shown;
  RequestedState m_state;
  float m_timer = 0;
};

// The upload screen's work after its button: wait one second, stamp the game record with now,
// write the whole save file to the cloud; a failure gives the game record its old time back.
class UploadFlow {
public:
  enum eState : int { kIdle = 0, kWait = 1, kRunning = 2, kSucceeded = 3, kFailed = 4 };

  UploadFlow(std::shared_ptr<Account> account, BackupOperator& backup, SaveFileSystem& files,
             std::vector<unsigned char> cover);
  ~UploadFlow();
  UploadFlow(const UploadFlow&) = delete;
  UploadFlow& operator=(const UploadFlow&) = delete;

  void start();
  // The clock of the upload time (the C library's local time by default).
  void setClock(std::tm (*now)()) { m_now = now; }
  void update(float realDelta);
  int state() const { return m_state.current(); }
  bool waiting() const { return m_waiting; }
  // The failure box (4/76/15) is up.
  bool failureShown() const { return m_failure; }

private:
  struct Link;
  bool step();
  void fail();

  std::shared_ptr<Account> m_account;
  BackupOperator& m_backup;
  SaveFileSystem& m_files;
  std::vector<unsigned char> m_cover;
  std::shared_ptr<Link> m_link;
  RequestedState m_state;
  std::tm (*m_now)();
  CloudUploadTime m_previous{};
  bool m_stepInstalled = false;
  bool m_waiting = false;
  bool m_failure = false;
  float m_timer = 0;
};

// The download screen's work after its button: after one second the copy is written as the save
// file through the crash-safe save and loaded. False (the failure box, 4/76/28) keeps the old
// file and the game record; the copy is checked again first.
bool applyDownload(BackupOperator& backup, const std::shared_ptr<InnerSaveData>& copy);

}  // namespace Corvane::Title::Menu::CloudSave
