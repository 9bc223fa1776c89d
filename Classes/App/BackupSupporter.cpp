/*
 * Runs a save or a load as a state machine over the save operator, with its messages in either a
 * floating window or a message window. A start calls the operator, shows the first message and
 * sets the state; after that the state moves only when Update is called. The public class forwards
 * to Impl, except for LoadSync, which goes straight to the operator and leaves state, windows and
 * functor alone.
 */
#include "App/BackupSupporter.h"

#include "App/MainSlots.h"
#include "App/StaticInstance.h"
#include "Base/Exception.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "GameData/BackupOperator.h"
#include "GameData/IBackupFunctor.h"
#include "Script/FloatingWindow.h"
#include "Script/MessageWindow.h"
#include "Script/MsgData.h"

namespace {

constexpr int kCountdownFrames = 30;

constexpr uint8_t kSaveGroup = 4;
constexpr uint8_t kSaveFile = 30;
constexpr uint16_t kSavingMessage = 13;
constexpr uint16_t kSaveErrorMessage = 17;
constexpr uint16_t kSaveFinalMessage = 14;

constexpr uint8_t kLoadGroup = 4;
constexpr uint8_t kLoadFile = 2;
constexpr uint16_t kLoadingMessage = 20;
constexpr uint16_t kLoadFinalMessage = 21;
constexpr uint16_t kDamagedMessage = 23;
constexpr uint16_t kDeletingMessage = 24;
constexpr uint16_t kDeletedMessage = 25;

constexpr uint32_t kSeSaveError = 16777935;
constexpr uint32_t kSeDone = 16777938;
constexpr uint32_t kSeTap = 16777933;
constexpr uint32_t kMeDamaged = 16777263;

// A save goes from kCounting to kResult, or straight to kError when the write fails. A load goes
// from kCounting to kResult, or through kDamaged, kDeleting and kDeleted back to kIdle. kResult
// and kError stay set until the next start.
enum State : int32_t {
  kIdle = 0,
  kCounting = 1,
  kResult = 2,
  kError = 3,
  kDamaged = 4,
  kDeleting = 5,
  kDeleted = 6,
};

enum Mode : int32_t { kModeSave = 0, kModeLoad = 1 };

BackupOperator& backupOperator() { return VOP_REF_OF_THROW(StaticInstance::mBackupOperator.get()); }

void playSe(uint32_t id) {
  if (SoundPlayer* player = Main::SoundPlayer()) player->sePlay(id);
}

void playMe(uint32_t id) {
  if (SoundPlayer* player = Main::SoundPlayer()) player->mePlay(id);
}

bool isMePlaying() {
  const SoundPlayer* player = Main::SoundPlayer();
  return player != nullptr && player->checkPlayMe();
}

}  // namespace

class BackupSupporter::Impl {
public:
  // The window is chosen by m_useMessageWindow, so a start must set that before its first message.
  // The icon marks work in progress: it is on for saving, loading and deleting, off for errors and
  // results.
  void ShowMessage(uint8_t group, uint8_t file, uint16_t number, bool icon) {
    const unsigned char* text = GetMessageStartPoint(group, file, number);
    if (m_useMessageWindow) {
      switch (m_messageWindow.GetState()) {
        case MessageWindow::kClosed:
          m_messageWindow.RequestOpenWindow(0, true);
          m_messageWindow.SetMessage(text);
          break;
        case MessageWindow::kShown:
          m_messageWindow.DispNextMsg(text);
          break;
        case MessageWindow::kOpenRequest:
        case MessageWindow::kOpened:
        case MessageWindow::kKeyAccepted:
          // Shown as soon as the window is ready for it.
          m_messageWindow.SetMessage(text);
          break;
        default:
          // Still typing or closing: a text set now would be dropped by the player's touch or
          // by the close, so the window starts again with it.
          m_messageWindow.ForceOpenMsgWindow(text);
          break;
      }
      if (icon) {
        m_messageWindow.AddIcon();
      } else {
        m_messageWindow.DelIcon();
      }
    } else {
      m_floatingWindow.Close();
      m_floatingWindow.Open(text, false);
      m_floatingWindow.Update();
      if (icon) m_floatingWindow.AddIcon();
    }
  }

  // The functor runs before the inner save data is set up, so what it changes can still reach the
  // file. The write ends inside this call; the countdown only keeps the saving message on screen.
  // The final message number is stored because it is needed after the countdown, while the other
  // two are used here.
  void StartSaveDetail(bool showResult, bool useMessageWindow, uint8_t group, uint8_t file, uint16_t saving,
                       uint16_t error, uint16_t final) {
    m_autoClose = true;
    m_showResult = showResult;
    m_useMessageWindow = useMessageWindow;
    m_group = group;
    m_file = file;
    m_finalMessage = final;
    if (m_functor) m_functor->OnPreSeve();
    BackupOperator& op = backupOperator();
    op.SetupInnerSaveData();
    if (op.StartBackup() != 0) {
      // The hook's pair is called on a failed write too, so that what it set aside is put back.
      if (m_functor) m_functor->OnPostSave();
      playSe(kSeSaveError);
      ShowMessage(group, file, error, false);
      m_state = kError;
      return;
    }
    ShowMessage(group, file, saving, true);
    m_mode = kModeSave;
    m_countdown = kCountdownFrames;
    m_state = kCounting;
  }

  void StartLoad(bool showResult, bool useMessageWindow) {
    m_autoClose = true;
    m_showResult = showResult;
    m_useMessageWindow = useMessageWindow;
    if (m_functor) m_functor->OnPreLoad();
    backupOperator().StartLoad();
    ShowMessage(kLoadGroup, kLoadFile, kLoadingMessage, true);
    m_mode = kModeLoad;
    m_countdown = kCountdownFrames;
    m_state = kCounting;
  }

  int UpdateCounting() {
    // From 30, the first 30 updates count down to 0 and answer kRunning; the 31st goes on to the
    // outcome.
    if (m_countdown > 0) {
      --m_countdown;
      return kRunning;
    }
    // Loaded data is applied here, not in StartLoad, and once per load, since each path below
    // leaves kCounting. The operator's 2 means damaged data, unlike the 2 that LoadSync answers.
    if (m_mode == kModeLoad && backupOperator().AppliInnerSaveData() == 2) {
      playMe(kMeDamaged);
      ShowMessage(kLoadGroup, kLoadFile, kDamagedMessage, false);
      m_state = kDamaged;
      return kRunning;
    }
    if (m_showResult) {
      playSe(kSeDone);
      if (m_mode == kModeLoad) {
        ShowMessage(kLoadGroup, kLoadFile, kLoadFinalMessage, false);
      } else {
        ShowMessage(m_group, m_file, m_finalMessage, false);
      }
      m_noFinalMessage = false;
    } else {
      m_noFinalMessage = true;
    }
    if (m_functor) {
      if (m_mode == kModeLoad) {
        m_functor->OnPostLoad();
      } else {
        m_functor->OnPostSave();
      }
    }
    m_state = kResult;
    return kRunning;
  }

  int UpdateResult() {
    if (m_useMessageWindow) {
      if (m_messageWindow.IsOpen()) {
        // Closing takes further updates: kFinished comes only once the window no longer reports
        // open. With auto-close off, the caller has to close it, for example with Close_LastMsg.
        if (m_autoClose && m_messageWindow.KeyInputWait() != 0) m_messageWindow.CloseWindowWait();
        return kRunning;
      }
      return kFinished;
    }
    // Without a final message the saving or loading text is still open here, so the flag skips the
    // wait and the window is closed at once, unless auto-close is off.
    if (m_floatingWindow.IsOpen() && !m_noFinalMessage) return kRunning;
    if (m_autoClose) m_floatingWindow.Close();
    return kFinished;
  }

  // The floating window takes no tap: there the damaged-data steps go on by themselves. The
  // message window reports the player's touch past the last page once.
  bool WaitsForTap() { return m_useMessageWindow && m_messageWindow.KeyInputWait() == 0; }

  int Update() {
    // Both windows advance before the state is looked at, so the checks below see this frame's
    // window state.
    m_floatingWindow.Update();
    m_messageWindow.Update();
    switch (m_state) {
      case kCounting:
        return UpdateCounting();
      case kResult:
        return UpdateResult();
      case kError:
        // Repeated on every update; the error message is not closed from here, whatever auto-close
        // says.
        return kErrorStop;
      case kDamaged:
        // While the damaged-data sound plays, the message window is not asked for a tap, so its
        // single report of one is not used up early.
        if (isMePlaying() || WaitsForTap()) return kRunning;
        playSe(kSeTap);
        ShowMessage(kLoadGroup, kLoadFile, kDeletingMessage, true);
        backupOperator().FormatAsync();
        m_state = kDeleting;
        return kRunning;
      case kDeleting:
        playSe(kSeDone);
        ShowMessage(kLoadGroup, kLoadFile, kDeletedMessage, false);
        m_state = kDeleted;
        return kRunning;
      case kDeleted:
        if (WaitsForTap()) return kRunning;
        if (m_autoClose) {
          if (m_useMessageWindow) {
            m_messageWindow.CloseWindowWait();
          } else {
            m_floatingWindow.Close();
          }
        }
        // kDeletedDamaged is answered once; from kIdle, later updates answer kFinished.
        m_state = kIdle;
        return kDeletedDamaged;
      case kIdle:
      default:
        return kFinished;
    }
  }

  IBackupFunctor* m_functor = nullptr;
  FloatingWindow m_floatingWindow;
  MessageWindow m_messageWindow;
  int32_t m_state = kIdle;
  int32_t m_mode = kModeSave;
  bool m_showResult = true;
  bool m_autoClose = true;
  int32_t m_countdown = 0;
  bool m_useMessageWindow = false;
  bool m_noFinalMessage = false;
  uint8_t m_group = kSaveGroup;
  uint8_t m_file = kSaveFile;
  uint16_t m_finalMessage = kSaveFinalMessage;
};

BackupSupporter::BackupSupporter() : m_impl(std::make_unique<Impl>()) {}

BackupSupporter::~BackupSupporter() = default;

void BackupSupporter::StartSave(bool showResult, bool useMessageWindow) {
  m_impl->StartSaveDetail(showResult, useMessageWindow, kSaveGroup, kSaveFile, kSavingMessage, kSaveErrorMessage,
                          kSaveFinalMessage);
}

void BackupSupporter::StartSave(bool showResult, bool useMessageWindow, uint8_t group, uint8_t file,
                                uint16_t savingMessage, uint16_t errorMessage, uint16_t finalMessage) {
  m_impl->StartSaveDetail(showResult, useMessageWindow, group, file, savingMessage, errorMessage, finalMessage);
}

void BackupSupporter::StartLoad(bool showResult, bool useMessageWindow) { m_impl->StartLoad(showResult, useMessageWindow); }

int BackupSupporter::LoadSync() {
  // The values equal kFinished and kDeletedDamaged, but 5 here deletes nothing: it covers both a
  // file that does not exist and a load that fails.
  BackupOperator& op = backupOperator();
  if (!op.CheckExistSaveFile()) return 5;
  return op.LoadSaveData() == 0 ? 2 : 5;
}

int BackupSupporter::Update() { return m_impl->Update(); }

// kResult and kDeleted do not count as busy, although Update can still answer kRunning there while
// the last message is open. kError does count, so a failed save stays busy until another start.
bool BackupSupporter::IsBusy() const {
  const int32_t s = m_impl->m_state;
  return s == kCounting || s == kError || s == kDamaged || s == kDeleting;
}

bool BackupSupporter::IsErrorStop() const { return m_impl->m_state == kError; }

bool BackupSupporter::IsOpen() const {
  return m_impl->m_useMessageWindow ? m_impl->m_messageWindow.IsOpen() : m_impl->m_floatingWindow.IsOpen();
}

void BackupSupporter::SetAutoClose_LastMsg(bool autoClose) { m_impl->m_autoClose = autoClose; }

bool BackupSupporter::Close_LastMsg() {
  m_impl->m_floatingWindow.Close();
  return m_impl->m_messageWindow.CloseWindowWait();
}

// The pointer is used at a start and again when the countdown ends, so the object must live until
// then or be taken out with ResetFunctor.
void BackupSupporter::SetFunctor(IBackupFunctor* functor) { m_impl->m_functor = functor; }

void BackupSupporter::ResetFunctor() { m_impl->m_functor = nullptr; }
