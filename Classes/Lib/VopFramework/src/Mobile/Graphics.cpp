#include "Mobile/Graphics.h"

#include <memory>

#include "Base/CallRecorder.h"

namespace Vop {
namespace Mobile {

namespace {
std::unique_ptr<Graphics> g_graphics;
}

Graphics* Graphics::Get() { return g_graphics.get(); }

void Graphics::Finalize() {
  CallRecorder::record("Graphics::Finalize");
  g_graphics.reset();
}

void Graphics::ResetRenderTarget() { CallRecorder::record("Graphics::ResetRenderTarget"); }

}  // namespace Mobile
}  // namespace Vop
