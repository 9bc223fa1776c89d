#include "Corvane/Menu/Texture/ResidentTexturePack.h"

#include "Base/CallRecorder.h"

namespace Corvane {
namespace Menu {
namespace Texture {

ResidentTexturePack::ResidentTexturePack() { Vop::CallRecorder::record("ResidentTexturePack"); }

ResidentTexturePack::~ResidentTexturePack() { Vop::CallRecorder::record("~ResidentTexturePack"); }

}  // namespace Texture
}  // namespace Menu
}  // namespace Corvane
