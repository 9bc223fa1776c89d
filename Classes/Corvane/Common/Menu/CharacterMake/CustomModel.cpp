#include "Corvane/Common/Menu/CharacterMake/CustomModel.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {

bool CustomModel::create(tovix2d::Node* root, const Vop::Mobile::Base::FogBase*, Vop::Mobile::Base::CameraBase*) {
  m_root = root;
  return root != nullptr;
}

void CustomModel::update(GfxRenderRoot*, ViewPlayer::TouchController*) { ++m_updates; }

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
