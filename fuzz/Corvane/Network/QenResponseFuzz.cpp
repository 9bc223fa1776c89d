// Every reader of the online service's answers on any bytes: the first byte picks the reader,
// the rest is split at the first 0xFF into two fields for the readers that take two.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Corvane/Network/QenResponse.h"

namespace R = Corvane::Network::QenResponse;
using Corvane::Network::Qen;

// Apart from the traps, the readers' results go unused: a reader may refuse its input, and only a
// crash or a broken rule below ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const uint8_t pick = data[0];
  const uint8_t* rest = data + 1;
  const std::size_t n = size - 1;
  const void* split = std::memchr(rest, 0xFF, n);
  // With no 0xFF, the first field is the whole rest and the second is empty. The bytes 03 41 FF 42
  // pick reader 3, with 41 as the first field and 42 as the second.
  const std::size_t firstSize = split ? static_cast<std::size_t>(static_cast<const uint8_t*>(split) - rest) : n;
  const R::Bytes all(rest, rest + n);
  const R::Bytes first(rest, rest + firstSize);
  // The 0xFF belongs to neither field, and any later 0xFF stays in the second.
  const R::Bytes second(split ? rest + firstSize + 1 : rest + n, rest + n);
  switch (pick % 14) {
    case 0: {
      Qen::Config c;
      R::config(all, c);
      break;
    }
    case 1: {
      NetworkMarriageMeetingMonsters m;
      R::marriageMeeting(all, m);
      break;
    }
    case 2: {
      std::vector<unsigned int> shop;
      R::shop(all, shop);
      break;
    }
    case 3: {
      Qen::Ranking r;
      R::ranking(first, second, r);
      break;
    }
    case 4: {
      std::vector<Qen::PresentCondition> c;
      R::presentConditions(all, c);
      break;
    }
    case 5: {
      NetworkPresent p{};
      R::present(first, second, first, second, p);
      // Checked whether or not the reader accepted the fields; `p` starts zeroed, so one left
      // untouched passes too.
      if (p.message_header[sizeof p.message_header - 1] != 0 || p.message_body[sizeof p.message_body - 1] != 0)
        __builtin_trap();
      break;
    }
    case 6: {
      std::vector<Qen::Notice> n2;
      R::notices(all, n2);
      for (const Qen::Notice& x : n2)
        if (x.category < 0 || x.category > 9) __builtin_trap();
      break;
    }
    case 7: {
      std::vector<Qen::Profile> p;
      R::profiles(all, p);
      break;
    }
    case 8: {
      Qen::Profile p{};
      R::profile(all, p);
      break;
    }
    case 9: {
      std::vector<Qen::OfficialNpc> npcs;
      R::officialNpcs(first, npcs);
      // Leaves exactly one entry whatever the list reader produced, so the count reader has an
      // entry to work on even after a refused list.
      npcs.resize(1);
      R::entryCount(second, npcs);
      break;
    }
    case 10: {
      Qen::MatchingId m;
      R::matchingId(all, m);
      break;
    }
    case 11: {
      std::vector<Qen::MessageId> ids;
      R::messageIds(all, ids);
      break;
    }
    case 12: {
      Qen::RecordResultResponse r;
      R::resultPoints(first, second, r);
      // The two points come as a pair: both set or neither.
      if (r.stagePoint.has_value() != r.changePoint.has_value()) __builtin_trap();
      break;
    }
    // Only remainder 13 lands here.
    default: {
      R::text(all);
      R::serializedU64(all);
      break;
    }
  }
  return 0;
}
