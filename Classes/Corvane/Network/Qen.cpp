/*
 * Requests to the online service are made here for many callers through one shared client. Each
 * caller gets a thin holder that forwards its calls to that client and names itself as the owner
 * of their outputs. A request clears its output, queues a job for the network thread and returns
 * at once; the job writes to a buffer of its own, and a completion on the main thread copies that
 * into the caller's variable. Account data travels the same way, from the save to the session and
 * back. Without a service URL, a stand-alone client answers locally and fails its requests at
 * once.
 */
#include "Corvane/Network/Qen.h"

#include <atomic>
#include <cstring>
#include <exception>
#include <mutex>

#include "Base/Exception.h"
#include "Corvane/Network/QenResponse.h"
#include "Corvane/OnlineForeignMaster/Data/SaveAccessor.h"
#include "Corvane/OnlineForeignMaster/DefaultMaster.h"
#include "Corvane/Ui/Utils.h"
#include "Data/Serialize/Converter.h"
#include "Data/Serialize/Process.h"
#include "Data/Serialize/Processor.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameOnline.h"
#include "GameData/WireLayouts.h"
#include "Qen/Interface/ApplicationId.h"
#include "Qen/Interface/Interface.h"
#include "android/JniGlue.h"
#include "android/log.h"
#include "tovix2d/base/AsyncTaskPool.h"
#include "tovix2d/base/Clock.h"

namespace Corvane {
namespace Network {

namespace {

// The shared client behind the holders callers get.
class Core : public Qen {
public:
  // Named by a holder for the length of each call it passes on: the requests the call queues
  // write their outputs only while that holder lives.
  std::weak_ptr<const void> caller;
};

// Read by the offline client alone: when set, its initialize fails with this code and its requests
// report it instead of the general client failure.
std::optional<int> g_serviceError;
// Weak, so the holders alone keep the client alive. When the last holder goes the client ends, and
// the next sharedOrNew builds a new one from the settings of that moment.
std::weak_ptr<Core> g_shared;
std::mutex g_settingsMutex;
Qen::LoginSettings g_settings;

// The client when no service is set: nothing leaves the machine.
class OfflineQen final : public Core {
public:
  // Finishes before it returns, unlike the online client's login. With no service error set it
  // also clears an earlier error, because the empty optional is copied over m_lastError. A set
  // error leaves m_loggedIn as it was.
  void initialize() override {
    m_lastError = g_serviceError;
    if (!m_lastError) m_loggedIn = true;
  }
  bool isLoggedIn() const override { return m_loggedIn; }
  // Nothing is ever queued here, so a caller that waits for idle can go on in the same frame and
  // look at lastError.
  bool isIdle() const override { return true; }
  const std::optional<int>& lastError() const override { return m_lastError; }
  void clearError() override { m_lastError.reset(); }
  std::string errorMessage() const override { return qenErrorMessage(m_lastError); }
  std::string displayFriendCode() const override { return std::string(); }
  const std::string& friendCode() const override { return m_empty; }
  const std::string& uuid() const override { return m_empty; }
  std::string supportCode() const override { return std::string(); }
  bool isRegistered() const override { return false; }

  void getServerUnixTime(unsigned long& time) override {
    time = 0;
    // Logs in first, as the online request does, so a set service error leaves the time at 0 with
    // the error reported.
    initialize();
    if (m_lastError) return;
    const std::time_t now = tovix2d::Clock::nowSeconds();
    // The clock's value is signed and the output is not: a negative time would turn into a huge
    // one, so anything at or below zero is given as 0.
    time = now > 0 ? static_cast<unsigned long>(now) : 0;
  }

  void downloadUserInfo() override { fail(); }
  void downloadConfig(Config& config) override {
    // Each request resets its output before it fails, so that a caller who reads it without
    // checking lastError finds an empty result and not the data of an earlier call.
    config = Config();
    fail();
  }
  void uploadOnlineForeignMasterProfile(const Profile&) override { fail(); }
  void downloadOnlineForeignMasterProfileById(const std::string&, Profile& profile) override {
    profile = Profile();
    fail();
  }
  void downloadOnlineForeignMaster(const std::vector<OnlineForeignMasterRequest>&, std::vector<Profile>& masters,
                                   std::vector<Profile>& defaultMasters, std::vector<OfficialNpc>& npcs) override {
    masters.clear();
    defaultMasters.clear();
    npcs.clear();
    fail();
  }
  void deleteAccount() override { fail(); }
  void downloadMarriageMeeting(NetworkMarriageMeetingMonsters& monsters) override {
    std::memset(static_cast<void*>(&monsters), 0, sizeof monsters);
    fail();
  }
  void downloadShop(std::vector<unsigned int>& items) override {
    items.clear();
    fail();
  }
  void downloadRanking(Ranking& ranking, int, int) override {
    ranking = Ranking();
    fail();
  }
  void downloadMyRanking(Ranking& ranking) override {
    ranking = Ranking();
    fail();
  }
  void downloadPresentCondition(std::vector<PresentCondition>& conditions) override {
    conditions.clear();
    fail();
  }
  void downloadPresent(const std::string&, NetworkPresent& present) override {
    std::memset(static_cast<void*>(&present), 0, sizeof present);
    fail();
  }
  void notifyReceivedPresent(const std::vector<std::string>&) override { fail(); }
  void downloadNotice(std::vector<Notice>& notices) override {
    notices.clear();
    fail();
  }
  void matching(std::string& requestId, std::string, eMatchingType, int, int, std::string, bool, int) override {
    requestId.clear();
    fail();
  }
  void cancelMatching(bool& alreadyMatched, std::string) override {
    alreadyMatched = false;
    fail();
  }
  void getMatchingId(MatchingId& matchingId, const std::string&) override {
    matchingId = MatchingId();
    fail();
  }
  void getOpponent(std::string& friendCode, const MatchingId&) override {
    friendCode.clear();
    fail();
  }
  void getMessageId(std::vector<MessageId>& ids) override {
    ids.clear();
    fail();
  }
  void receiveMessage(ReceiveMessageResult& result, const std::string&) override {
    result = ReceiveMessageResult();
    fail();
  }
  std::string sendMessage(std::string, std::vector<int8_t>, unsigned long sendTime) override {
    fail();
    // The same form as the online ID, friend code, dash, time, with the empty friend code of this
    // client: a send time of 1700 gives "-1700".
    return "-" + std::to_string(sendTime);
  }
  void recordResult(RecordResultResponse& response, const MatchingId&, eBattleResult, bool) override {
    response = RecordResultResponse();
    fail();
  }
  void startAIBattle() override { fail(); }
  void recordAIResult(RecordResultResponse& response, eBattleResult) override {
    response = RecordResultResponse();
    fail();
  }

private:
  // No service answers: a request cannot succeed.
  void fail() { m_lastError = g_serviceError ? g_serviceError : std::optional<int>(kErrorClientFailure); }

  bool m_loggedIn = false;
  std::optional<int> m_lastError;
  const std::string m_empty;
};


// The worker's side of a client: the bridge, the login flags and its copy of the account
// record. Held by the client and by every job it queued, so a job may end after the client.
struct Session {
  // The bridge to the service. The jobs send their requests through it, and it holds the uuid and
  // friend code that runJob reads back after each job.
  std::shared_ptr<::Qen::Interface> bridge;
  Qen::LoginSettings settings;
  bool development = false;
  // Atomic because the network thread sets both flags while the main thread reads them through
  // isLoggedIn and isRegistered.
  std::atomic<bool> loggedIn{false};
  std::atomic<bool> registered{false};

  // Guards user and userWritten together, so the flag cannot be seen apart from the record it
  // speaks of.
  std::mutex userMutex;
  QenUserData user{};
  // Set when a job wrote the account: only those jobs hand it back to the save.
  bool userWritten = false;

  // Returns a copy. A job changes the account by reading it, editing the copy and passing the
  // whole record to writeUser, which keeps the fields it did not touch.
  QenUserData readUser() {
    std::lock_guard<std::mutex> lock(userMutex);
    return user;
  }
  void writeUser(const QenUserData& u) {
    std::lock_guard<std::mutex> lock(userMutex);
    user = u;
    userWritten = true;
  }
  // The save's account, taken while no job runs.
  void takeUser(const QenUserData& u) {
    std::lock_guard<std::mutex> lock(userMutex);
    user = u;
    // The record now equals the save, so there is nothing to hand back until a job calls
    // writeUser.
    userWritten = false;
  }
  // Reads and clears the flag in one locked step, so one job's change is reported once and a later
  // job that writes nothing hands back nothing.
  bool takeUserWritten() {
    std::lock_guard<std::mutex> lock(userMutex);
    const bool written = userWritten;
    userWritten = false;
    return written;
  }
};

// What a job leaves for its completion.
struct JobResult {
  // Empty after success. A failure with a service code, or one a job throws as a number itself,
  // sets only this; a failure caught as another exception sets both this and the failure text.
  std::optional<int> error;
  std::string friendCode;
  std::string uuid;
  // The account as the job left it, when the job wrote it.
  std::optional<QenUserData> user;
  // The text of a failure that carries no service code (the service not reached, mostly).
  std::string failure;
};

// The service last told unreachable: said once on the error stream until it answers again.
std::string g_unreachableTold;

// On the main thread, where the log's handler runs: the internal text to the debug log only.
void tellFailure(const std::string& url, const JobResult& result) {
  if (result.failure.empty()) {
    // Only a full success re-arms the message. A job that ended with a code but no failure text
    // leaves the state alone, so the next failure at the same URL still stays off the error
    // stream.
    if (!result.error && g_unreachableTold == url) g_unreachableTold.clear();
    return;
  }
  __android_log_print(ANDROID_LOG_DEBUG, "Qen", "a request failed without a service code: %s",
                      result.failure.c_str());
  // Three failed requests in a row to one URL give three debug lines but one error line. A
  // different URL is told anew, since only the last one is remembered.
  if (g_unreachableTold == url) return;
  g_unreachableTold = url;
  __android_log_print(ANDROID_LOG_ERROR, "corvane", "the online service at %s could not be reached", url.c_str());
}

// The record's text fields have a fixed size and may be filled to the last byte without a
// terminator. strnlen stops at the first null or at size, so nothing past the field is read.
std::string fieldText(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }

using Helper = ::Qen::Interface::CustomizeRequestHelper;

// "corvane/getuserinfo" into the record.
void fetchUserInfo(Session& s) {
  Helper request(*s.bridge);
  request.addRequestBody("Friend-Code", s.bridge->friendCode());
  request.sendAndReceive("corvane/getuserinfo");
  const std::string display = QenResponse::text(request.responseBody("Display-Friend-Code"));
  const std::string support = QenResponse::text(request.responseBody("Support-Code"));
  // The record is read only after both answers are in hand, and a request that throws never gets
  // this far, so a failure leaves the stored codes unchanged.
  QenUserData u = s.readUser();
  QenResponse::copyText(u.friend_code_for_display, sizeof u.friend_code_for_display, display);
  QenResponse::copyText(u.support_code, sizeof u.support_code, support);
  s.writeUser(u);
}

// Runs on the network thread at the head of most jobs. It costs nothing once logged in; otherwise
// it opens the session with the stored account, stores the identifiers the service gives back,
// fetches the user info and checks for an uploaded master. Failures leave as a thrown code.
// reregistered is true only in the one nested call made after the account was cleared, and stops a
// second retry.
void login(Session& s, bool reregistered = false) {
  if (s.loggedIn) return;
  QenUserData u = s.readUser();
  s.registered = false;
  const Qen::LoginSettings& c = s.settings;
  // The development flag picks key and secret as a pair; mixing the two sets would not give
  // matching credentials.
  const std::string& key = s.development ? c.developmentClientKey : c.clientKey;
  const std::string& secret = s.development ? c.developmentClientSecret : c.clientSecret;
  try {
    s.bridge->initializeRegisterQenAndLogin(c.url.c_str(), c.titleCode.c_str(), key.c_str(), "corvane",
                                            secret.c_str(), c.interfaceVersion.c_str(),
                                            fieldText(u.uuid, sizeof u.uuid),
                                            fieldText(u.friend_code, sizeof u.friend_code), true);
  } catch (int code) {
    // The service lost the account: a new one, once; a fresh account refused again is the error.
    if (code != -303 || reregistered) throw;
    // The cleared record must be stored before the nested login, because that call reads the
    // account again with readUser. It then finds an empty uuid and friend code and so presents no
    // old account.
    std::memset(static_cast<void*>(&u), 0, sizeof u);
    s.writeUser(u);
    login(s, true);
    // The nested login has written new identifiers, so the record is read again before the mark is
    // added. Writing the local copy from before the call would wipe the new account with zeros.
    u = s.readUser();
    u.is_reregistered = 1;
    s.writeUser(u);
    return;
  }
  // Stored before the user info is asked for: if that next request fails, the account just opened
  // is still kept and handed to the save.
  QenResponse::copyText(u.uuid, sizeof u.uuid, s.bridge->uuid());
  QenResponse::copyText(u.friend_code, sizeof u.friend_code, s.bridge->friendCode());
  s.writeUser(u);
  fetchUserInfo(s);
  // Set only after the user info has arrived. If fetchUserInfo throws, the flag stays false and
  // the next job that calls login goes through the whole sequence again.
  s.loggedIn = true;
  // Assumed true until the check below says otherwise. Only -303 and -307 clear it; another code
  // or a broken connection proves nothing about the master and leaves it set.
  s.registered = true;
  // Whether the service still holds this account's master; the login stands either way.
  try {
    const QenUserData now = s.readUser();
    Helper request(*s.bridge);
    request.addRequestBody("Display-Friend-Code",
                           fieldText(now.friend_code_for_display, sizeof now.friend_code_for_display));
    request.sendAndReceive("corvane/downloadmaster");
  } catch (int code) {
    if (code == -303 || code == -307) s.registered = false;
  } catch (const std::exception&) {
  }
}

// One job on the network thread, attached to the VM for its whole run.
void runJob(Session& s, const std::function<void()>& job, JobResult& result) {
  bool attached = false;
  try {
    s.bridge->attachAsyncThread();
    // Remembered so that detach runs only after an attach that worked; a failed attach goes
    // straight to the handlers with nothing to undo.
    attached = true;
    try {
      job();
    } catch (int code) {
      // -9999 is the code given to TOKEN_EXPIRED. The flag must be cleared first, or login would
      // return at once. The job then runs a second time from its first line, so a job has to bear
      // being repeated. If the second run throws -9999 again, the outer handler records it as the
      // error and there is no third run.
      if (code != -9999) throw;
      s.loggedIn = false;
      login(s);
      job();
    }
  } catch (int code) {
    result.error = code;
  } catch (const std::exception& e) {
    result.failure = e.what();
    result.error = Qen::kErrorClientFailure;
  } catch (...) {
    result.failure = "an exception of no known type";
    result.error = Qen::kErrorClientFailure;
  }
  if (attached) {
    try {
      s.bridge->detachAsyncThread();
    } catch (const std::exception&) {
    }
  }
  // Taken after failures too, so the client's codes follow the bridge even when a job logged in
  // and then failed in its own request.
  result.friendCode = s.bridge->friendCode();
  result.uuid = s.bridge->uuid();
  // Also done after a failure: an account written by login must reach the save even if the request
  // that followed it did not succeed.
  if (s.takeUserWritten()) result.user = s.readUser();
}

// A code that ends a request as an outcome, not an error.
template <class F>
void allowing(std::initializer_list<int> codes, F body) {
  try {
    body();
  } catch (int code) {
    for (int allowed : codes)
      if (code == allowed) return;
    throw;
  }
}

// Serialize::process gets an object it may change, while the caller's profile is const, so it
// works on a copy. The bytes are returned in a vector of their own, since the converter ends with
// this function.
std::vector<int8_t> serializedProfile(const Qen::Profile& profile) {
  Serialize::Converter converter;
  Serialize::Processor processor(converter);
  Qen::Profile copy = profile;
  Serialize::process(processor, copy);
  return std::vector<int8_t>(converter.bytes().begin(), converter.bytes().end());
}

// The online client. Its public methods, m_lastError, m_running and the two code strings belong to
// the main thread; the jobs see only the session, which they share, and the values captured for
// them. enable_shared_from_this lets a completion find out whether the client still exists.
class QenImpl final : public Core, public std::enable_shared_from_this<QenImpl> {
public:
  explicit QenImpl(const LoginSettings& settings) : m_session(std::make_shared<Session>()) {
    JavaVM& vm = VOP_REF_OF_THROW(tovix2d::JniGlue::getJavaVM());
    m_session->bridge = ::Qen::Interface::sharedOrNew(vm, 0x10004);
    m_session->settings = settings;
    m_session->development = Internal::applicationId().find("com.murn") != std::string::npos;
    // Gives the service's error names the numbers that the jobs test for. Changing one here means
    // changing its test too: -9999 in runJob, -10000 and -10001 for the masters, -10002 and -10003
    // for presents, -10004 in cancelMatching, -10005 in receiveMessage and -20000 in
    // qenErrorMessage.
    const std::pair<const char*, int> names[] = {
        {"INVALID_TOKEN", -9998},          {"TOKEN_EXPIRED", -9999},     {"MASTER_DATA_NOT_EXIST", -10000},
        {"NPC_NOT_EXIST", -10001},         {"PRESENT_NOT_EXIST", -10002}, {"PRESENT_ALREADY_RECEIVED", -10003},
        {"ALREADY_MATCHED", -10004},       {"MESSAGE_NOT_EXIST", -10005}, {"MAINTENANCE_MODE", -20000}};
    for (const auto& [name, code] : names) m_session->bridge->addErrorCode(name, code);
  }

  bool isDevelopment() const { return m_session->development; }

  void initialize() override {
    // The session is captured by shared pointer and not through this, so the job stays valid if
    // the client goes first. The other requests do the same.
    tryCatch([s = m_session] { login(*s); }, [] {});
  }
  bool isLoggedIn() const override { return m_session->loggedIn; }
  // True when every queued request has also had its completion run, so the outputs are in place by
  // then, not merely received.
  bool isIdle() const override { return m_running == 0; }
  const std::optional<int>& lastError() const override { return m_lastError; }
  void clearError() override { m_lastError.reset(); }
  std::string errorMessage() const override { return qenErrorMessage(m_lastError); }
  std::string displayFriendCode() const override {
    // Read from the save and not from the session, whose copy may be changing on the network
    // thread. A new code therefore shows once the completion has copied the account over.
    const QenUserData* u = SynGame_GetQenUserData();
    return fieldText(u->friend_code_for_display, sizeof u->friend_code_for_display);
  }
  // A reference to a member that complete overwrites after each job; copy it to keep a value
  // across requests. It is empty until the first job has completed.
  const std::string& friendCode() const override { return m_friendCode; }
  const std::string& uuid() const override { return m_uuid; }
  std::string supportCode() const override {
    const QenUserData* u = SynGame_GetQenUserData();
    return fieldText(u->support_code, sizeof u->support_code);
  }
  bool isRegistered() const override { return m_session->registered; }

  void getServerUnixTime(unsigned long& time) override {
    time = 0;
    // The usual pattern of the requests below: the job fills a shared buffer, and the completion
    // copies it to the caller. The caller's variable is held by reference, so it must live until
    // the request completes or the holder is gone. The copy is made after a failure too, so a
    // failed request gives 0 here.
    auto out = std::make_shared<unsigned long>(0);
    tryCatch(
        [s = m_session, out] {
          login(*s);
          Helper request(*s->bridge);
          request.sendAndReceive("time/getepoch");
          const std::optional<uint64_t> t = QenResponse::serializedU64(request.responseBody("Time"));
          // An answer that cannot be read counts as a failure, so that a time of 0 is not reported
          // as a success.
          if (!t) throw kErrorClientFailure;
          *out = static_cast<unsigned long>(*t);
        },
        [&time, out] { time = *out; });
  }

  void downloadUserInfo() override {
    tryCatch(
        [s = m_session] {
          login(*s);
          fetchUserInfo(*s);
        },
        [] {});
  }

  void downloadConfig(Config& config) override {
    config = Config();
    auto out = std::make_shared<Config>();
    tryCatch(
        [s = m_session, out] {
          login(*s);
          Helper request(*s->bridge);
          request.sendAndReceive("corvane/getconfig");
          QenResponse::config(request.responseBody("Config"), *out);
        },
        [&config, out] { config = *out; });
  }

  void uploadOnlineForeignMasterProfile(const Profile& profile) override {
    // Turned into bytes now, on the calling thread, so the caller may change or drop the profile
    // while the job waits in the queue.
    const std::vector<int8_t> data = serializedProfile(profile);
    // The service is sent the rank counted one higher than the save counts it: rank 0 goes out as
    // "1".
    const int rank = OnlineForeignMaster::Data::SaveAccessor::Party(profile.party).rank() + 1;
    tryCatch(
        [s = m_session, data, rank] {
          login(*s);
          Helper request(*s->bridge);
          request.addRequestBody("Friend-Code", s->bridge->friendCode());
          request.addRequestBody("File-Name", std::string("master.dat"));
          request.addRequestBody("Data", data.data(), static_cast<int>(data.size()), true);
          request.addRequestBody("Party-Rank", std::to_string(rank));
          request.sendAndReceive("corvane/uploadmaster");
          // The upload went through without a throw, so the service now holds a master; this
          // undoes a false left by the check in login.
          s->registered = true;
        },
        [] {});
  }

  void downloadOnlineForeignMasterProfileById(const std::string& displayFriendCode, Profile& profile) override {
    // Clears the raw bytes of the record. The buffer below starts as a copy of it, so a failed
    // download hands back zeros.
    std::memset(static_cast<void*>(&profile), 0, sizeof profile);
    auto out = std::make_shared<Profile>(profile);
    tryCatch(
        [s = m_session, out, displayFriendCode] {
          login(*s);
          Helper request(*s->bridge);
          request.addRequestBody("Display-Friend-Code", displayFriendCode);
          request.sendAndReceive("corvane/downloadmaster");
          if (!QenResponse::profile(request.responseBody("Data"), *out)) throw kErrorClientFailure;
        },
        [&profile, out] { profile = *out; });
  }

  void downloadOnlineForeignMaster(const std::vector<OnlineForeignMasterRequest>& requests,
                                   std::vector<Profile>& masters, std::vector<Profile>& defaultMasters,
                                   std::vector<OfficialNpc>& npcs) override {
    masters.clear();
    defaultMasters.clear();
    npcs.clear();
    // The save is read here, on the main thread; the worker reads none of it.
    const OnlineForeignMaster::Data::SaveAccessor::Root root;
    const OnlineForeignMaster::Data::Record& record = root.record();
    // Both requests and the local defaults collect here, so the three lists are handed over
    // together in one completion.
    struct Out {
      std::vector<Profile> masters, defaultMasters;
      std::vector<OfficialNpc> npcs;
    };
    auto out = std::make_shared<Out>();
    // The captured values are worked out while this call runs, which is how the save's figures and
    // the request lines reach the job without it reading the save.
    tryCatch(
        [s = m_session, out, partyRank = QenResponse::partyRankLines(requests),
         npcFlag = QenResponse::npcFlagLines(record),
         scenario = QenResponse::scenarioFlagLine(SynGame_GetEvtNumFlg(0)),
         won = std::to_string(record.number_of_won), battles = std::to_string(record.number_of_battle)] {
          login(*s);
          // The absence of masters or NPCs is a normal answer and leaves that list empty. Each
          // request has its own block, so finding no player masters still lets the default masters
          // and the NPC request follow. Another code, such as -20000, ends the whole job.
          allowing({-10000, -10001}, [&] {
            Helper request(*s->bridge);
            request.addRequestBody("Friend-Code", s->bridge->friendCode());
            request.addRequestBody("Party-Rank", partyRank);
            request.sendAndReceive("corvane/getmaster");
            QenResponse::profiles(request.responseBody("Player-Data"), out->masters);
          });
          // Made on the client itself without a request, so this list can be filled even when the
          // service knows no masters. A null result leaves it empty.
          if (std::unique_ptr<OnlineForeignMaster::DefaultMaster> d = OnlineForeignMaster::DefaultMaster::create())
            out->defaultMasters = d->profiles();
          allowing({-10000, -10001}, [&] {
            Helper request(*s->bridge);
            request.addRequestBody("Win-Count", won);
            request.addRequestBody("Battle-Count", battles);
            request.addRequestBody("Npc-Flag", npcFlag);
            request.addRequestBody("Scenario-Flag", scenario);
            request.sendAndReceive("corvane/getnpcmaster");
            QenResponse::officialNpcs(request.responseBody("Npc-Data"), out->npcs);
            // The entry counts are added to NPCs already read, so with an empty list there is
            // nothing to put them on.
            if (!out->npcs.empty()) QenResponse::entryCount(request.responseBody("Entry-Count"), out->npcs);
          });
        },
        [&masters, &defaultMasters, &npcs, out] {
          masters = std::move(out->masters);
          defaultMasters = std::move(out->defaultMasters);
          npcs = std::move(out->npcs);
        });
  }

  void deleteAccount() override {
    tryCatch(
        [s = m_session] {
          login(*s);
          QenUserData u = s->readUser();
          Helper request(*s->bridge);
          request.addRequestBody("Request-Code", fieldText(u.uuid, sizeof u.uuid));
          request.sendAndReceive("user/delete");
          // The codes are erased only once the request has returned; a refused or failed deletion
          // throws before this and keeps the account. writeUser then marks the record as changed,
          // which is what carries the erased fields to the save.
          u = s->readUser();
          std::memset(u.uuid, 0, sizeof u.uuid);
          std::memset(u.friend_code, 0, sizeof u.friend_code);
          std::memset(u.friend_code_for_display, 0, sizeof u.friend_code_for_display);
          s->writeUser(u);
          s->registered = false;
        },
        [] {});
  }

  void downloadMarriageMeeting(NetworkMarriageMeetingMonsters& monsters) override {
    std::memset(static_cast<void*>(&monsters), 0, sizeof monsters);
    auto out = std::make_shared<NetworkMarriageMeetingMonsters>(monsters);
    tryCatch(
        [s = m_session, out] {
          login(*s);
          Helper request(*s->bridge);
          request.sendAndReceive("corvane/getmarriagemeeting");
          QenResponse::marriageMeeting(request.responseBody("Marriage-Meeting-Data"), *out);
        },
        [&monsters, out] { monsters = *out; });
  }

  void downloadShop(std::vector<unsigned int>& items) override {
    items.clear();
    auto out = std::make_shared<std::vector<unsigned int>>();
    tryCatch(
        [s = m_session, out] {
          login(*s);
          Helper request(*s->bridge);
          request.sendAndReceive("corvane/getshop");
          QenResponse::shop(request.responseBody("Shop-Data"), *out);
        },
        [&items, out] { items = std::move(*out); });
  }

  void downloadRanking(Ranking& ranking, int page, int size) override {
    rankingRequest(ranking, "corvane/getranking", std::to_string(page), std::to_string(size));
  }
  // The empty page tells rankingRequest to send neither Page nor Size.
  void downloadMyRanking(Ranking& ranking) override { rankingRequest(ranking, "corvane/getmyranking", "", ""); }

  void downloadPresentCondition(std::vector<PresentCondition>& conditions) override {
    conditions.clear();
    auto out = std::make_shared<std::vector<PresentCondition>>();
    tryCatch(
        [s = m_session, out] {
          login(*s);
          Helper request(*s->bridge);
          request.addRequestBody("Friend-Code", s->bridge->friendCode());
          request.sendAndReceive("corvane/getpresentcond");
          QenResponse::presentConditions(request.responseBody("Present-Condition"), *out);
        },
        [&conditions, out] { conditions = std::move(*out); });
  }

  void downloadPresent(const std::string& presentId, NetworkPresent& present) override {
    std::memset(static_cast<void*>(&present), 0, sizeof present);
    auto out = std::make_shared<NetworkPresent>(present);
    tryCatch(
        [s = m_session, out, presentId] {
          login(*s);
          Helper request(*s->bridge);
          request.addRequestBody("Friend-Code", s->bridge->friendCode());
          request.addRequestBody("Present-Id", presentId);
          request.sendAndReceive("corvane/getpresentinfo");
          // Four separate answer fields make up one present, so all of them are passed on together
          // for a single output record.
          QenResponse::present(request.responseBody("Item-Id"), request.responseBody("Count"),
                               request.responseBody("Title"), request.responseBody("Body"), *out);
        },
        [&present, out] { present = *out; });
  }

  void notifyReceivedPresent(const std::vector<std::string>& presentIds) override {
    tryCatch(
        [s = m_session, ids = QenResponse::presentIdList(presentIds)] {
          login(*s);
          // A present that does not exist or was already received needs no further notice, so both
          // count as done and leave no error. A notification repeated after a lost answer thus
          // ends well.
          allowing({-10002, -10003}, [&] {
            Helper request(*s->bridge);
            request.addRequestBody("Friend-Code", s->bridge->friendCode());
            request.addRequestBody("Present-Id", ids);
            request.sendAndReceive("corvane/receivepresent");
          });
        },
        [] {});
  }

  void downloadNotice(std::vector<Notice>& notices) override {
    notices.clear();
    auto out = std::make_shared<std::vector<Notice>>();
    tryCatch(
        [s = m_session, out] {
          login(*s);
          Helper request(*s->bridge);
          request.sendAndReceive("corvane/getnotice");
          QenResponse::notices(request.responseBody("Notice"), *out);
        },
        [&notices, out] { notices = std::move(*out); });
  }

  void matching(std::string& requestId, std::string battleName, eMatchingType type, int winRate, int combatPower,
                std::string displayFriendCode, bool expandSearch, int timeOut) override {
    requestId.clear();
    auto out = std::make_shared<std::string>();
    tryCatch(
        [s = m_session, out, battleName, type, winRate, combatPower, displayFriendCode, expandSearch, timeOut] {
          // Unlike the downloads above, this job and the ones for battles and messages below do
          // not call login themselves. They rely on a session opened by an earlier request; only
          // an expired token makes runJob log in for them.
          try {
            Helper request(*s->bridge);
            request.addRequestBody("Type", std::to_string(static_cast<int>(type)));
            request.addRequestBody("Win-Rate", std::to_string(winRate));
            request.addRequestBody("Combat-Power", std::to_string(combatPower));
            request.addRequestBody("Display-Friend-Code", displayFriendCode);
            // The flag travels as text, "1" for a wider search and "0" for none.
            request.addRequestBody("Expand-Search", std::string(expandSearch ? "1" : "0"));
            request.addRequestBody("Time-Out", std::to_string(timeOut));
            request.addRequestBody("Battle-Name", battleName);
            request.sendAndReceive("corvane/requestrival");
            *out = QenResponse::text(request.responseBody("Request-Id"));
          } catch (int code) {
            // During login -303 means that the account is lost. Here it gets a code of its own, so
            // the caller can tell the two cases apart.
            if (code == -303) throw kErrorUnknownUser;
            throw;
          }
        },
        [&requestId, out] { requestId = *out; });
  }

  void cancelMatching(bool& alreadyMatched, std::string requestId) override {
    alreadyMatched = false;
    auto out = std::make_shared<bool>(false);
    tryCatch(
        [s = m_session, out, requestId] {
          try {
            Helper request(*s->bridge);
            request.addRequestBody("Request-Id", requestId);
            request.sendAndReceive("corvane/cancelrival");
          } catch (int code) {
            // Being matched already is an answer and not a failure: the caller sees alreadyMatched
            // true with no error. Other codes go on as errors and leave the flag false, so check
            // lastError before reading false as cancelled.
            if (code != -10004) throw;
            *out = true;
          }
        },
        [&alreadyMatched, out] { alreadyMatched = *out; });
  }

  void getMatchingId(MatchingId& matchingId, const std::string& requestId) override {
    matchingId = MatchingId();
    auto out = std::make_shared<MatchingId>();
    tryCatch(
        [s = m_session, out, requestId] {
          Helper request(*s->bridge);
          request.addRequestBody("Request-Id", requestId);
          request.sendAndReceive("corvane/getmatchingid");
          QenResponse::matchingId(request.responseBody("Matching-Id"), *out);
        },
        [&matchingId, out] { matchingId = *out; });
  }

  void getOpponent(std::string& friendCode, const MatchingId& matchingId) override {
    friendCode.clear();
    auto out = std::make_shared<std::string>();
    tryCatch(
        [s = m_session, out, id = matchingId.id] {
          Helper request(*s->bridge);
          request.addRequestBody("Matching-Id", id);
          request.sendAndReceive("corvane/getrival");
          *out = QenResponse::text(request.responseBody("Rival-Friend-Code"));
        },
        [&friendCode, out] { friendCode = *out; });
  }

  void getMessageId(std::vector<MessageId>& ids) override {
    ids.clear();
    auto out = std::make_shared<std::vector<MessageId>>();
    tryCatch(
        [s = m_session, out] {
          Helper request(*s->bridge);
          request.sendAndReceive("corvane/getmessageid");
          // A list that cannot be read has its own code, which sets it apart from an empty list
          // and from the general client failure.
          if (!QenResponse::messageIds(request.responseBody("Message-Id"), *out)) throw kErrorMessageIdList;
        },
        [&ids, out] { ids = std::move(*out); });
  }

  void receiveMessage(ReceiveMessageResult& result, const std::string& messageId) override {
    result = ReceiveMessageResult();
    auto out = std::make_shared<ReceiveMessageResult>();
    tryCatch(
        [s = m_session, out, messageId] {
          try {
            Helper request(*s->bridge);
            request.addRequestBody("Message-Id", messageId);
            request.sendAndReceive("corvane/receivemessage");
            out->data = request.responseBody("Message");
            // Set last, after the data is in, so received is true only for a complete message.
            out->received = true;
          } catch (int code) {
            // No such message: the result stays empty with received false and no error is
            // reported, so polling for a message needs no error handling. Other codes are real
            // failures.
            if (code != -10005) throw;
            *out = ReceiveMessageResult();
          }
        },
        [&result, out] { result = std::move(*out); });
  }

  std::string sendMessage(std::string toFriendCode, std::vector<int8_t> message, unsigned long sendTime) override {
    // The ID is fixed before queuing, so the caller gets it at once and a job repeated after an
    // expired token sends the same one. Friend code "ABC" and time 1700 give "ABC-1700". Two
    // messages with the same send time would share an ID, and the friend code is known only after
    // an earlier request has completed.
    const std::string id = m_friendCode + "-" + std::to_string(sendTime);
    tryCatch(
        [s = m_session, toFriendCode, message = std::move(message), id] {
          Helper request(*s->bridge);
          request.addRequestBody("To-Friend-Code", toFriendCode);
          request.addRequestBody("Message-Id", id);
          request.addRequestBody("Message", message.data(), static_cast<int>(message.size()), true);
          request.sendAndReceive("corvane/sendmessage");
        },
        [] {});
    return id;
  }

  void recordResult(RecordResultResponse& response, const MatchingId& matchingId, eBattleResult result,
                    bool isAI) override {
    // The result is sent one higher than its enum value, so value 0 goes out as "1". The AI field
    // is "1" for a battle against the AI and "2" for any other, not 1 and 0.
    resultRequest(response, "corvane/recordresult",
                  {{"Matching-Id", matchingId.id},
                   {"Battle-Result", std::to_string(static_cast<int>(result) + 1)},
                   {"AI", isAI ? "1" : "2"}});
  }

  void startAIBattle() override {
    tryCatch(
        [s = m_session] {
          Helper request(*s->bridge);
          request.sendAndReceive("corvane/startaibattle");
        },
        [] {});
  }

  void recordAIResult(RecordResultResponse& response, eBattleResult result) override {
    resultRequest(response, "corvane/recordairesult",
                  {{"Battle-Result", std::to_string(static_cast<int>(result) + 1)}});
  }

private:
  // Shared by both rankings. path is kept as a bare pointer until the job runs, so it must be a
  // string literal or live as long.
  void rankingRequest(Ranking& ranking, const char* path, std::string page, std::string size) {
    ranking = Ranking();
    auto out = std::make_shared<Ranking>();
    tryCatch(
        [s = m_session, out, path, page, size] {
          login(*s);
          Helper request(*s->bridge);
          // Page and Size go together: page 2 with size 50 sends "2" and "50", an empty page sends
          // neither.
          if (!page.empty()) {
            request.addRequestBody("Page", page);
            request.addRequestBody("Size", size);
          }
          request.sendAndReceive(path);
          QenResponse::ranking(request.responseBody("Ranking-Time"), request.responseBody("Ranking-Result"), *out);
        },
        [&ranking, out] { ranking = std::move(*out); });
  }

  // Sends the given fields and reads the two point values that both result requests answer with.
  // path and the field names are bare pointers used later on the network thread, so pass literals;
  // the values are strings and are copied.
  void resultRequest(RecordResultResponse& response, const char* path,
                     std::vector<std::pair<const char*, std::string>> fields) {
    response = RecordResultResponse();
    auto out = std::make_shared<RecordResultResponse>();
    tryCatch(
        [s = m_session, out, path, fields] {
          Helper request(*s->bridge);
          for (const auto& [name, value] : fields) request.addRequestBody(name, value);
          request.sendAndReceive(path);
          QenResponse::resultPoints(request.responseBody("Stage-Point"), request.responseBody("Change-Point"),
                                    *out);
        },
        [&response, out] { response = *out; });
  }

  // Queues job on the network queue. apply writes the job's outputs into the caller's on the
  // main thread, and only while the caller's holder and so this client still live.
  void tryCatch(std::function<void()> job, std::function<void()> apply) {
    // The error belongs to the requests since the last one started. With two requests queued
    // together, a failure of the first stays visible even if the second succeeds, because complete
    // only ever sets it.
    m_lastError.reset();
    // Nothing runs: the worker's copy of the account starts from the save.
    if (m_running == 0) m_session->takeUser(*SynGame_GetQenUserData());
    auto result = std::make_shared<JobResult>();
    // Weak, so that a waiting request does not keep the client alive after its last holder has
    // gone.
    std::weak_ptr<QenImpl> self = weak_from_this();
    const bool queued = tovix2d::AsyncTaskPool::getInstance()->enqueue(
        tovix2d::AsyncTaskPool::TaskType::TASK_NETWORK,
        [s = m_session, job = std::move(job), result] { runJob(*s, job, *result); },
        [self, caller = this->caller, url = m_session->settings.url, result, apply = std::move(apply)] {
          tellFailure(url, *result);
          // Only a job that wrote the account (a login, the user info, a deletion) hands it
          // back: a copy applied to the save meanwhile stays. Kept even when every caller has gone.
          if (result->user) *SynGame_GetQenUserData() = *result->user;
          // The client may be gone while the save has still been updated above. With the client
          // alive but the holder gone, the count, error and codes are updated and only the outputs
          // are dropped. A call made on the client without a holder leaves caller empty, which
          // counts as expired, so its outputs would never be written.
          if (std::shared_ptr<QenImpl> client = self.lock())
            client->complete(*result, caller.expired() ? nullptr : &apply);
        });
    // The pool refused the job, so neither the job nor its completion will run: the error is set
    // here, the outputs keep their cleared values and the count must not go up.
    if (!queued) {
      m_lastError = kErrorQueueStopped;
      return;
    }
    ++m_running;
  }

  // apply is null when the caller has gone.
  void complete(const JobResult& result, const std::function<void()>* apply) {
    // Lowered before the outputs are written, and all of it on the main thread, so code outside
    // sees the request either still running or finished with its outputs in place.
    if (m_running > 0) --m_running;
    if (result.error) m_lastError = result.error;
    m_friendCode = result.friendCode;
    m_uuid = result.uuid;
    if (apply) (*apply)();
  }

  std::shared_ptr<Session> m_session;
  std::optional<int> m_lastError;
  int m_running = 0;
  std::string m_friendCode;
  std::string m_uuid;
};


// What a caller holds: every call goes on to the shared client, naming this holder as the
// caller its outputs belong to.
class Holder final : public Qen, public std::enable_shared_from_this<Holder> {
public:
  // The holder owns a share of the client. It must itself be made by make_shared, since as() needs
  // weak_from_this to name it.
  explicit Holder(std::shared_ptr<Core> core) : m_core(std::move(core)) {}
  const std::shared_ptr<Core>& core() const { return m_core; }

  void initialize() override { as()->initialize(); }
  bool isLoggedIn() const override { return m_core->isLoggedIn(); }
  bool isIdle() const override { return m_core->isIdle(); }
  const std::optional<int>& lastError() const override { return m_core->lastError(); }
  void clearError() override { m_core->clearError(); }
  std::string errorMessage() const override { return m_core->errorMessage(); }
  std::string displayFriendCode() const override { return m_core->displayFriendCode(); }
  const std::string& friendCode() const override { return m_core->friendCode(); }
  const std::string& uuid() const override { return m_core->uuid(); }
  std::string supportCode() const override { return m_core->supportCode(); }
  bool isRegistered() const override { return m_core->isRegistered(); }
  void getServerUnixTime(unsigned long& time) override { as()->getServerUnixTime(time); }
  void downloadUserInfo() override { as()->downloadUserInfo(); }
  void downloadConfig(Config& config) override { as()->downloadConfig(config); }
  void uploadOnlineForeignMasterProfile(const Profile& profile) override {
    as()->uploadOnlineForeignMasterProfile(profile);
  }
  void downloadOnlineForeignMasterProfileById(const std::string& displayFriendCode, Profile& profile) override {
    as()->downloadOnlineForeignMasterProfileById(displayFriendCode, profile);
  }
  void downloadOnlineForeignMaster(const std::vector<OnlineForeignMasterRequest>& requests,
                                   std::vector<Profile>& masters, std::vector<Profile>& defaultMasters,
                                   std::vector<OfficialNpc>& npcs) override {
    as()->downloadOnlineForeignMaster(requests, masters, defaultMasters, npcs);
  }
  void deleteAccount() override { as()->deleteAccount(); }
  void downloadMarriageMeeting(NetworkMarriageMeetingMonsters& monsters) override {
    as()->downloadMarriageMeeting(monsters);
  }
  void downloadShop(std::vector<unsigned int>& items) override { as()->downloadShop(items); }
  void downloadRanking(Ranking& ranking, int page, int size) override { as()->downloadRanking(ranking, page, size); }
  void downloadMyRanking(Ranking& ranking) override { as()->downloadMyRanking(ranking); }
  void downloadPresentCondition(std::vector<PresentCondition>& conditions) override {
    as()->downloadPresentCondition(conditions);
  }
  void downloadPresent(const std::string& presentId, NetworkPresent& present) override {
    as()->downloadPresent(presentId, present);
  }
  void notifyReceivedPresent(const std::vector<std::string>& presentIds) override {
    as()->notifyReceivedPresent(presentIds);
  }
  void downloadNotice(std::vector<Notice>& notices) override { as()->downloadNotice(notices); }
  void matching(std::string& requestId, std::string battleName, eMatchingType type, int winRate, int combatPower,
                std::string displayFriendCode, bool expandSearch, int timeOut) override {
    as()->matching(requestId, std::move(battleName), type, winRate, combatPower, std::move(displayFriendCode),
                   expandSearch, timeOut);
  }
  void cancelMatching(bool& alreadyMatched, std::string requestId) override {
    as()->cancelMatching(alreadyMatched, std::move(requestId));
  }
  void getMatchingId(MatchingId& matchingId, const std::string& requestId) override {
    as()->getMatchingId(matchingId, requestId);
  }
  void getOpponent(std::string& friendCode, const MatchingId& matchingId) override {
    as()->getOpponent(friendCode, matchingId);
  }
  void getMessageId(std::vector<MessageId>& ids) override { as()->getMessageId(ids); }
  void receiveMessage(ReceiveMessageResult& result, const std::string& messageId) override {
    as()->receiveMessage(result, messageId);
  }
  std::string sendMessage(std::string toFriendCode, std::vector<int8_t> message, unsigned long sendTime) override {
    return as()->sendMessage(std::move(toFriendCode), std::move(message), sendTime);
  }
  void recordResult(RecordResultResponse& response, const MatchingId& matchingId, eBattleResult result,
                    bool isAI) override {
    as()->recordResult(response, matchingId, result, isAI);
  }
  void startAIBattle() override { as()->startAIBattle(); }
  void recordAIResult(RecordResultResponse& response, eBattleResult result) override {
    as()->recordAIResult(response, result);
  }

private:
  // The shared client with this holder named as the caller until the end of the call.
  class Call {
  public:
    explicit Call(Core& core) : m_core(core) {}
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    // Without this the next call on the client could be credited to the wrong holder. tryCatch has
    // copied the name by now, so the queued request keeps it.
    ~Call() { m_core.caller.reset(); }
    Core* operator->() const { return &m_core; }

  private:
    Core& m_core;
  };
  Call as() {
    // The name has to be set before the call is forwarded, as tryCatch reads it while queuing. The
    // Call is built directly in the caller's expression, since it cannot be copied.
    m_core->caller = weak_from_this();
    return Call(*m_core);
  }

  std::shared_ptr<Core> m_core;
};

}  // namespace

std::string qenErrorMessage(const std::optional<int>& error) {
  if (!error) return std::string();
  // A message starts with a blank line's worth of breaks, ready to be added to other text; with no
  // error there is no text and no breaks.
  const std::string text = "\n\n";
  switch (*error) {
    case -20000: return text + Ui::Utils::message(4, 77, 2);
    case -300: return text + Ui::Utils::message(4, 77, 1);
    default:
      // The code without its sign, as the service's help pages list them.
      return text + Ui::Utils::message(4, 77, 0) + std::to_string(-static_cast<long long>(*error));
  }
}

// Every call gives a new holder, but all of them share one client while any holder lives. An empty
// URL selects the offline client. g_shared has no lock of its own, so call this from one thread.
std::shared_ptr<Qen> Qen::sharedOrNew() {
  std::shared_ptr<Core> live = g_shared.lock();
  if (!live) {
    const LoginSettings settings = loginSettings();
    if (settings.url.empty()) {
      live = std::make_shared<OfflineQen>();
    } else {
      live = std::make_shared<QenImpl>(settings);
    }
    // Kept as a weak reference only; the holder returned below is the first owner that lasts.
    g_shared = live;
  }
  return std::make_shared<Holder>(std::move(live));
}

// Gives a part of the program its own holder on the same client, so that its pending outputs are
// dropped when that part ends and not when the original holder does. A client that is not a
// holder, or null, comes back as it is.
std::shared_ptr<Qen> Qen::holderOf(const std::shared_ptr<Qen>& client) {
  if (const auto* lent = dynamic_cast<const Holder*>(client.get())) return std::make_shared<Holder>(lent->core());
  return client;
}

// A client copies the settings when it is built, so a change reaches only a client made after the
// current one has lost its last holder.
void Qen::setLoginSettings(const LoginSettings& settings) {
  std::lock_guard<std::mutex> lock(g_settingsMutex);
  g_settings = settings;
}

// Returns a copy made under the lock, so the caller can read the strings while another thread sets
// new ones.
Qen::LoginSettings Qen::loginSettings() {
  std::lock_guard<std::mutex> lock(g_settingsMutex);
  return g_settings;
}

// An empty value returns the offline client to normal. The change shows at its next initialize or
// failing request, not in a lastError already set.
void Qen::setServiceErrorForTesting(std::optional<int> error) { g_serviceError = error; }

}  // namespace Network
}  // namespace Corvane
