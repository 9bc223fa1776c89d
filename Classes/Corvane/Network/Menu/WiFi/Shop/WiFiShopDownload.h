#pragma once

#include <cstdint>

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Shop {

// The download of the online shop list into the save, one at a time. Until the online client
// can ask for the shop's goods, a download gets none: it finishes on its first step with
// error code 1 and leaves the shop record as it was.
class WiFiShopDownload {
public:
  // The running download, made when there is none.
  static WiFiShopDownload* Create();
  static void Destroy();

  void update();
  bool IsFinished() const { return m_finished; }
  int32_t GetErrorCode() const { return m_errorCode; }

private:
  WiFiShopDownload() = default;

  bool m_finished = false;
  int32_t m_errorCode = 0;
};

}  // namespace Shop
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
