#include "GameData/EnmyKindName.h"

#include "Script/MsgData.h"
#include "Script/MsgText.h"

namespace {

constexpr unsigned char kNameGroup = 2;
constexpr unsigned char kKindNameSection = 0;

}  // namespace

unsigned char* EnmyKind_GetName(unsigned char* buffer, std::size_t size, int kind, int /*step*/) {
  if (buffer == nullptr) return buffer;
  const unsigned char* text = nullptr;
  if (kind >= 0 && kind <= 0xFFFF) {
    text = GetMessageStartPoint(kNameGroup, kKindNameSection, static_cast<unsigned short>(kind));
  }
  MsgCpyCut(buffer, size > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<unsigned>(size), text);
  return buffer;
}
