/*
 * Starts account jobs through static Java methods and brings their results back to the game. A
 * request checks that its methods exist, then goes through startJobWithSignin, which runs its
 * action at once or leaves it as a continuation for OnSignIn. Platform reports are queued by post
 * and run by updateForDummy, where the On... handlers call the stored callbacks and end jobs.
 * Three locks split the shared state: g_liveMutex guards the account pointers, g_reportMutex the
 * queue, and s_mutex the job, the signed-in flag and the continuation.
 */
#include "Corvane/Title/Account.h"

#include <utility>
#include <vector>

#include "android/JniGlue.h"

namespace {

std::mutex g_liveMutex;  // the live and held accounts: reports look the account up on their own thread
std::weak_ptr<Account> g_live;
std::shared_ptr<Account> g_held;

std::mutex g_reportMutex;
// Swapped out every frame: an empty vector, unlike a deque, costs no allocation.
std::vector<std::function<void(Account&)>> g_reports;

// The signature serves only the lookup in haveMethods; the calls pass just the name and the
// arguments, so a change to a call's arguments needs the same change here.
struct JavaMethod {
  const char* name;
  const char* signature;
};

constexpr JavaMethod kConnect{"connect", "()V"};
constexpr JavaMethod kOpenAchievementUI{"openAchievementUI", "()V"};
constexpr JavaMethod kUnlockAchievement{"unlockAchievement", "(Ljava/lang/String;)V"};
constexpr JavaMethod kShowSavedGamesUI{"showSavedGamesUI", "(Ljava/lang/String;)V"};
constexpr JavaMethod kDownloadSavedata{"downloadSavedata", "(Ljava/lang/String;)V"};
constexpr JavaMethod kSetSaveData{"setSaveData", "([B)V"};
constexpr JavaMethod kSetCoverImageData{"setCoverImageData", "([B)V"};
constexpr JavaMethod kUploadSavedata{"uploadSavedata", "(Ljava/lang/String;Ljava/lang/String;)V"};

// Every method a job calls is found before the job starts: a job that could not finish its
// calls would stay current, or upload without its data.
bool haveMethods(std::initializer_list<JavaMethod> methods) {
  for (const JavaMethod& m : methods) {
    tovix2d::JniGlue::MethodInfo info;
    if (!tovix2d::JniGlue::getStaticMethodInfo(info, AccountInternal::helperClass().c_str(), m.name, m.signature)) {
      return false;
    }
    // Releases the class reference the lookup returned. Local references otherwise last until
    // control returns to Java, and one request can look up four methods.
    info.env->DeleteLocalRef(info.classID);
  }
  return true;
}

// The Android jobs. The handlers take a stored callback with std::exchange, which empties the
// member before the call: a callback runs at most once, and one stored while it runs isn't wiped.
class AccountAndroid_Impl : public AccountInternal::Common {
public:
  bool signin() override;
  bool signout() override { return true; }
  bool showAchievementUI(int unused) override;
  void unlockAchievement(const std::string& id) override;
  void clearAllAchievement() override { log("clearAllAchievement() is not implemented in Android."); }
  void loadAllAchievement() override {}
  // No achievement data is kept here: the list counts as loaded but is empty, and every id is
  // reported as locked.
  bool isLoadedAllAchievement() const override { return true; }
  bool isLockedAchievement(const std::string&) const override { return true; }
  std::vector<std::string> getAllAchievement() const override { return {}; }
  bool showCloudSaveUI(bool, bool, int, const std::string& title, ShowCloudSaveUICallback callback) override;
  bool canShowCloudSaveUI() const override { return true; }
  bool readCloudSaveData(const std::string& name, ReadCallback callback) override;
  bool writeCloudSaveData(const std::string& name, const std::vector<unsigned char>& data,
                          const std::string& description, const std::vector<unsigned char>& cover,
                          WriteCallback callback, bool unused) override;
  void OnReadCloudSaveData(bool success, const std::vector<unsigned char>& data, const std::string& text,
                           const std::string& second, bool flag) override;
  void OnWriteCloudSaveData(bool success) override;
  void OnSignIn(bool success) override;
  void OnShowCloudSaveUI(bool success, int, int) override;
  void OnOpenAchievement(bool, int, int) override;
  void OnFinishCommon() override;

private:
  void setJob(eJob job) {
    std::lock_guard<std::recursive_mutex> lock(s_mutex);
    s_job = job;
  }
  // A job whose methods are missing reports its failure as the platform would, on the main
  // thread at the next frame.
  void refuse(std::function<void(Account&)> report) { post(std::move(report)); }

  // Each member holds one callback, so a second request of the same kind replaces the one still
  // waiting.
  ReadCallback m_read;
  WriteCallback m_write;
  ShowCloudSaveUICallback m_show;
};

bool AccountAndroid_Impl::signin() {
  // startJobWithSignin calls this with the mutex already held, which only a recursive mutex
  // allows.
  std::lock_guard<std::recursive_mutex> lock(s_mutex);
  // No second sign-in starts while a job is current; the answer is true only if that job is itself
  // shown as the sign-in.
  if (isWaiting()) return isWaitingSignin();
  if (isSignedIn()) return true;
  if (!haveMethods({kConnect})) return false;
  s_job = Signin;
  tovix2d::JniGlue::callStaticVoidMethod(AccountInternal::helperClass(), kConnect.name);
  return true;
}

bool AccountAndroid_Impl::showAchievementUI(int) {
  // connect is checked as well, because the job may have to sign in first.
  if (!haveMethods({kConnect, kOpenAchievementUI})) return false;
  return startJobWithSignin([this] { return isShowingAchievementUI(); },
                            [this](bool signedIn) {
                              // The continuation has already made this job current, so a failed
                              // sign-in must end it here or later jobs would stay blocked.
                              if (!signedIn) {
                                setJob(None);
                                return;
                              }
                              tovix2d::JniGlue::callStaticVoidMethod(AccountInternal::helperClass(), kOpenAchievementUI.name);
                            },
                            ShowAchievementUI);
}

void AccountAndroid_Impl::unlockAchievement(const std::string& id) {
  std::lock_guard<std::recursive_mutex> lock(s_mutex);
  // Not a job: it neither signs in nor waits, so the request is dropped while a job runs or the
  // player is signed out.
  if (isWaiting() || !isSignedIn()) return;
  tovix2d::JniGlue::callStaticVoidMethod(AccountInternal::helperClass(), kUnlockAchievement.name, id);
}

bool AccountAndroid_Impl::showCloudSaveUI(bool, bool, int, const std::string& title,
                                          ShowCloudSaveUICallback callback) {
  // Stored before the method check, so that the refusal queued below finds it.
  m_show = std::move(callback);
  if (!haveMethods({kConnect, kShowSavedGamesUI})) {
    // Ends only the stored callback's wait, as a report of the screen's end would.
    refuse([](Account& a) { a.OnShowCloudSaveUI(false, 0, 0); });
    return false;
  }
  return startJobWithSignin([this] { return isShowingCloudSaveUI(); },
                            [title](bool signedIn) {
                              std::lock_guard<std::recursive_mutex> lock(s_mutex);
                              if (!signedIn) {
                                s_job = None;
                                return;
                              }
                              tovix2d::JniGlue::callStaticVoidMethod(AccountInternal::helperClass(), kShowSavedGamesUI.name, title);
                            },
                            ShowCloudSaveUI);
}

bool AccountAndroid_Impl::readCloudSaveData(const std::string& name, ReadCallback callback) {
  m_read = std::move(callback);
  if (!haveMethods({kConnect, kDownloadSavedata})) {
    // The caller gets false now, and the callback still gets its failure later, from
    // updateForDummy.
    refuse([](Account& a) { a.OnReadCloudSaveData(false, {}, std::string(), std::string(), false); });
    return false;
  }
  return startJobWithSignin([this] { return isReadingCloudSaveData(); },
                            [this, name](bool signedIn) {
                              std::lock_guard<std::recursive_mutex> lock(s_mutex);
                              if (!signedIn) {
                                // Cleared before the callback runs, so a callback that asks for
                                // another job finds the account free.
                                s_job = None;
                                if (ReadCallback read = std::exchange(m_read, nullptr)) {
                                  read(false, {}, std::string(), std::string(), false);
                                }
                                return;
                              }
                              tovix2d::JniGlue::callStaticVoidMethod(AccountInternal::helperClass(), kDownloadSavedata.name, name);
                            },
                            ReadCloudSaveData);
}

bool AccountAndroid_Impl::writeCloudSaveData(const std::string& name, const std::vector<unsigned char>& data,
                                             const std::string& description, const std::vector<unsigned char>& cover,
                                             WriteCallback callback, bool) {
  m_write = std::move(callback);
  if (!haveMethods({kConnect, kSetSaveData, kSetCoverImageData, kUploadSavedata})) {
    refuse([](Account& a) { a.OnWriteCloudSaveData(false); });
    return false;
  }
  // The action copies the name, data, description and cover: it may run frames later, after a
  // sign-in, when the caller's references may be gone.
  return startJobWithSignin(
      [this] { return isWritingCloudSaveData(); },
      [this, name, data, description, cover](bool signedIn) {
        if (!signedIn) {
          setJob(None);
          if (WriteCallback write = std::exchange(m_write, nullptr)) write(false);
          return;
        }
        // The upload call carries only the name and the description, so the data and the cover
        // have to be handed over before it.
        tovix2d::JniGlue::callStaticVoidMethod(AccountInternal::helperClass(), kSetSaveData.name, data);
        tovix2d::JniGlue::callStaticVoidMethod(AccountInternal::helperClass(), kSetCoverImageData.name, cover);
        tovix2d::JniGlue::callStaticVoidMethod(AccountInternal::helperClass(), kUploadSavedata.name, name, description);
      },
      WriteCloudSaveData);
}

// Leaves s_job alone: a download stays the current job after its callback, until another report
// such as OnFinishCommon ends it.
void AccountAndroid_Impl::OnReadCloudSaveData(bool success, const std::vector<unsigned char>& data,
                                              const std::string& text, const std::string& second, bool flag) {
  if (ReadCallback read = std::exchange(m_read, nullptr)) read(success, data, text, second, flag);
}

void AccountAndroid_Impl::OnWriteCloudSaveData(bool success) {
  if (WriteCallback write = std::exchange(m_write, nullptr)) write(success);
}

void AccountAndroid_Impl::OnSignIn(bool success) {
  std::function<void(bool)> continuation;
  {
    std::lock_guard<std::recursive_mutex> lock(s_mutex);
    // The sign-in is ended before the continuation runs, because the continuation sets s_job to
    // the job that waited for it; clearing afterwards would wipe that job.
    s_job = None;
    s_signedIn = success;
    // Emptied before the call, so a continuation that ends up storing a new one, for instance from
    // a failure callback, doesn't lose it.
    continuation = std::exchange(s_signinContinuation, nullptr);
    if (continuation) continuation(success);
  }
}

void AccountAndroid_Impl::OnShowCloudSaveUI(bool success, int, int) {
  // The job ends only after the callback returns. The callback's text is empty because the report
  // brings none.
  if (ShowCloudSaveUICallback show = std::exchange(m_show, nullptr)) show(success, std::string());
  setJob(None);
}

void AccountAndroid_Impl::OnOpenAchievement(bool, int, int) { setJob(None); }

// Ends whatever job is current; reads and writes rely on it, as their own reports don't end them.
void AccountAndroid_Impl::OnFinishCommon() { setJob(None); }

}  // namespace

std::shared_ptr<Account> Account::sharedOrNew(const AndroidConfig& config) {
  // One lock covers the lookup and the creation, so two threads asking at once get the same
  // account.
  std::lock_guard<std::mutex> lock(g_liveMutex);
  if (std::shared_ptr<Account> live = g_live.lock()) return live;
  if (config.empty()) return nullptr;
  std::shared_ptr<Account> made = std::make_shared<AccountAndroid_Impl>();
  // Only a weak reference stays here: the caller must own the account or pass it to hold, or it is
  // destroyed.
  g_live = made;
  return made;
}

void Account::hold(std::shared_ptr<Account> account) {
  std::shared_ptr<Account> released;
  {
    std::lock_guard<std::mutex> lock(g_liveMutex);
    released = std::exchange(g_held, std::move(account));
  }
  // The last owner's release runs the destructor outside the lock.
  released.reset();
}

void Account::post(std::function<void(Account&)> report) {
  {
    std::lock_guard<std::mutex> lock(g_liveMutex);
    // expired() takes no ownership, so the reporting thread can't become the last owner and run
    // the destructor. This lock is released before the queue's lock is taken.
    if (g_live.expired()) return;
  }
  std::lock_guard<std::mutex> lock(g_reportMutex);
  g_reports.push_back(std::move(report));
}

void Account::log(const char*) const {}

Account::~Account() {
  // Reports for this account have nobody to go to.
  std::lock_guard<std::mutex> lock(g_reportMutex);
  g_reports.clear();
}

bool Account::isFinished() const { return !isWaiting(); }

void Account::updateForDummy() {
  std::vector<std::function<void(Account&)>> reports;
  {
    std::lock_guard<std::mutex> lock(g_reportMutex);
    // The swap empties the queue under the lock and lets the reports run outside it. A report may
    // therefore post another without deadlock; that one waits for the next call.
    reports.swap(g_reports);
  }
  for (auto& report : reports) report(*this);
}

namespace AccountInternal {

std::string& helperClass() {
  static std::string name = "googleplay/services/game/helper/GameServicesClientHelper";
  return name;
}

std::recursive_mutex Common::s_mutex;
Common::eJob Common::s_job = Common::None;
bool Common::s_signedIn = false;
std::function<void(bool)> Common::s_signinContinuation;

Common::Common() {
  // The state is static and outlives an account, so a new account first clears what the previous
  // one left.
  std::lock_guard<std::recursive_mutex> lock(s_mutex);
  s_job = None;
  s_signedIn = false;
  s_signinContinuation = nullptr;
}

bool Common::isWaiting() const { return !isWaiting(None); }

bool Common::isWaiting(eJob job) const {
  std::lock_guard<std::recursive_mutex> lock(s_mutex);
  return s_job == job;
}

bool Common::isSignedIn() const {
  std::lock_guard<std::recursive_mutex> lock(s_mutex);
  return s_signedIn;
}

bool Common::canStartJob() const {
  std::lock_guard<std::recursive_mutex> lock(s_mutex);
  return !isWaiting();
}

bool Common::startJobWithSignin(const std::function<bool()>& sameJob, std::function<void(bool)> action, eJob job) {
  std::lock_guard<std::recursive_mutex> lock(s_mutex);
  // During a write, a second write request gets true without a second upload, while a read request
  // gets false.
  if (!canStartJob()) return sameJob();
  if (isSignedIn()) {
    // The job can be set after the action because a report queued by post waits for updateForDummy
    // and can't end the job between these two steps.
    action(true);
    s_job = job;
    return true;
  }
  s_signinContinuation = [action = std::move(action), job](bool success) {
    // OnSignIn has just set s_job to None, so the job is made current again before its action; on
    // a failed sign-in the action ends it.
    s_job = job;
    action(success);
  };
  if (!signin()) {
    // No way to sign in: the job never starts.
    s_signinContinuation = nullptr;
    s_job = None;
    return false;
  }
  // The job now shows under its own kind although the sign-in is still pending. For a read while
  // signed out, s_job goes Signin, ReadCloudSaveData, then in OnSignIn None and ReadCloudSaveData
  // again. An empty continuation means OnSignIn already ran inside signin() and settled the job,
  // so it must not be set again.
  if (s_signinContinuation) s_job = job;
  return true;
}

}  // namespace AccountInternal
