/*
 * Keeps the open searches in several ordered indexes and picks for a newcomer the longest-waiting
 * one that suits both sides. add numbers each search by arrival and files it through index; meet
 * visits the few queues that could hold a partner, while first keeps the lowest arrival number
 * found. sweep, setMatched and erase all take a search out of the indexes through close. Removal
 * rebuilds the index keys from the held search, so its seeker, expiry and arrival must not change
 * while it is filed.
 */
#include "services/Matching.h"

#include <algorithm>

namespace services {

bool seekersMeet(const Seeker& a, const Seeker& b) {
  if (a.playerId == b.playerId || a.type != b.type) return false;
  if (!a.wanted.empty() && a.wanted != b.playerId) return false;
  if (!b.wanted.empty() && b.wanted != a.playerId) return false;
  if (a.type != 2 || a.expand || b.expand) return true;
  // The bound is inclusive: 1000 and 1200 points meet, 1000 and 1201 do not.
  const int64_t spread = a.stagePoint > b.stagePoint ? a.stagePoint - b.stagePoint : b.stagePoint - a.stagePoint;
  return spread <= kRankedSpread;
}

void Searches::sweep(int64_t now) {
  while (!m_closing.empty() && m_closing.begin()->first <= now) {
    // Copied because close erases the set entry that owns this string. That erasure also moves the
    // loop on.
    const std::string id = m_closing.begin()->second;
    close(id, m_byId.at(id));
  }
  while (!m_forgetting.empty() && m_forgetting.begin()->first <= now) {
    erase(std::string(m_forgetting.begin()->second));
  }
}

const Searches::Search* Searches::find(const std::string& requestId) const {
  auto it = m_byId.find(requestId);
  return it == m_byId.end() ? nullptr : &it->second.search;
}

void Searches::first(const Queue& queue, const std::string& owner, const Seeker& seeker,
                     std::optional<std::pair<uint64_t, std::string>>& best) const {
  for (const auto& entry : queue) {
    // Entries come in arrival order, so once best is 5 and this one is 7, nothing further on can
    // win.
    if (best && best->first < entry.first) return;
    const Search& other = m_byId.at(entry.second).search;
    if (other.owner != owner && seekersMeet(other.seeker, seeker)) {
      best = entry;
      return;
    }
  }
}

std::optional<std::string> Searches::meet(const std::string& owner, const Seeker& seeker) const {
  std::optional<std::pair<uint64_t, std::string>> best;
  const auto look = [&](const auto& queues, const auto& key) {
    auto it = queues.find(key);
    if (it != queues.end()) first(it->second, owner, seeker, best);
  };
  if (!seeker.wanted.empty()) {
    // Only the one player asked for: their search names nobody or this one.
    look(m_byPlayer, std::make_pair(seeker.type, seeker.wanted));
  } else {
    // Searches naming a player are not filed in m_anyone, so those naming this one need their own
    // look.
    look(m_byWanted, std::make_pair(seeker.type, seeker.playerId));
    if (seeker.type != 2 || seeker.expand) {
      look(m_anyone, seeker.type);
    } else {
      first(m_rankedWide, owner, seeker, best);
      // With 1000 points this visits the keys 800 to 1200, both ends included.
      for (auto it = m_rankedByPoint.lower_bound(seeker.stagePoint - kRankedSpread);
           it != m_rankedByPoint.end() && it->first <= seeker.stagePoint + kRankedSpread; ++it) {
        first(it->second, owner, seeker, best);
      }
    }
  }
  return best ? std::optional<std::string>(best->second) : std::nullopt;
}

void Searches::index(const std::string& id, const Held& held, bool in) {
  const Seeker& s = held.search.seeker;
  const auto entry = std::make_pair(held.arrival, id);
  const auto change = [&](auto& queues, const auto& key) {
    if (in) {
      queues[key].insert(entry);
      return;
    }
    auto it = queues.find(key);
    if (it == queues.end()) return;
    it->second.erase(entry);
    // Dropping emptied queues keeps the map from growing with each key ever used.
    if (it->second.empty()) queues.erase(it);
  };
  change(m_byPlayer, std::make_pair(s.type, s.playerId));
  if (!s.wanted.empty()) {
    change(m_byWanted, std::make_pair(s.type, s.wanted));
    return;
  }
  change(m_anyone, s.type);
  if (s.type != 2) return;
  if (s.expand) {
    if (in) {
      m_rankedWide.insert(entry);
    } else {
      m_rankedWide.erase(entry);
    }
  } else {
    change(m_rankedByPoint, s.stagePoint);
  }
}

void Searches::close(const std::string& id, Held& held) {
  if (!held.open) return;
  held.open = false;
  index(id, held, false);
  m_closing.erase({held.search.expires, id});
}

void Searches::add(const std::string& requestId, Search search) {
  auto mine = m_byOwner.find(search.owner);
  // Runs before the new entry is made, so an owner reusing a request id does not erase the new
  // search. The copy outlives the m_byOwner entry that erase removes.
  if (mine != m_byOwner.end()) erase(std::string(mine->second));
  Held& held = m_byId[requestId];
  held.search = std::move(search);
  held.arrival = m_nextArrival++;
  held.open = held.search.matchingId.empty();
  m_byOwner[held.search.owner] = requestId;
  // A search expiring at 1000 closes then and is forgotten at 1120. One added already matched
  // enters neither timed set, so sweep leaves it alone.
  if (held.search.matchingId.empty()) m_forgetting.insert({held.search.expires + kKeptPastTime, requestId});
  if (held.open) {
    index(requestId, held, true);
    m_closing.insert({held.search.expires, requestId});
  }
}

void Searches::setMatched(const std::string& requestId, const std::string& matchingId) {
  auto it = m_byId.find(requestId);
  if (it == m_byId.end()) return;
  close(requestId, it->second);
  // Must rebuild the exact pair add inserted; otherwise sweep would later drop the matched search.
  m_forgetting.erase({it->second.search.expires + kKeptPastTime, requestId});
  it->second.search.matchingId = matchingId;
}

void Searches::erase(const std::string& requestId) {
  auto it = m_byId.find(requestId);
  if (it == m_byId.end()) return;
  close(requestId, it->second);
  m_forgetting.erase({it->second.search.expires + kKeptPastTime, requestId});
  auto mine = m_byOwner.find(it->second.search.owner);
  if (mine != m_byOwner.end() && mine->second == requestId) m_byOwner.erase(mine);
  m_byId.erase(it);
}

}  // namespace services
