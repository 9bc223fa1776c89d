/*
 * Builds and destroys a printer that ignores its font names and size.
 */
#include "Mobile/DebugFont.h"

namespace Vop {
namespace Mobile {

class DebugFont::Impl {};

DebugFont::DebugFont(const wchar_t*, const wchar_t*, int) {}

DebugFont::~DebugFont() = default;

}  // namespace Mobile
}  // namespace Vop
