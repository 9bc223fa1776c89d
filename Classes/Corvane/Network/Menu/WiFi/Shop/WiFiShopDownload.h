#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "tovix2d/base/RefPtr.h"

namespace tovix2d {
class Node;
}

namespace Corvane {
namespace Menu {
namespace Window {
class NoticeWindow;
}
}  // namespace Menu
namespace Network {
class Qen;
namespace Menu {
namespace WiFi {
namespace Shop {

// The download of the online shop's goods and the server time into the shop record of the
// save, one at a time, driven by the event script's shop command: a downloading notice, the
// two requests, a box telling the outcome, then a save. Error code 1 tells the script it failed.
class WiFiShopDownload {
public:
  // The running download, made (and its client's login started) when there is none.
  static WiFiShopDownload* Create();
  // Over a given client (tests).
  static WiFiShopDownload* Create(std::shared_ptr<Qen> client);
  static void Destroy();

  ~WiFiShopDownload();

  void update();
  bool IsFinished() const { return m_finished != 0; }
  int32_t GetErrorCode() const { return m_errorCode; }

  // What the shop record can hold.
  static constexpr std::size_t kShopItemNum = 32;
  // The goods into the shop record: the first 32 kept, numbers the item table does not hold
  // stored as 0; the date of a server time that is not 0.
  static void SetShopList(const std::vector<uint32_t>& list, uint64_t serverTime);

private:
  explicit WiFiShopDownload(std::shared_ptr<Qen> client);

  void initialize();
  void checkErrorCode();
  void setupDownloadMenu();
  void requestShopDownload();
  void checkServerTime();
  void checkShopDownload();
  void requestAutoSave();
  void checkAutoSave();
  void closeNoticeWindow();
  void removeBlackLayer();
  bool isFinished() const;
  bool CheckGetList() const;

  std::shared_ptr<Qen> m_client;
  tovix2d::RefPtr<tovix2d::Node> m_blackLayer;
  tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> m_notice;
  int32_t m_state = 1;
  float m_seconds = 0.0f;
  std::vector<unsigned int> m_list;
  unsigned long m_serverTime = 0;
  uint8_t m_finished = 0;
  int32_t m_errorCode = 0;
};

}  // namespace Shop
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
