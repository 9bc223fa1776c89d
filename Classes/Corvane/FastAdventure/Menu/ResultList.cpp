#include "Corvane/FastAdventure/Menu/ResultList.h"

#include <algorithm>

#include "App/MainSlots.h"
#include "Corvane/FastAdventure/Menu/ResultListUI.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Touch/FullScreenTouchNode.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace FastAdventure {
namespace Menu {
namespace {

constexpr unsigned kOpenSe = 16777943;
constexpr unsigned kTapSe = 16777933;
constexpr unsigned kLevelUpFanfare = 16777251;

class ResultListImpl final : public ResultList {
public:
  enum eState : int32_t { eState_Items = 1, eState_WaitSe = 2, eState_ExpGold = 3, eState_End = 9 };

  explicit ResultListImpl(const Compensation& record) : m_record(record) {}

  void initializeCallback() override {
    m_window = ResultListUI::create();
    m_manager = Corvane::Menu::Manager::create();
    addChild(m_manager.get());
    m_window->clearItems();
    const int n = std::clamp(m_record.m_drop_item_num, 0, static_cast<int32_t>(Compensation::kDropItemMax));
    for (int k = 0; k < n; ++k) {
      m_window->setItemName(k, Ui::Utils::getItemName(m_record.m_drop_item[k].m_item_id));
      m_window->setItemCount(k, m_record.m_drop_item[k].m_num);
    }
    // Written once, before anything is shown; the screens cannot be left early.
    m_given = GiveCompensation(m_record);
    m_window->setExp(m_given.partyExp);
    m_window->setGold(m_record.m_gold);
    m_manager->push(m_window);
    m_state = eState_Items;
    m_first = true;
  }

  void setup() override {
    m_touch = Tovix2dEx::FullScreenTouchNode::create(0);
    m_touch->setCallbackEnded([this](tovix2d::Touch*, tovix2d::Node*) { m_tapped = true; });
    m_touch->setEnable(true);
    addChild(m_touch.get());
  }

  int32_t update() override {
    Base::update();
    m_manager->update();
    const int32_t result = step();
    m_tapped = false;
    return result;
  }

  int state() const override { return m_state; }
  const GivenCompensation& given() const override { return m_given; }
  ResultListUI* window() const override { return m_window.get(); }

private:
  int32_t step() {
    SoundPlayer* player = ::Main::SoundPlayer();
    const bool musicPlays = player != nullptr && player->checkPlayMe();
    if (m_waitFanfare) {
      if (musicPlays) return 0;
      m_waitFanfare = false;
    }
    const bool first = m_first;
    m_first = false;
    switch (m_state) {
      case eState_Items:
        if (first) {
          if (player != nullptr && !musicPlays) player->sePlay(kOpenSe);
          m_window->showItemArea(true);
          m_window->fadeItemArea(true);
          m_window->showExpGoldArea(false);
        } else if (m_tapped) {
          tapSe();
          next(eState_WaitSe);
        }
        break;
      case eState_WaitSe:
        if (player == nullptr || !player->checkPlaySame(kTapSe)) next(eState_ExpGold);
        break;
      case eState_ExpGold:
        if (first) {
          m_window->fadeItemArea(false);
          m_window->showExpGoldArea(true);
          m_window->fadeExpGoldArea(true);
          if (m_given.standbyLevelUp) fanfare();
        } else if (m_tapped) {
          if ((m_given.partyLevelUp || m_given.standbyLevelUp) && !m_fanfareStarted) fanfare();
          tapSe();
          next(eState_End);
        }
        break;
      case eState_End:
        if (player == nullptr || !player->checkPlaySame(kTapSe)) return Close;
        break;
      default: break;
    }
    return 0;
  }

  void next(eState state) {
    m_state = state;
    m_first = true;
  }
  void tapSe() {
    SoundPlayer* player = ::Main::SoundPlayer();
    if (player != nullptr && !player->checkPlayMe()) player->sePlay(kTapSe);
  }
  void fanfare() {
    if (SoundPlayer* player = ::Main::SoundPlayer()) player->mePlay(kLevelUpFanfare);
    m_fanfareStarted = true;
    m_waitFanfare = true;
  }

  const Compensation& m_record;
  tovix2d::RefPtr<ResultListUI> m_window;
  tovix2d::RefPtr<Corvane::Menu::Manager> m_manager;
  tovix2d::RefPtr<Tovix2dEx::FullScreenTouchNode> m_touch;
  GivenCompensation m_given;
  bool m_tapped = false;
  bool m_first = false;
  bool m_fanfareStarted = false;
  bool m_waitFanfare = false;
  int m_state = 0;
};

}  // namespace

tovix2d::RefPtr<ResultList> ResultList::create(const Compensation& record) {
  return Tovix2dEx::createNode<ResultListImpl, ResultList>(record);
}

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
