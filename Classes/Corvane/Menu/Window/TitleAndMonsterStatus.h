#pragma once

#include <functional>

#include <boost/optional.hpp>

#include "Corvane/Menu/Blank.h"
#include "Corvane/Menu/TitleAndMonsterStatus.h"

namespace Tovix2dEx {
class EventListenerTouchOneByOne;
}

namespace Corvane {
namespace Menu {
namespace Window {

// The monster status panel as a window: any touch that no widget of the page takes closes it
// as the back button would.
class TitleAndMonsterStatus : public WithCreatorHelper {
public:
  static tovix2d::RefPtr<TitleAndMonsterStatus> create(Menu::TitleAndMonsterStatus::eStatusType type);

  int32_t update() override;
  void setupCallback() override;

  virtual void setMonster(const MONSTER_INFO& info, boost::optional<const BTLMNS&> btlmns);
  virtual void setCallbackTouch(std::function<void()> callback);

  // Made through create; public for the node factory.
  explicit TitleAndMonsterStatus(Menu::TitleAndMonsterStatus::eStatusType type);

private:
  bool m_touched = false;
  Tovix2dEx::EventListenerTouchOneByOne* m_touchListener = nullptr;
  std::function<void()> m_touchCallback;
};

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
