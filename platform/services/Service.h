#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/AddressBudget.h"
#include "services/DiskBudget.h"
#include "services/FieldCodec.h"
#include "services/Gate.h"
#include "services/Results.h"
#include "services/Store.h"


namespace services {

// A fault the next matching request meets once (tests and the host script them).
struct Fault {
  enum class Kind {
    Delay,         // waits delayMillis, then answers as usual
    Drop,          // sends the headers, then closes the connection
    ErrorName,     // answers the error name
    CutBody,       // the first half of the reply, then closes
    DamageBody,    // a reply whose field length runs past its end
    HostileCount,  // a reply of more fields than a client takes
    StallBody,     // the first half of the reply, then nothing for delayMillis, then closes
    HugeBody,      // a reply far larger than any the service gives (300 MiB)
  };
  Kind kind = Kind::ErrorName;
  std::string path;  // the request path after the title code ("login", "custom/corvane/echo"); empty: any
  int delayMillis = 0;
  std::string name;  // for ErrorName
};

// What the service is, from the deployment settings. The key and the secret are compared,
// never logged.
struct ServiceSettings {
  std::string titleCode;         // the 8-digit first path segment
  std::string clientKey;         // 16 characters
  std::string clientSecret;
  std::string interfaceVersion;
  std::string database;           // empty: "service.db" in the folder; ":memory:" for tests
  std::string certificateFolder;  // the service's folder: its certificate and key, kept across starts
  std::string seedFolder;         // the catalogue's seed files; empty: empty lists
  int64_t tokenSeconds = 3600;
  int64_t nonceSeconds = 60;
  int64_t maxAccounts = 100000;
  // New accounts a minute from one address: a household, a school or a carrier's shared
  // address puts many players behind one, and a new player makes one account.
  int64_t accountsPerAddressMinute = 100;
  // And a day: a crowd of addresses fills the account cap no faster than this lets it.
  int64_t accountsPerAddressDay = 1000;
  // The stored bytes and the disk's free space past which writes that add data are refused.
  DiskBudget::Limits disk;
  int64_t maxFilesPerAccount = 32;
  int64_t requestMillis = 5000;  // a request's whole time, from its first byte to its answer
  Gate::Limits gate;             // its requestTime is requestMillis
  std::vector<Fault> faults;  // scripted at start, met in this order
  RankedRule ranked;          // the catalogue's, shortened only by tests
};

// The identity and data a custom request's handler works on.
struct RequestContext {
  const std::string& friendCode;
  Store& store;
  // Past the disk budget or its floor: a write that adds data answers kMaintenanceMode.
  bool diskFull = false;
};

// A named custom request: fields in, fields out; answers an error name, or empty on success.
using CustomHandler = std::function<std::string(const Fields& in, Fields& out, RequestContext& context)>;

// The online service over HTTPS on the loopback: registration, login with nonce and
// expiring token, files, named custom requests and the document store.
class Service {
public:
  explicit Service(ServiceSettings settings);
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Makes the certificate, binds 127.0.0.1 (port 0: a free one) and serves on a thread.
  // Answers the port; raises a run-time error when it cannot.
  int start(int port = 0);
  void stop();

  std::string baseUrl() const;
  const std::string& certificatePath() const { return m_certificate; }
  int port() const { return m_port; }

  void addCustomRequest(const std::string& name, CustomHandler handler);
  void addFault(Fault fault);
  // Seconds of the service's clock (the system's by default).
  void setClock(std::function<int64_t()> now);
  // New friend codes (12 digits) from this source instead of random ones: a host that replays
  // its runs pins the account the game saves.
  void setFriendCodeSource(std::function<std::string()> next);
  Store& store() { return m_store; }
  // What the gate holds now (connections, bodies in memory); empty before the start.
  Gate::Counts gateCounts();

private:
  struct Incoming {
    std::string title, path, key, secret, version, authorization, body;
    std::string address;  // the peer's
  };
  struct Reply;
  struct Refusal {
    int status;
    const char* name;
  };
  // Why a request's title, client or version is not the service's; nullopt when they are.
  std::optional<Refusal> refuseClient(const std::string& title, const std::string& key, const std::string& secret,
                                      const std::string& version) const;
  // Why a request's session is not a live one; nullopt with its account in `account` when it is.
  std::optional<Refusal> refuseSession(const std::string& authorization, int64_t t, std::string& account);
  // Why a request is refused before its body is reserved and read: too large, not the game's
  // client, or without the session its path needs.
  std::optional<Refusal> screen(const std::string& target, const std::string& key, const std::string& secret,
                                const std::string& version, const std::string& authorization, uint64_t length);
  Reply handle(Incoming& request);
  Reply route(const Incoming& request, const Fields& in);
  std::optional<Fault> takeFault(const std::string& path);
  int64_t now();
  std::string newFriendCode();

  ServiceSettings m_settings;
  Store m_store;
  AddressBudget m_accountBudget;
  DiskBudget m_disk;
  std::atomic<int64_t> m_unusedSwept{0};  // when accounts never signed in were last let go
  class Tls;
  class Front;
  std::unique_ptr<Gate> m_gate;
  std::unique_ptr<Tls> m_server;
  std::unique_ptr<Front> m_front;
  std::string m_certificate;
  int m_port = 0;

  // The handlers, faults and the clock: set up once, read by every request, so read under a
  // shared lock; the faults are looked at only while some are left.
  std::shared_mutex m_mutex;
  std::map<std::string, std::shared_ptr<const CustomHandler>> m_handlers;
  std::deque<Fault> m_faults;
  std::atomic<bool> m_anyFault{false};
  std::function<int64_t()> m_now;
  std::mutex m_codeMutex;  // the friend code source, called one at a time
  std::function<std::string()> m_codes;
};

// The service's error names as the replies carry them.
namespace ErrorName {
constexpr const char* kInvalidTitle = "INVALID_TITLE";
constexpr const char* kUnsupportedClient = "UNSUPPORTED_CLIENT";
constexpr const char* kUnsupportedVersion = "UNSUPPORTED_VERSION";
constexpr const char* kInvalidData = "INVALID_DATA";
constexpr const char* kUserExists = "USER_EXISTS";
constexpr const char* kUserNotExist = "USER_NOT_EXIST";
constexpr const char* kFileNotExist = "FILE_NOT_EXIST";
constexpr const char* kOtherClient = "OTHER_CLIENT";
constexpr const char* kInvalidToken = "INVALID_TOKEN";
constexpr const char* kTokenExpired = "TOKEN_EXPIRED";
constexpr const char* kInternalError = "INTERNAL_ERROR";
// The game tells the player the service is under maintenance: writes wait for its operator.
constexpr const char* kMaintenanceMode = "MAINTENANCE_MODE";
// Refused for a rate or for room: the client shows it as the service's busy notice, to try
// again later.
constexpr const char* kBusy = "MAINTENANCE_MODE";
}  // namespace ErrorName

std::string sha256Hex(const std::string& bytes);
// Hex digits of `bytes` bytes from the secure source: ids no one can guess.
std::string randomHex(std::size_t bytes);

}  // namespace services
