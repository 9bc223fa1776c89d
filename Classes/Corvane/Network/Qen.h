#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameData/OnlineRecords.h"

namespace Corvane {
namespace Network {

// The client of the makers' online service, one shared instance that lives while someone
// holds it. Every request returns at once and runs on the engine's network queue; the caller
// polls isIdle() once a frame and then reads lastError() and its outputs. A request's outputs
// are written on the main thread when it completes, and only while the holder it was asked
// through still lives: every caller keeps a holder of its own (sharedOrNew() or holderOf())
// as long as its outputs, so a caller that went away is never written into.
class Qen {
public:
  // The codes the client makes itself, beside the service's.
  static constexpr int kErrorMessageIdList = -30000;  // a list of message ids that cannot be read
  static constexpr int kErrorUnknownUser = -30001;    // matching asked by an account the service lost
  static constexpr int kErrorClientFailure = -30002;  // a failure that carries no service code
  static constexpr int kErrorQueueStopped = -30003;   // the network queue refused the request

  // Where and as what the client logs in: settings of the deployment, never built in. The
  // development variants serve a package id holding "com.murn".
  struct LoginSettings {
    std::string url;
    std::string titleCode;
    std::string clientKey;
    std::string clientSecret;
    std::string developmentClientKey;
    std::string developmentClientSecret;
    std::string interfaceVersion;
  };

  struct Config {
    bool isPro = false;
    bool useMessageListener = false;
    bool useMatchingListener = false;
    int32_t messagePollInterval = 0;
    int32_t matchingPollInterval = 0;
    bool switch5 = false;
    bool switch6 = false;
    bool switch7 = false;
    bool switch8 = false;
  };

  struct Ranking {
    struct Profile {
      int32_t rank = 0;
      std::string text1;
      std::string text2;
      int32_t point = 0;
    };
    uint64_t collectedTime = 0;
    std::vector<Profile> profiles;
  };

  struct OnlineForeignMasterRequest {
    int32_t minRank = 0;
    int32_t maxRank = 0;
    int32_t count = 0;
  };

  struct PresentCondition {
    int32_t type = 0;
    std::string presentId;
    int32_t target = 0;
    int32_t value = 0;
  };

  struct Notice {
    uint64_t beginDateTime = 0;
    uint64_t endDateTime = 0;
    std::string title;
    std::string body;
    int32_t category = 0;
    bool isForce = false;
  };

  struct MatchingId {
    std::string id;
    uint64_t timeStamp = 0;
  };

  struct MessageId {
    std::string messageId;
    std::string sender;
    uint64_t sendTime = 0;
    uint64_t orderStamp = 0;
    // Sender before the first '-', send time after it; false without '-' or a number.
    bool setMessageIdAndSenderAndSendTime(std::string id);
  };

  struct ReceiveMessageResult {
    std::vector<int8_t> data;
    bool received = false;
  };

  struct RecordResultResponse {
    std::optional<int32_t> stagePoint;
    std::optional<int32_t> changePoint;
  };

  // As the battle menus pass it: 1 any opponent, 2 ranked, 3 one opponent by player ID.
  enum eMatchingType : int { MATCHING_TYPE_ANY = 1, MATCHING_TYPE_RANKED = 2, MATCHING_TYPE_BY_ID = 3 };
  enum eBattleResult : int { BATTLE_RESULT_WIN = 0, BATTLE_RESULT_LOSE = 1, BATTLE_RESULT_DRAW = 2 };

  using Profile = OnlineForeignMaster::Data::Profile;
  using OfficialNpc = OnlineForeignMaster::Data::OfficialNpc;

  virtual ~Qen() = default;

  // A new holder of the live client, or of a new one that becomes the shared instance.
  static std::shared_ptr<Qen> sharedOrNew();
  // A new holder of the client behind a holder another caller lent: what this one's requests
  // write goes with it. A client that is no holder (a test's) is given back as it is.
  static std::shared_ptr<Qen> holderOf(const std::shared_ptr<Qen>& client);
  // Without a URL no service is reached: the login and the server time finish at once (the
  // time from the engine's clock), every other request fails with kErrorClientFailure.
  static void setLoginSettings(const LoginSettings& settings);
  static LoginSettings loginSettings();
  // The failure of the client without a service: an empty value lets the login and the time
  // succeed, a code makes them and every request fail with it. Tests reset it.
  static void setServiceErrorForTesting(std::optional<int> error);

  virtual void initialize() = 0;
  virtual bool isLoggedIn() const = 0;
  virtual bool isIdle() const = 0;
  virtual const std::optional<int>& lastError() const = 0;
  virtual void clearError() = 0;
  // Empty without an error, else two line breaks and the service's message for the code.
  virtual std::string errorMessage() const = 0;
  virtual std::string displayFriendCode() const = 0;
  virtual const std::string& friendCode() const = 0;
  virtual const std::string& uuid() const = 0;
  virtual std::string supportCode() const = 0;
  virtual void getServerUnixTime(unsigned long& time) = 0;
  virtual void downloadUserInfo() = 0;
  virtual void downloadConfig(Config& config) = 0;
  virtual void uploadOnlineForeignMasterProfile(const Profile& profile) = 0;
  virtual void downloadOnlineForeignMasterProfileById(const std::string& displayFriendCode, Profile& profile) = 0;
  virtual void downloadOnlineForeignMaster(const std::vector<OnlineForeignMasterRequest>& requests,
                                           std::vector<Profile>& masters, std::vector<Profile>& defaultMasters,
                                           std::vector<OfficialNpc>& npcs) = 0;
  virtual void deleteAccount() = 0;
  virtual bool isRegistered() const = 0;
  virtual void downloadMarriageMeeting(NetworkMarriageMeetingMonsters& monsters) = 0;
  virtual void downloadShop(std::vector<unsigned int>& items) = 0;
  virtual void downloadRanking(Ranking& ranking, int page, int size) = 0;
  virtual void downloadMyRanking(Ranking& ranking) = 0;
  virtual void downloadPresentCondition(std::vector<PresentCondition>& conditions) = 0;
  virtual void downloadPresent(const std::string& presentId, NetworkPresent& present) = 0;
  virtual void notifyReceivedPresent(const std::vector<std::string>& presentIds) = 0;
  virtual void downloadNotice(std::vector<Notice>& notices) = 0;
  virtual void matching(std::string& requestId, std::string battleName, eMatchingType type, int winRate,
                        int combatPower, std::string displayFriendCode, bool expandSearch, int timeOut) = 0;
  virtual void cancelMatching(bool& alreadyMatched, std::string requestId) = 0;
  virtual void getMatchingId(MatchingId& matchingId, const std::string& requestId) = 0;
  virtual void getOpponent(std::string& friendCode, const MatchingId& matchingId) = 0;
  virtual void getMessageId(std::vector<MessageId>& ids) = 0;
  virtual void receiveMessage(ReceiveMessageResult& result, const std::string& messageId) = 0;
  virtual std::string sendMessage(std::string toFriendCode, std::vector<int8_t> message, unsigned long sendTime) = 0;
  virtual void recordResult(RecordResultResponse& response, const MatchingId& matchingId, eBattleResult result,
                            bool isAI) = 0;
  virtual void startAIBattle() = 0;
  virtual void recordAIResult(RecordResultResponse& response, eBattleResult result) = 0;
};

// The text of a kept error code (what errorMessage() gives).
std::string qenErrorMessage(const std::optional<int>& error);

}  // namespace Network
}  // namespace Corvane
