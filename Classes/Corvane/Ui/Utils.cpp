#include "Corvane/Ui/Utils.h"

#include "Script/MsgData.h"

namespace Corvane {
namespace Ui {
namespace Utils {

// The message engine that expands and converts texts is not there yet: every text is empty.
std::string message(unsigned char group, unsigned char file, unsigned short number) {
  return mesToUtf8(GetMessageStartPoint(group, file, number));
}

std::string mesToUtf8(const unsigned char* /*text*/) { return {}; }

}  // namespace Utils
}  // namespace Ui
}  // namespace Corvane
