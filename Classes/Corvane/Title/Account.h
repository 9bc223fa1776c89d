#pragma once

#include <jni.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The platform account (sign-in, achievements, the cloud copy of the save): one per process.
// Every platform operation is a job; at most one runs, and one that needs a signed-in player
// signs in first. Requests come from the main thread. The platform reports on its own thread;
// the reports are queued and run on the main thread by updateForDummy, so the stored callbacks
// and continuations never race the game.
class Account {
public:
  struct AndroidConfig {
    JavaVM* vm = nullptr;
    jobject activity = nullptr;
    bool empty() const { return vm == nullptr && activity == nullptr; }
  };

  // success, data, name, second text, flag
  using ReadCallback =
      std::function<void(bool, const std::vector<unsigned char>&, const std::string&, const std::string&, bool)>;
  using WriteCallback = std::function<void(bool)>;
  using ShowCloudSaveUICallback = std::function<void(bool, const std::string&)>;

  // With a configuration: the live account, or a new one. With an empty one: the live
  // account, or none. Safe from any thread.
  static std::shared_ptr<Account> sharedOrNew(const AndroidConfig& config);
  // Keeps the account alive; an empty pointer lets the kept one go.
  static void hold(std::shared_ptr<Account> account);
  // A platform report, from any thread: run on the main thread at the next updateForDummy of
  // the live account; dropped when no account is alive.
  static void post(std::function<void(Account&)> report);

  void log(const char* text) const;

  virtual ~Account();
  Account(const Account&) = delete;
  Account& operator=(const Account&) = delete;

  // Runs the reports that arrived since the last frame, in their order.
  virtual void updateForDummy();
  virtual bool isWaiting() const = 0;
  virtual bool isWaitingSignin() const = 0;
  virtual bool isWaitingSignout() const = 0;
  virtual bool isShowingAchievementUI() const = 0;
  virtual bool isLoadingAllAchievement() const = 0;
  virtual bool isUnlockingAchievement() const = 0;
  virtual bool isClearingAllAchievement() const = 0;
  virtual bool isShowingCloudSaveUI() const = 0;
  virtual bool isReadingCloudSaveData() const = 0;
  virtual bool isWritingCloudSaveData() const = 0;
  virtual bool isFinished() const;
  virtual bool signin() = 0;
  virtual bool signout() = 0;
  virtual bool isSignedIn() const = 0;
  virtual bool showAchievementUI(int unused) = 0;
  virtual void unlockAchievement(const std::string& id) = 0;
  virtual void clearAllAchievement() = 0;
  virtual void loadAllAchievement() = 0;
  virtual bool isLoadedAllAchievement() const = 0;
  virtual bool isLockedAchievement(const std::string& id) const = 0;
  virtual std::vector<std::string> getAllAchievement() const = 0;
  virtual bool showCloudSaveUI(bool, bool, int, const std::string& title, ShowCloudSaveUICallback callback) = 0;
  virtual bool canShowCloudSaveUI() const = 0;
  virtual bool readCloudSaveData(const std::string& name, ReadCallback callback) = 0;
  virtual bool writeCloudSaveData(const std::string& name, const std::vector<unsigned char>& data,
                                  const std::string& description, const std::vector<unsigned char>& cover,
                                  WriteCallback callback, bool unused) = 0;
  virtual void OnReadCloudSaveData(bool, const std::vector<unsigned char>&, const std::string&, const std::string&,
                                   bool) {}
  virtual void OnWriteCloudSaveData(bool) {}
  virtual void OnSignIn(bool) {}
  virtual void OnShowCloudSaveUI(bool, int, int) {}
  virtual void OnOpenAchievement(bool, int, int) {}
  virtual void OnFinishCommon() {}

protected:
  Account() = default;
};

namespace AccountInternal {

// The Java class whose static methods start the jobs (a stand-in's tests point it elsewhere).
std::string& helperClass();

// The job bookkeeping every platform shares; its state is one per process.
class Common : public Account {
public:
  enum eJob : int32_t {
    None = 0,
    Signin = 1,
    Signout = 2,
    ShowAchievementUI = 3,
    LoadAllAchievement = 4,
    UnlockAchievement = 5,
    ClearAllAchievement = 6,
    ShowCloudSaveUI = 7,
    ReadCloudSaveData = 8,
    WriteCloudSaveData = 9,
  };

  bool isWaiting() const override;
  bool isWaitingSignin() const override { return isWaiting(Signin); }
  bool isWaitingSignout() const override { return isWaiting(Signout); }
  bool isShowingAchievementUI() const override { return isWaiting(ShowAchievementUI); }
  bool isLoadingAllAchievement() const override { return isWaiting(LoadAllAchievement); }
  bool isUnlockingAchievement() const override { return isWaiting(UnlockAchievement); }
  bool isClearingAllAchievement() const override { return isWaiting(ClearAllAchievement); }
  bool isShowingCloudSaveUI() const override { return isWaiting(ShowCloudSaveUI); }
  bool isReadingCloudSaveData() const override { return isWaiting(ReadCloudSaveData); }
  bool isWritingCloudSaveData() const override { return isWaiting(WriteCloudSaveData); }
  bool isWaiting(eJob job) const;
  bool isSignedIn() const override;
  virtual bool canStartJob() const;

protected:
  Common();

  // Same-job test, the action (given whether the player is signed in) and the job.
  bool startJobWithSignin(const std::function<bool()>& sameJob, std::function<void(bool)> action, eJob job);

  static std::recursive_mutex s_mutex;
  static eJob s_job;
  static bool s_signedIn;
  static std::function<void(bool)> s_signinContinuation;
};

}  // namespace AccountInternal
