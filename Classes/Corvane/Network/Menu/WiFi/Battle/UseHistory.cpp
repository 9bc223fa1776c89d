/*
 * Holds a picked history entry until the next update(), which hands the stored copy to the
 * caller's callback and goes back, so the callback runs outside the selection handler.
 */
#include "Corvane/Network/Menu/WiFi/Battle/UseHistory.h"

#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

namespace {

class UseHistoryImpl final : public UseHistory {
public:
  explicit UseHistoryImpl(PickAction onPicked) : m_onPicked(std::move(onPicked)) {}

  void onSelectHistory(const NetworkHistory& entry) override {
    m_picked = entry;
    m_pickState = 1;
  }

  int32_t update() override {
    // State 1 lasts for one update(): moving on to 2 keeps later frames from calling the callback
    // and going back again.
    if (m_pickState == 1) {
      if (m_onPicked) m_onPicked(m_picked);
      setBackProc();
      m_pickState = 2;
    }
    return HistoryListBase::update();
  }

private:
  int32_t m_pickState = 0;
  NetworkHistory m_picked{};
  PickAction m_onPicked;
};

}  // namespace

UseHistory::UseHistory() : HistoryListBase(Ui::Utils::message(4, 24, 44)) {}

tovix2d::RefPtr<UseHistory> UseHistory::create(PickAction onPicked) {
  return Tovix2dEx::createNode<UseHistoryImpl, UseHistory>(std::move(onPicked));
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
