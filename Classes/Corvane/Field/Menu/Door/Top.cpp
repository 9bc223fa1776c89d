/*
 * Runs the key door's top menu: a list of held keys, a detail pane for the selected one, and
 * buttons to use a key and to change the order. Using a key leads to one of three ends: a notice
 * for a closed gap key, the key being taken, or an offer to restore it for gold. A post-game key
 * whose time has run out goes through a state machine in m_timeCheck, stepped once per update,
 * which asks the server for the time and renews the key. Callbacks hold this, so the boxes opened
 * here are kept in m_boxes.
 */
#include "Corvane/Field/Menu/Door/Top.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "Base/Exception.h"
#include "Corvane/EndContents/EndContents.h"
#include "Corvane/EndContents/ServerTime.h"
#include "Corvane/Field/EndContentsKeyCalculator.h"
#include "Corvane/Field/Menu/Door/Choice.h"
#include "Corvane/Field/Menu/Door/Detail/MenuFixedTime.h"
#include "Corvane/Field/Menu/Door/Detail/PageControl.h"
#include "Corvane/Field/Menu/Door/KeyList.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/KeyName.h"
#include "GameData/KeyRule.h"
#include "GameData/SaveData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameItem.h"
#include "GameData/SynGameKey.h"
#include "Script/MsgMacro.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"
#include "tovix2d/base/Date.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Door {

namespace {

using Corvane::Menu::Window::NoticeWindow;

constexpr float kDetailHeight = 450.0f;
constexpr int kFlagUseKey = 617;
constexpr int kFlagUseKey2 = 618;
constexpr int kFlagUseKey3 = 1283;
constexpr int kFlagEnterKeyWorld = 1800;
const char* const kSortNames[2] = {"ランク順", "入手順"};

// Days from 1 March of year 0 in the proleptic Gregorian calendar, and back.
long daysFromCivil(int y, int m, int d) {
  // The counting year starts in March, so January and February become months 10 and 11 of the year
  // before and a leap day falls at the year's end.
  y -= m <= 2 ? 1 : 0;
  // Integer division rounds towards zero, so negative years are shifted first to make the 400-year
  // era round down.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  // The term with 153 gives the days before a month counted from March: April is month 1, and (153
  // + 2) / 5 = 31, the length of March.
  const long doy = (153L * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe;
}

// Undoes daysFromCivil and shares its day zero, so days can be added to a count and the month and
// year roll over correctly.
void civilFromDays(long z, int& y, int& m, int& d) {
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  // The corrections take the leap days out before dividing by 365. On the last day of an era,
  // 146096, they give 146096 - 100 + 4 - 1 = 145999, hence year 399; without the final 1 it would
  // be year 400, outside the era.
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
}

// 0 Sunday to 6 Saturday; January and February count in the previous year.
int weekday(int y, int m, int d) {
  static const int t[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (m < 3) y -= 1;
  return (y + y / 4 - y / 100 + y / 400 + t[(m - 1) % 12] + d) % 7;
}

std::u16string nameWithLevel(const KEY_INFO* key) {
  std::vector<char16_t> name(Key::kKeyTextUnits, 0);
  Key::MakeKeyName(key, name.data(), false);
  std::u16string text(name.data());
  if (key != nullptr && key->type == Key::kCustom) {
    std::vector<char16_t> level(Key::kKeyTextUnits, 0);
    Key::MakeKeyLevelString(level.data(), key, 0);
    // The level is a word of its own after the name.
    text += u' ';
    text += level.data();
  }
  return text;
}

// The calculator sets the stage and kind first, and both are then passed on to update the key's
// record.
void refreshPostGameKey(KEY_INFO* key) {
  int stage = 0;
  int kind = 0;
  EndContentsKeyCalculator::KeyStageUpdate(stage, kind);
  EndContentsKeyCalculator::KeyDataUpdate(key, stage, kind);
}

// The position is adjusted only under an ordinary node; directly under a scene the node stays
// where it is.
void addAdjusted(tovix2d::Node& frame, tovix2d::Node& node) {
  frame.addChild(&node);
  if (dynamic_cast<tovix2d::Scene*>(&frame) == nullptr) Tovix2dEx::adjustPosition(node);
}

class TopImpl final : public Top {
public:
  ~TopImpl() override {
    // A box still open must not call back into a door that has gone.
    for (const tovix2d::RefPtr<NoticeWindow>& box : m_boxes) {
      box->setCallback({});
      box->setCallbackClose({});
    }
    if (m_pages) m_pages->removeFromParent();
  }

  InitializationParameter initializationParameter() override { return "2D/scene/door/kz_menu_top_key.ccreator"; }

  void initializeCallback() override {
    tovix2d::Node& tree = nodeTree();
    m_header = Corvane::Menu::Header::create();
    addAdjusted(Tovix2dEx::child(tree, "node_header"), *m_header);
    m_header->setTitleName(Ui::Utils::message(21, 20, 3));

    m_useButton = Corvane::Menu::Button::Basic::create();
    m_useButton->setup(&Tovix2dEx::child(tree, "node_btn_used"), 0,
                       [this](const Corvane::Menu::Button::CallbackInfo&) { onUseButton(); });
    m_useButton->expressEnable(false);
    m_sortButton = Corvane::Menu::Button::Basic::create();
    m_sortButton->setup(&Tovix2dEx::child(tree, "node_btn_sort"), 0,
                        [this](const Corvane::Menu::Button::CallbackInfo&) { onSortButton(); });

    // 0 matches the rank order a new KeyList starts with; onSortButton flips the label and the
    // list together, so the two must start equal.
    m_sortLabel = 0;
    Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(tree, "node_mini_plate", "spr_text"),
                            "btn_txt_matome_key_level.png");
    setupKeyList(Tovix2dEx::child(tree, "node_list_view"));

    tovix2d::Node& frame = Tovix2dEx::child(tree, "node_win_detail");
    // The frame keeps its layout width but gets a fixed height before the pages are made in it.
    frame.setContentSize(tovix2d::Size(frame.getContentSize().width, kDetailHeight));
    m_pages = Detail::PageControl::create(frame, Detail::PageControl::Paged, false, false, false);
    addAdjusted(frame, *m_pages);
    m_pages->setVisible(false);

    m_timeCheck = TimeIdle;
    // Held for as long as the menu lives. The restore price and the new key time are both read
    // from MenuFixedTime.
    m_freeze = std::make_unique<MenuFixedTime::Freeze>();
    m_serverTime = EndContents::ServerTime::create();
  }

  void setup() override { setupCloseButton(true, false); }

  int32_t update() override {
    // The base class decides first whether the menu is leaving. On Back or Close the buttons and
    // the list are paused, so no further input reaches them.
    const int32_t r = WindowBase::update();
    stepTimeCheck();
    if (r == Back || r == Close) {
      m_useButton->pause(true);
      m_sortButton->pause(true);
      if (m_list) m_list->setPause(true);
    }
    return r;
  }

  void onUseButton() override {
    if (!m_list || m_list->getSelectKeyUid() == KeyList::kNoKey) {
      Corvane::Menu::Se::playNG();
      return;
    }
    useKey();
  }

  void onSortButton() override {
    Corvane::Menu::Se::playDecide();
    m_list->changeSortMode();
    m_sortLabel ^= 1;
    Tovix2dEx::child<tovix2d::Label>(nodeTree(), "node_btn_sort", "lab_sort_category").setString(kSortNames[m_sortLabel]);
    // The rows have been filled again in another order, so the old detail goes and a key has to be
    // selected anew.
    hideDetail();
  }

  KeyList* getKeyList() const override { return m_list.get(); }
  Detail::PageControl* getPageControl() const override { return m_pages.get(); }
  eTimeCheck getTimeCheckState() const override { return m_timeCheck; }

private:
  void setupKeyList(tovix2d::Node& view) {
    m_list = KeyList::create(&view, kCreateDoor, [this] { useKey(); }, true);
    VOP_THROW_IF(!m_list, "the key door list");
    m_list->setCallbackOnSelect([this](const Corvane::Menu::List::SelectCallbackInfo& info) { onSelectKey(info); });
    m_list->setCallbackOnCancel([this] { hideDetail(); });
  }

  void hideDetail() {
    m_pages->setVisible(false);
    m_useButton->expressEnable(false);
  }

  void showDetail(const KEY_INFO* key) {
    m_pages->setupKeyInfo(key, false);
    m_pages->setVisible(true);
    m_useButton->expressEnable(true);
  }

  void onSelectKey(const Corvane::Menu::List::SelectCallbackInfo& info) {
    // Deselecting a row also reports here and is ignored; hiding the detail is left to the cancel
    // callback and the sort button.
    if (!info.isSelect || info.index >= m_list->getKeyNum()) return;
    const unsigned uid = m_list->getKeyUid(info.index);
    KEY_INFO* key = SynGame_GetKeyInfo(uid);
    if (key == nullptr) return;
    if (key->type != Key::kEndContents) {
      showDetail(key);
      return;
    }
    m_checkUid = uid;
    const END_CONTENTS_KEY_DATA& d = key->endcontents;
    // getSecond is given months from 0, while the record and Date count them from 1.
    const std::time_t end =
        tovix2d::Time::getSecond(d.log_date.year, d.log_date.month - 1, d.log_date.day, d.log_time.hour,
                                 d.log_time.minute, d.log_time.second);
    const tovix2d::Date& now = tovix2d::Date::getCurrentLocal();
    const std::time_t nowSec = tovix2d::Time::getSecond(now.year, now.month - 1, now.day, now.hour, now.minute, now.second);
    // The end second itself already counts as expired. Nothing is shown then; the next update
    // opens the notice.
    if (nowSec < end) {
      refreshPostGameKey(key);
      showDetail(key);
    } else {
      m_timeCheck = TimeExpired;
    }
  }

  // Looks through the open menus for a Choice, so that using a custom key again does not push a
  // second one.
  bool choiceOpen() const {
    Corvane::Menu::Manager* manager = getMenuManager();
    if (manager == nullptr) return false;
    for (int32_t i = 0; i < manager->getMenuCount(); ++i) {
      if (dynamic_cast<Choice*>(manager->getMenu(i)) != nullptr) return true;
    }
    return false;
  }

  // A usable key: a custom key asks how to play it, any other one is entered at once.
  void takeKey(unsigned uid, bool markDone) {
    if (Key::CheckTypeKey(uid, Key::kCustom)) {
      if (choiceOpen()) return;
      // Two changes leave the sort mode, and so m_sortLabel, as they were, but fill the rows again
      // and let updateGrayOut run.
      m_list->changeSortMode();
      m_list->changeSortMode();
      if (Corvane::Menu::Manager* manager = getMenuManager()) manager->push(Choice::create(uid));
      return;
    }
    // Scenario keys skip the use call and its three flags; they are only selected and entered.
    if (!Key::CheckTypeKey(uid, Key::kScenario)) {
      SynGame_UseCustomKey(uid);
      SynGame_SetEvtBitFlg(kFlagUseKey, 1);
      SynGame_SetEvtBitFlg(kFlagUseKey2, 1);
      SynGame_SetEvtBitFlg(kFlagUseKey3, 1);
    }
    SynGame_SetSelectKey(uid);
    SynGame_SetEvtBitFlg(kFlagEnterKeyWorld, 1);
    if (markDone) m_done = true;
    setCloseProc();
  }

  // A closed gap key is tested first, so it gets its notice whether or not it is resting. m_done
  // stops a second use after a key has been entered; a custom key returns from takeKey before
  // setting it, so it can be used again after its Choice.
  void useKey() {
    if (m_done) return;
    m_useButton->expressEnable(false);
    const unsigned uid = m_list->getSelectKeyUid();
    if (Key::IsGapKeyClose(uid)) {
      openBox({NoticeWindow::Decision}, Ui::Utils::message(21, 20, 15));
    } else if (Key::IsActiveKey(uid, tovix2d::Date::getCurrentLocal())) {
      takeKey(uid, true);
    } else {
      restoreWindow(uid);
    }
    playMenuSe(Decide);
  }

  void restoreWindow(unsigned uid) {
    const KEY_INFO* key = SynGame_GetKeyInfo(uid);
    SetMcrMesBuf16_ExitMsg(nameWithLevel(key).c_str(), 0);
    const int price = Key::GetKeyRestorePrice(key, MenuFixedTime::GetTime());
    SetMcrMesBuf_Num(price, 32);
    const std::string text = Ui::Utils::message(21, 20, 6) + "\n\n" + Ui::Utils::message(21, 0, 9) +
                             "　　:　　　　　G　" + std::to_string(price) + "\n" + Ui::Utils::message(21, 0, 11) +
                             ":　　　　　G　" + std::to_string(SynGame_GetGold());
    NoticeWindow& box = openBox({NoticeWindow::Yes, NoticeWindow::No}, text);
    box.disableButtonSe();
    // The price shown is captured with the callback, so the amount charged is the one the player
    // agreed to.
    box.setCallback([this, price, uid](NoticeWindow& w, NoticeWindow::eButton b) { onRestoreDecision(w, b, price, uid); });
    // After a restore the key may be active again, and this lifts the grey of its row when the box
    // closes.
    box.setCallbackClose([this] { m_list->updateGrayOut(); });
  }

  void onRestoreDecision(NoticeWindow& box, NoticeWindow::eButton button, int price, unsigned uid) {
    if (button != NoticeWindow::Yes) {
      Corvane::Menu::Se::playCancel();
      m_useButton->expressEnable(true);
      return;
    }
    // Gold equal to the price is enough: 500 gold pays a price of 500 and leaves 0.
    if (SynGame_GetGold() < price) {
      Corvane::Menu::Se::playNG();
      notEnoughGoldWindow(uid);
    } else {
      Corvane::Menu::Se::playDecide();
      m_pages->setVisible(false);
      // The key gets its new time before takeKey runs, and the gold is taken only on this branch.
      SynGame_SetKeyTime(uid, MenuFixedTime::GetTime(), Corvane::ChangeCode::TimeSpan{});
      SynGame_AddGold(-price);
      takeKey(uid, false);
    }
    box.close();
  }

  void notEnoughGoldWindow(unsigned uid) {
    SetMcrMesBuf16_ExitMsg(nameWithLevel(SynGame_GetKeyInfo(uid)).c_str(), 0);
    NoticeWindow& box = openBox({NoticeWindow::Decision}, Ui::Utils::message(21, 20, 7));
    box.setCallback([this](NoticeWindow&, NoticeWindow::eButton b) {
      if (b == NoticeWindow::Decision) m_useButton->expressEnable(true);
    });
  }

  // m_boxes keeps a reference to the box, so the returned one stays valid while the door lives and
  // the destructor can clear its callbacks.
  NoticeWindow& openBox(std::vector<NoticeWindow::eButton> buttons, const std::string& text) {
    tovix2d::RefPtr<NoticeWindow> box =
        Corvane::Menu::Utils::createNoticeWindowHelper(NoticeWindow::Standard, std::move(buttons), text, false);
    m_boxes.push_back(box);
    return *box;
  }

  void openWindow(const std::string& text, eTimeCheck next) {
    // TimeNotice has no case in stepTimeCheck, so the machine stands still until a button of the
    // box moves it on to next.
    m_timeCheck = TimeNotice;
    m_afterNotice = next;
    openBox({NoticeWindow::Decision}, text).setCallback([this](NoticeWindow&, NoticeWindow::eButton) {
      m_timeCheck = m_afterNotice;
    });
  }

  // An expired key passes from TimeExpired through a notice to TimeAsking, then to TimeReceived or
  // TimeFailed, and through a second notice back to TimeIdle.
  void stepTimeCheck() {
    switch (m_timeCheck) {
      case TimeExpired: openWindow(Ui::Utils::message(4, 85, 0), TimeAsking); break;
      case TimeAsking: askServerTime(); break;
      case TimeReceived: renew(); break;
      case TimeFailed: fail(); break;
      default: break;
    }
  }

  void askServerTime() {
    if (!m_serverTime->isInitialized()) {
      m_timeCheck = TimeFailed;
      return;
    }
    if (!m_asked) {
      // While the service is not prepared or the request does not start, m_asked stays false and
      // the next update tries again.
      if (m_serverTime->isPrepare() && m_serverTime->getTime()) m_asked = true;
      return;
    }
    if (!m_serverTime->isFinished()) return;
    long t = 0;
    m_serverTime->getResult(t);
    // Cleared as soon as the answer is read, so that a later expiry sends a request of its own.
    m_asked = false;
    // Only a request that got a time renews the key; a failed one reads as time 0.
    m_serverNow = t;
    m_timeCheck = t > 0 && m_serverTime->getErrorString().empty() ? TimeReceived : TimeFailed;
  }

  void renew() {
    // Several updates have passed since the selection, so the key is looked up again by uid
    // instead of through a kept pointer.
    KEY_INFO* key = SynGame_GetKeyInfo(m_checkUid);
    if (key == nullptr) {
      m_timeCheck = TimeIdle;
      return;
    }
    const std::tm day = m_serverTime->getCalender(m_serverNow);
    // std::tm counts years from 1900 and months from 0.
    const int y = day.tm_year + 1900;
    const int m = day.tm_mon + 1;
    const int d = day.tm_mday;
    int ny = 0, nm = 0, nd = 0;
    // Finds the next Sunday: Monday is 1 and adds 6 days, Saturday is 6 and adds 1. Sunday is 0
    // and adds 7, so a key renewed on a Sunday lasts until the following one.
    civilFromDays(daysFromCivil(y, m, d) + (7 - weekday(y, m, d)), ny, nm, nd);
    END_CONTENTS_KEY_DATA& data = key->endcontents;
    data.log_date.year = static_cast<uint16_t>(ny);
    data.log_date.month = static_cast<uint8_t>(nm);
    data.log_date.day = static_cast<uint8_t>(nd);
    // The key runs to the last second of that Sunday, the end that onSelectKey compares with the
    // device's time.
    data.log_time.hour = 23;
    data.log_time.minute = 59;
    data.log_time.second = 59;
    data.log_time.padding = 0;
    EndContents::initEndContents(SynGame_GetGameData()->end_contents_dungeon,
                                 EndContents::getBossTypeFromTime(m_serverNow));
    EndContents::clearEndContentsProgress();
    SynGame_SetEvtBitFlg(EndContents::kMonsterPrizeGivenFlag, 0);
    refreshPostGameKey(key);
    showDetail(key);
    openWindow(Ui::Utils::message(4, 85, 2), TimeIdle);
  }

  void fail() {
    KEY_INFO* key = SynGame_GetKeyInfo(m_checkUid);
    if (key != nullptr) {
      refreshPostGameKey(key);
      // The pages are filled with the refreshed key but then hidden, and the key cannot be used
      // from here. Its end date is not written on this path.
      m_pages->setupKeyInfo(key, false);
    }
    m_pages->setVisible(false);
    m_useButton->expressEnable(false);
    openWindow(Ui::Utils::message(4, 85, 1) + m_serverTime->getErrorString(), TimeIdle);
  }

  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_useButton;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_sortButton;
  int m_sortLabel = 0;
  std::shared_ptr<KeyList> m_list;
  tovix2d::RefPtr<Detail::PageControl> m_pages;
  bool m_done = false;
  eTimeCheck m_timeCheck = TimeIdle;
  eTimeCheck m_afterNotice = TimeIdle;
  bool m_asked = false;
  unsigned m_checkUid = 0;
  long m_serverNow = 0;
  std::unique_ptr<EndContents::ServerTime> m_serverTime;
  std::unique_ptr<MenuFixedTime::Freeze> m_freeze;
  std::vector<tovix2d::RefPtr<NoticeWindow>> m_boxes;
};

}  // namespace

tovix2d::RefPtr<Top> Top::create() { return Tovix2dEx::createNode<TopImpl, Top>(); }

}  // namespace Door
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
