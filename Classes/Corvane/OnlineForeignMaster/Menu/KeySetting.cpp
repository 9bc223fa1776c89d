#include "Corvane/OnlineForeignMaster/Menu/KeySetting.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Menu {
namespace {

class KeySettingImpl final : public KeySetting {
public:
  explicit KeySettingImpl(bool fromAcquisition) : m_fromAcquisition(fromAcquisition) {}
  bool isFromAcquisition() const override { return m_fromAcquisition; }

private:
  bool m_fromAcquisition;
};

}  // namespace

tovix2d::RefPtr<KeySetting> KeySetting::create(bool fromAcquisition) {
  return Tovix2dEx::createNode<KeySettingImpl, KeySetting>(fromAcquisition);
}

}  // namespace Menu
}  // namespace OnlineForeignMaster
}  // namespace Corvane
