#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "services/Matching.h"
#include "services/Results.h"
#include "services/Service.h"

namespace services {

// The game's own requests on the loopback: the account's user info, its master upload and the
// download by player ID, the server's time, matching with results and stage points, the mailbox
// of peer messages, and the lists served from seeds (configuration, marriage meeting, shop,
// rankings, presents, notices, masters by party rank, official masters). Every message is stamped with the sender of the login session;
// an id not starting with that sender's friend code is refused. What an account did (player
// IDs shown, messages, presents taken, points) is kept in the store, so a restart keeps it.
// A ranked match moves points only as both sides' records settle them (ranked-results.md).
class Catalogue {
public:
  // The answers served from the seed folder, each checked at start.
  struct Present {
    std::string itemId;  // the CSV cells, as the seed holds them
    std::string count;
    std::string title;
    std::string body;
  };
  struct Seeds {
    std::string config = "\"loopback\",0,2,0,2,0,0,0,0\n";  // not the production service
    std::string marriageMeeting;
    std::string shop;
    struct Ranked {
      std::string row;  // one CSV row, newline included
      int64_t point = 0;
    };
    std::vector<Ranked> rankings;  // best first
    std::vector<std::pair<std::string, std::string>> presentConditions;  // present id, CSV row
    std::map<std::string, Present> presents;  // by present id
    std::string notices;
    struct Master {
      int64_t rank = 0;     // the party rank as the client asks for it, 1-8
      std::string profile;  // the serialised profile
    };
    std::vector<Master> masters;
    std::string officialMasters = std::string(4, '\0');  // the "Npc-Data" list as served
    std::string entryCount;                              // 8 bytes; empty without official masters
  };
  // The seed files of a folder, each a CSV body of fixed column count: config.csv (one row of
  // 9), marriage_meeting.csv (21), shop.csv (1), ranking.csv (4), present_condition.csv (4),
  // present.csv (5: id, item, count, title, body) and notice.csv (5); and two of records:
  // master.bin (per master a 32-bit party rank 1-8 and a profile of kProfileBytes) and
  // npc_master.bin (a 64-bit entry count, a 32-bit count, that many records of kOfficialBytes).
  static constexpr std::size_t kMaxSeedBytes = 64 * 1024;
  static constexpr std::size_t kProfileBytes = 3492;
  static constexpr std::size_t kOfficialBytes = 3508;
  static constexpr std::size_t kMaxSeedMasters = 64;
  static constexpr int64_t kMaxMastersAsked = 10;  // per "Party-Rank" line
  static constexpr std::size_t kMaxRankingPage = 100;
  // Reads every seed file of folder; a missing or damaged one raises a run-time error naming
  // the file and why.
  static Seeds loadSeeds(const std::string& folder);

  static constexpr std::size_t kMaxMessageBytes = 64 * 1024;
  static constexpr std::size_t kMaxMessagesPerBox = 256;
  static constexpr std::size_t kMaxMessagesPerSender = 64;
  static constexpr std::size_t kMaxMessageIdBytes = 64;
  static constexpr std::size_t kMaxMasterBytes = 16 * 1024;
  static constexpr int64_t kMaxWaitSeconds = 600;
  static constexpr int64_t kExpiredWishSeconds = Searches::kKeptPastTime;
  // A new account's points: the game's own start (its save holds 0 until a ranked result), so
  // that the points a player sees before the first ranked battle are the service's.
  static constexpr int32_t kStartStagePoint = 0;
  static constexpr int32_t kPointsPerResult = 30;
  // A match is let go once both sides recorded, or this long after it was made: well past the
  // longest battle, so that a late record still settles it (ranked-results.md).
  static constexpr int64_t kMatchSeconds = 2 * 3600;
  // An account plays one battle at a time: its newest matches are kept, its oldest let go.
  static constexpr std::size_t kMatchesPerAccount = 4;
  static constexpr std::size_t kMaxMatches = std::size_t{1} << 18;

  explicit Catalogue(std::function<int64_t()> now);
  // resultWait: how long a ranked record waits for the other side's; rule: when records move
  // points (see Results).
  Catalogue(std::function<int64_t()> now, Seeds seeds, std::chrono::milliseconds resultWait = Results::kWait,
            RankedRule rule = RankedRule());

  // The paths answered, each after "custom/".
  static const std::vector<std::string>& paths();
  // The answer to one request of the session's account: an error name, or empty.
  std::string handle(const std::string& path, const Fields& in, Fields& out, RequestContext& context);

  // The player ID of an account: nine digits, given at its first use and kept; no two
  // accounts share one.
  static std::string displayCodeOf(Store& store, const std::string& friendCode);
  // The account's draw number attempt of a player ID, every ID as likely.
  static std::string displayCandidate(const std::string& friendCode, uint32_t attempt);
  static constexpr uint32_t kDisplayAttempts = 64;
  // A ranking row of an account at that rank with those points.
  static std::string accountRow(Store& store, const std::string& friendCode, std::size_t rank, int64_t point);

private:
  struct Match {
    std::string players[2];
    int64_t type = 0;  // the searches' type: only ranked matches move points
    uint64_t timeStamp = 0;
    int64_t made = 0;  // when it was made, by the clock
    bool recorded[2] = {false, false};
  };
  using Matches = std::map<uint64_t, Match>;  // by number, so oldest first

  std::string matching(const std::string& path, const Fields& in, Fields& out, RequestContext& context);
  // Outside the matching lock: a ranked record may wait for the other side's.
  std::string recordResult(const Fields& in, Fields& out, RequestContext& context);
  void recordPoints(Store& store, const std::string& me, Fields& out);
  bool matched(const std::string& a, const std::string& b) const;
  // With m_mutex held: the live match of that id, or m_matches.end().
  Matches::iterator findMatch(const std::string& matchingId);
  // unsettled: let go before both sides recorded.
  void letGo(Matches::iterator match, bool unsettled);
  void expireMatches(int64_t now);
  // Room for one more match of a and b: their oldest go past their share, the oldest of all
  // past kMaxMatches.
  void makeRoom(const std::string& a, const std::string& b);

  std::function<int64_t()> m_now;
  Seeds m_seeds;
  std::mutex m_mutex;  // the searches, matches and computer battles below
  Searches m_searches;  // two make a match as seekersMeet says
  Matches m_matches;
  // Each account's live matches, oldest first (kMatchesPerAccount at most): who has a match
  // with whom is answered from here.
  std::unordered_map<std::string, std::vector<uint64_t>> m_byPlayer;
  std::map<std::string, int64_t> m_aiBattles;  // when each account's battle against the computer began
  uint64_t m_nextId = 1;
  Results m_results;
};

// Answers the catalogue's paths on the service; the catalogue lives with its handlers. With a
// seed folder its lists come from that folder's seeds (a bad seed raises, see loadSeeds).
void addCatalogue(Service& service, std::function<int64_t()> now, const std::string& seedFolder = std::string(),
                  RankedRule rule = RankedRule());

}  // namespace services
