#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace services {

// One player's search for an opponent as the service holds it.
struct Seeker {
  std::string playerId;    // the searching player's own player ID
  int64_t type = 0;        // "Type": 1 any opponent, 2 ranked, 3 one player by ID
  std::string wanted;      // "Display-Friend-Code": the player ID asked for, or empty
  int64_t stagePoint = 0;  // the service's points of the player when the search began
  bool expand = false;     // "Expand-Search": the wide search after a first one found nobody
};

// The service's rule for two searches. A player's name is what the player shows, not who the
// player is, so it plays no part. Only searches of one type meet: a free battle never costs
// points and a ranked one always does. A wanted player ID must be the other's, either way.
// Ranked searches meet within kRankedSpread points, so a win is worth as much as a loss risks;
// the wide search of either side drops that bound rather than leave a lone player waiting.
constexpr int64_t kRankedSpread = 200;
bool seekersMeet(const Seeker& a, const Seeker& b);

// The live searches by request id, one per account: a new search of an account replaces its
// last, so at most one per account is held (100,000 at the account cap). The open ones (not
// matched, not past their time) are indexed by what seekersMeet looks at, so a new search looks
// at a few queues' first entries, never at every search held: those that want its player, the
// one player it wants, the first of its type wanting nobody, or for a ranked one the first wide
// search and the first at each point within kRankedSpread (at most 2 * 200 + 1 queues).
// Not thread-safe: the caller holds its lock.
class Searches {
public:
  struct Search {
    std::string owner;  // the account's friend code
    Seeker seeker;
    int64_t expires = 0;     // meets nobody from then on
    std::string matchingId;  // empty until it meets one
  };
  // How long after its time an unmatched search is still found by its owner: the client counts
  // the time from its own start and may end later than the service.
  static constexpr int64_t kKeptPastTime = 120;

  // Drops what is past its time: from the index at its time, unmatched ones kKeptPastTime later.
  void sweep(int64_t now);
  const Search* find(const std::string& requestId) const;
  // The request id of the open search that meets `seeker` of `owner` and waits longest.
  std::optional<std::string> meet(const std::string& owner, const Seeker& seeker) const;
  // Adds the search, replacing the owner's last one.
  void add(const std::string& requestId, Search search);
  // The search met one: out of the index, kept for its owner's polls until replaced.
  void setMatched(const std::string& requestId, const std::string& matchingId);
  void erase(const std::string& requestId);
  std::size_t size() const { return m_byId.size(); }

private:
  struct Held {
    Search search;
    uint64_t arrival = 0;
    bool open = false;  // in the index
  };
  using Queue = std::set<std::pair<uint64_t, std::string>>;  // by arrival: request ids
  using Keyed = std::map<std::pair<int64_t, std::string>, Queue>;
  // The queues an open search is in, each found again at its removal.
  void index(const std::string& id, const Held& held, bool in);
  void close(const std::string& id, Held& held);
  // The first entry of `queue` of another owner that meets `seeker`, when it came before `best`.
  void first(const Queue& queue, const std::string& owner, const Seeker& seeker,
             std::optional<std::pair<uint64_t, std::string>>& best) const;

  std::map<std::string, Held> m_byId;
  std::map<std::string, std::string> m_byOwner;  // the request id of each account's search
  Keyed m_byPlayer;                  // open searches by (type, own player ID)
  Keyed m_byWanted;                  // open searches naming a player, by (type, that ID)
  std::map<int64_t, Queue> m_anyone;  // open searches naming nobody, by type
  Queue m_rankedWide;                          // of those, ranked wide searches
  std::map<int64_t, Queue> m_rankedByPoint;    // and the other ranked ones, by their points
  std::set<std::pair<int64_t, std::string>> m_closing;     // open ones by their time
  std::set<std::pair<int64_t, std::string>> m_forgetting;  // unmatched ones by their time + kept
  uint64_t m_nextArrival = 0;
};

}  // namespace services
