/*
 * Keeps one global Graphics object and the settings stored in its Impl. Get returns null until
 * Initialize has run and again after Finalize.
 */
#include "Mobile/Graphics.h"

#include "Math/Timer.h"

namespace Vop {
namespace Mobile {

class Graphics::Impl {
public:
  bool Create() { return true; }
  void WaitVSync() {}
  void InitLayout(const wchar_t*) {}
  void ActivateBuffer() {}
  void SetLayoutDrawState(int, int) {}
  static void GetTransModeScale(int mode, int* first, int* second) {
    // Mode 1 gives 1 and 2, mode 2 gives 2 and 2, and any other mode 1 and 1. A null output is
    // skipped.
    const int a = mode == 2 ? 2 : 1;
    const int b = mode == 1 || mode == 2 ? 2 : 1;
    if (first) *first = a;
    if (second) *second = b;
  }

  Shader* mPrimitiveShader = nullptr;
  Vop::Timer mPerf{60};
  Vop::Timer mTimer1{60};
  Vop::Timer mTimer2{60};
  int mVSyncCount = 1;
  bool mFlag = false;
};

namespace {
std::unique_ptr<Graphics> g_graphics;
}

Graphics::Graphics() : mImpl(std::make_unique<Impl>()) { mImpl->Create(); }
Graphics::~Graphics() = default;

bool Graphics::Initialize() {
  // A repeated call destroys the previous object, so pointers from an earlier Get become invalid.
  g_graphics = std::make_unique<Graphics>();
  return true;
}

Graphics* Graphics::Get() { return g_graphics.get(); }

void Graphics::Finalize() {
  // Empties the global before the object is destroyed at the end of the scope.
  std::unique_ptr<Graphics> previous = std::move(g_graphics);
}

void Graphics::ResetRenderTarget() {}

void Graphics::GetTransModeScale(int mode, int* first, int* second) { Impl::GetTransModeScale(mode, first, second); }

// Stored as a raw pointer and never deleted here.
void Graphics::SetPrimitiveShader(Shader* shader) { mImpl->mPrimitiveShader = shader; }
Shader* Graphics::GetPrimitiveShader() const { return mImpl->mPrimitiveShader; }
void Graphics::SetVSyncCount(int n) { mImpl->mVSyncCount = n; }
int Graphics::VSyncCount() const { return mImpl->mVSyncCount; }
Vop::Timer& Graphics::Perf() { return mImpl->mPerf; }

}  // namespace Mobile
}  // namespace Vop
