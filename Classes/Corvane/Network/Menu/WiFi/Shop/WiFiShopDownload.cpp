/*
 * Drives a shop download through numbered states, one per update call: cover the screen, request
 * the goods, request the server time, tell the outcome, write the shop record, save. The two
 * requests share one client and each waits until it is logged in and idle. Boxes move the state on
 * from their close callbacks, so the player's confirmation is what releases the write and the end.
 * A client error halts the states, and closing its box finishes the download directly.
 */
#include "Corvane/Network/Menu/WiFi/Shop/WiFiShopDownload.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "App/StaticInstance.h"
#include "Corvane/Menu/Modal/Help.h"
#include "Corvane/Menu/SaveLoad/AutoSave.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Network/Qen.h"
#include "Corvane/System/SceneRenderTree.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/Item.h"
#include "GameData/SynGameOnline.h"
#include "tovix2d/tovix2d.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Shop {

namespace {
// Owns the single download; the pointers handed out by Create are borrowed and end with Destroy.
std::unique_ptr<WiFiShopDownload> sInstance;
using Corvane::Menu::Window::NoticeWindow;
}  // namespace

WiFiShopDownload* WiFiShopDownload::Create() {
  if (sInstance) return sInstance.get();
  return Create(Qen::sharedOrNew());
}

// While a download exists, the given client is ignored and the existing one is returned.
WiFiShopDownload* WiFiShopDownload::Create(std::shared_ptr<Qen> client) {
  if (sInstance) return sInstance.get();
  sInstance.reset(new WiFiShopDownload(std::move(client)));
  sInstance->initialize();
  sInstance->m_client->initialize();
  return sInstance.get();
}

void WiFiShopDownload::Destroy() { sInstance.reset(); }

WiFiShopDownload::WiFiShopDownload(std::shared_ptr<Qen> client) : m_client(Qen::holderOf(client)) {}

// The box's callback captures this, so the box must be closed without it before the members go.
WiFiShopDownload::~WiFiShopDownload() {
  closeNoticeWindow();
  removeBlackLayer();
}

void WiFiShopDownload::initialize() {
  m_state = 1;
  m_list.clear();
  m_finished = 0;
  m_errorCode = 0;
}

// The error check comes first, and a client error stops the states below from running. Leaving is
// then up to the error box.
void WiFiShopDownload::update() {
  checkErrorCode();
  if (m_client->lastError()) return;
  switch (m_state) {
    case 1: setupDownloadMenu(); break;
    case 2: requestShopDownload(); break;
    case 3: checkServerTime(); break;
    case 4: checkShopDownload(); break;
    case 5: requestAutoSave(); break;
    case 6: checkAutoSave(); break;
    case 7: m_finished = 1; break;
    default: break;
  }
}

// The error code doubles as a latch: once it is set no second error box opens, though this runs on
// every update.
void WiFiShopDownload::checkErrorCode() {
  if (!m_client->lastError() || m_errorCode != 0) return;
  m_errorCode = 1;
  closeNoticeWindow();
  Corvane::Menu::Se::playOpenWindow();
  m_notice = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, true, true);
  m_notice->setIndexText(Ui::Utils::message(4, 77, 15));
  m_notice->setText(Ui::Utils::message(13, 7, 7) + m_client->errorMessage());
  m_notice->setCallbackClose([this] {
    m_state = 7;
    // Set here as well as through state 7, because update returns before the states while the
    // client keeps its error.
    m_finished = 1;
  });
}

void WiFiShopDownload::setupDownloadMenu() {
  m_blackLayer = Corvane::Menu::Utils::createInvalidateTouchLayerBlack();
  tovix2d::RefPtr<Corvane::Menu::Modal::Help> help = Corvane::Menu::Modal::Help::create();
  m_blackLayer->addChild(help.get());
  StaticInstance::mSceneRenderTree->attach(System::SceneRenderTree::eLAYER_FRONT_2D, m_blackLayer.get());
  help->setText(Ui::Utils::message(13, 7, 4));
  help->setVisible(true);
  m_state = 2;
}

void WiFiShopDownload::requestShopDownload() {
  // The downloading notice stays up for at least a second before the first request goes out,
  // longer if the client is still logging in.
  m_seconds += tovix2d::Director::getInstance()->getDeltaTime();
  if (m_seconds < 1.0f) return;
  if (!isFinished()) return;
  // The client fills this member, which is read only after the client is idle again in state 4.
  m_list.clear();
  m_client->downloadShop(m_list);
  m_state = 3;
}

// Waits for the goods request to end, then starts the time request; state 4 waits for that one in
// turn. The time is set to 0 first, the value that leaves the stored date alone.
void WiFiShopDownload::checkServerTime() {
  if (!isFinished()) return;
  m_serverTime = 0;
  m_client->getServerUnixTime(m_serverTime);
  removeBlackLayer();
  m_state = 4;
}

// Runs on each update while its box is open, so the error code and m_notice keep a second box from
// opening. A list that is empty or holds only zeros counts as a failure.
void WiFiShopDownload::checkShopDownload() {
  if (!isFinished()) return;
  if (!CheckGetList()) {
    if (m_errorCode != 0) return;
    m_errorCode = 1;
    closeNoticeWindow();
    Corvane::Menu::Se::playOpenWindow();
    m_notice = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, true, true);
    m_notice->setText(Ui::Utils::message(13, 7, 6));
    m_notice->setCallbackClose([this] { m_state = 7; });
    return;
  }
  if (m_notice) return;
  Corvane::Menu::Se::playOpenWindow();
  m_notice = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard, {NoticeWindow::Decision}, true, true);
  m_notice->setText(Ui::Utils::message(13, 7, 2));
  // The record is written when the player closes the box, and only then does state 5 start the
  // save, so the save includes the new goods.
  m_notice->setCallbackClose([this] {
    std::vector<uint32_t> list(m_list.begin(), m_list.end());
    SetShopList(list, m_serverTime);
    m_state = 5;
  });
}

void WiFiShopDownload::requestAutoSave() {
  StaticInstance::s_auto_save->run(false, 0.0f, false, true);
  m_state = 6;
}

void WiFiShopDownload::checkAutoSave() {
  if (StaticInstance::s_auto_save->isRunAutoSave()) return;
  m_state = 7;
}

// The callback is removed before closing; otherwise closing the box from code would act like the
// player's confirmation and move the state on.
void WiFiShopDownload::closeNoticeWindow() {
  if (m_notice) {
    tovix2d::RefPtr<NoticeWindow> notice = std::move(m_notice);
    notice->setCallbackClose(nullptr);
    notice->close();
  }
  removeBlackLayer();
}

void WiFiShopDownload::removeBlackLayer() {
  if (!m_blackLayer) return;
  m_blackLayer->removeFromParent();
  m_blackLayer = nullptr;
}

bool WiFiShopDownload::isFinished() const { return m_client->isLoggedIn() && m_client->isIdle(); }

bool WiFiShopDownload::CheckGetList() const {
  return std::any_of(m_list.begin(), m_list.end(), [](unsigned int item) { return item != 0; });
}

void WiFiShopDownload::SetShopList(const std::vector<uint32_t>& list, uint64_t serverTime) {
  SHOP_INFO* shop = SynGame_GetShopInfo();
  // Clearing the whole list first leaves the places after the last new item at 0: three goods
  // leave 29 empty places.
  std::memset(shop->item_list, 0, sizeof shop->item_list);
  const std::size_t n = std::min(list.size(), kShopItemNum);
  // The table lookup takes an int, so larger numbers are capped for the check: 3000000000 is
  // looked up as 2147483647 and does not turn negative.
  for (std::size_t i = 0; i < n; ++i) {
    // A number the shop could not show or sell stays an empty place.
    shop->item_list[i] = Item_IsInItemTbl(static_cast<int>(std::min<uint32_t>(list[i], INT32_MAX))) ? list[i] : 0;
  }
  if (serverTime == 0) return;
  const std::time_t t = static_cast<std::time_t>(serverTime);
  std::tm local{};
  // The date is in the device's local time zone; if the conversion fails, the old date stays.
  if (localtime_r(&t, &local) == nullptr) return;
  DateTimeParameters& d = shop->firstGetTime;
  // The C library counts years from 1900 and months from 0: a tm_year of 100 is 2000 and a tm_mon
  // of 0 is month 1.
  d.year = local.tm_year + 1900;
  d.month = static_cast<int8_t>(local.tm_mon + 1);
  d.day = static_cast<int8_t>(local.tm_mday);
  // The day of the week is a 4-byte word in the record.
  d.week = static_cast<int8_t>(local.tm_wday);
  // Clears what follows the weekday byte, so nothing old remains in its word.
  std::memset(d.reserved_9, 0, sizeof d.reserved_9);
  d.hour = static_cast<int8_t>(local.tm_hour);
  d.minute = static_cast<int8_t>(local.tm_min);
  d.second = static_cast<int8_t>(local.tm_sec);
  d.milliSecond = 0;
}

}  // namespace Shop
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
