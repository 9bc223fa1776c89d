#include "Mobile/Graphics.h"

#include "Base/CallRecorder.h"

namespace Vop {
namespace Mobile {

namespace {
std::unique_ptr<Graphics> g_graphics;
}

Graphics::Graphics() = default;
Graphics::~Graphics() = default;

bool Graphics::Initialize() {
  g_graphics = std::make_unique<Graphics>();
  return true;
}

Graphics* Graphics::Get() { return g_graphics.get(); }

void Graphics::Finalize() {
  CallRecorder::record("Graphics::Finalize");
  g_graphics.reset();
}

void Graphics::ResetRenderTarget() { CallRecorder::record("Graphics::ResetRenderTarget"); }

void Graphics::GetTransModeScale(int mode, int* first, int* second) {
  const int a = mode == 2 ? 2 : 1;
  const int b = mode == 1 || mode == 2 ? 2 : 1;
  if (first) *first = a;
  if (second) *second = b;
}

}  // namespace Mobile
}  // namespace Vop
