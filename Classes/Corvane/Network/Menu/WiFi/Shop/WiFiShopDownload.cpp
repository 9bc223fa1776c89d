#include "Corvane/Network/Menu/WiFi/Shop/WiFiShopDownload.h"

#include <memory>

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Shop {

namespace {
std::unique_ptr<WiFiShopDownload> sInstance;
}

WiFiShopDownload* WiFiShopDownload::Create() {
  if (!sInstance) sInstance.reset(new WiFiShopDownload());
  return sInstance.get();
}

void WiFiShopDownload::Destroy() { sInstance.reset(); }

void WiFiShopDownload::update() {
  if (m_finished) return;
  // No goods to be had: the failure the script is told.
  m_errorCode = 1;
  m_finished = true;
}

}  // namespace Shop
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
