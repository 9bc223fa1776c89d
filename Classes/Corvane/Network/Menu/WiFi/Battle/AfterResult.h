#pragma once

#include <cstdint>

#include "Corvane/Menu/Base.h"
#include "Corvane/Network/Qen.h"
#include "GameData/WiFiData.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {

// After an online battle: the result banner, the result recorded at the service and in the
// save's records, the result message and for a ranked battle the change of points, then the
// game saved.
class AfterResult : public Corvane::Menu::Base {
public:
  static constexpr const char* kSceneFile = "2D/scene/demo/kz_menu_demo.ccreator";
  enum eResultStep : int32_t { Banner = 0, Record = 1, WaitRecord = 2, ResultMessage = 3, PointsMessage = 4, Saving = 5, SaveBox = 6 };

  static tovix2d::RefPtr<AfterResult> create();

  virtual eResultStep step() const = 0;
  virtual bool hasMessage() const = 0;
  virtual const Qen::RecordResultResponse& recordAnswer() const = 0;

  // The history of a result record takes the result at bit 0; each count stops at 999.
  static void addResult(WIFI_BTL_TYPE& record, int finishMode);

protected:
  AfterResult() = default;
};

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
