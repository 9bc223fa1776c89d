/*
 * Forwards camera and MultiModel calls to the RenderNodeMobile base, and remembers the last camera
 * pointer set, which GetCameraBase hands out.
 */
#include "Graphics/GfxRenderRoot.h"

#include "Graphics/MultiModel.h"

GfxRenderRoot::GfxRenderRoot(int /*commandBufferSize*/) : RenderNodeMobile("") {}

void GfxRenderRoot::SetCamera(Vop::Mobile::Base::CameraBase* camera) {
  RenderNodeMobile::SetCamera(camera);
  m_camera = camera;
}

void GfxRenderRoot::AttachMulti(Corvane::MultiModel* model) { Attach(model); }

void GfxRenderRoot::DetachMulti(Corvane::MultiModel* model) { Detach(model); }
