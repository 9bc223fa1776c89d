#include "Mobile/ColorTone.h"

namespace Vop {
namespace Mobile {

class ColorTone::Impl {};

ColorTone::ColorTone() = default;

ColorTone::~ColorTone() = default;

}  // namespace Mobile
}  // namespace Vop
