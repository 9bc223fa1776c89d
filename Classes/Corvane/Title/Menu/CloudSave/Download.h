#pragma once

#include <memory>

#include "Corvane/Menu/SaveLoad/MenuBase.h"
#include "GameData/InnerSaveData.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CloudSave {

// The download screen over the cloud choice window: the game of the cloud copy, and yes to
// make it the game of this device, after which the game starts again at its first title
// screen.
class Download : public Corvane::Menu::SaveLoad::MenuBase {
public:
  static tovix2d::RefPtr<Download> create(std::shared_ptr<InnerSaveData> copy);

protected:
  Download() : MenuBase(Corvane::Menu::SaveLoad::SaveInfo::CloudStored) {}
};

}  // namespace CloudSave
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
