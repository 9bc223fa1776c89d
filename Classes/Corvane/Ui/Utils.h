#pragma once

#include <string>

// Game-wide text helpers of the screens.
namespace Corvane {
namespace Ui {
namespace Utils {

// The UTF-8 text of a message with the macro buffers expanded; empty when it is not loaded.
std::string message(unsigned char group, unsigned char file, unsigned short number);
// A message-coded text (such as a stored name) as UTF-8.
std::string mesToUtf8(const unsigned char* text);

}  // namespace Utils
}  // namespace Ui
}  // namespace Corvane
