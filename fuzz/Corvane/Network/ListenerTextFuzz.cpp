// The readers of the document store's listener texts (a message id or a matching id with its
// stamp) on any text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Corvane/Network/QenResponse.h"

namespace R = Corvane::Network::QenResponse;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto id = R::listenedMessageId(text)) {
    // Only an id with a sender part is taken.
    if (id->messageId.find('-') == std::string::npos) std::abort();
  }
  if (auto match = R::listenedMatchingId(text)) {
    if (match->id.empty()) std::abort();
  }
  return 0;
}
