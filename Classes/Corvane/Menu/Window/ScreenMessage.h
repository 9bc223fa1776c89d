#pragma once

#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Touch/EventListenerTouchOneByOne.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace Window {

// The full-screen layer on which the event scripts' screen message is drawn by the game's
// font drawer; the player taps it away.
class ScreenMessage : public Tovix2dEx::CreatorHelper {
public:
  static constexpr const char* kSceneFile = "2D/scene/common/kz_window_message02.ccreator";

  static tovix2d::RefPtr<ScreenMessage> create();
  ~ScreenMessage() override;

  void initializeCallback() override;
  InitializationParameter initializationParameter() override { return kSceneFile; }

  tovix2d::Node& getNodeTree() { return nodeTree(); }
  // From the end of a touch that began on the root until the listener's next update.
  bool isTapped() const;

protected:
  ScreenMessage() = default;

private:
  tovix2d::RefPtr<Tovix2dEx::EventListenerTouchOneByOne> m_listener;
};

}  // namespace Window
}  // namespace Menu
}  // namespace Corvane
