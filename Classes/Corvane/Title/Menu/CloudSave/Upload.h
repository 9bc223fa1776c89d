#pragma once

#include "Corvane/Menu/SaveLoad/MenuBase.h"
#include "GameData/SaveData.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace CloudSave {

// The upload screen over the cloud choice window: the game as it stands, the time of the last
// upload (none known for a zero time), and yes to copy it to the cloud.
class Upload : public Corvane::Menu::SaveLoad::MenuBase {
public:
  static tovix2d::RefPtr<Upload> create(const CloudUploadTime& cloudTime);
  // The flow's state (CloudCopy.h's UploadFlow::eState).
  virtual int state() const = 0;

protected:
  Upload() : MenuBase(Corvane::Menu::SaveLoad::SaveInfo::CloudNow) {}
};

}  // namespace CloudSave
}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
