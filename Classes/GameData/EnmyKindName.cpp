/*
 * Writes monster names into a caller's buffer, taking the texts from the message data. Both
 * functions share the kind lookup and hand the buffer back, null included, so a call can be used
 * directly as an argument.
 */
#include "GameData/EnmyKindName.h"

#include "GameData/MessageHooks.h"

namespace {

constexpr unsigned char kNameGroup = 2;
constexpr unsigned char kKindNameSection = 0;
constexpr unsigned char kTitleSection = 1;

unsigned clampSize(std::size_t size) { return size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<unsigned>(size); }

const unsigned char* kindName(int kind) {
  // The message index is 16 bits wide; without this check kind 65536 would wrap round to the name
  // of kind 0.
  if (kind < 0 || kind > 0xFFFF) return nullptr;
  return GameData_Message(kNameGroup, kKindNameSection, static_cast<unsigned short>(kind));
}

}  // namespace

unsigned char* EnmyKind_GetName(unsigned char* buffer, std::size_t size, int kind, int /*step*/) {
  if (buffer == nullptr) return buffer;
  GameData_MsgCpyCut(buffer, clampSize(size), kindName(kind));
  return buffer;
}

unsigned char* EnmyKind_GetFullName(unsigned char* buffer, std::size_t size, int kind, int title) {
  if (buffer == nullptr) return buffer;
  const unsigned char* titleText = nullptr;
  if (title > 0 && title <= 0xFFFF) {
    titleText = GameData_Message(kNameGroup, kTitleSection, static_cast<unsigned short>(title));
  }
  // The title must be copied first, because this call starts the text and the next one appends to
  // it.
  GameData_MsgCpyCut(buffer, clampSize(size), titleText);
  GameData_MsgCatCut(buffer, clampSize(size), kindName(kind));
  return buffer;
}
