#include "Graphics/BlurManager.h"

#include "Base/CallRecorder.h"

BlurManager::BlurManager() { Vop::CallRecorder::record("BlurManager"); }

BlurManager::~BlurManager() { Vop::CallRecorder::record("~BlurManager"); }

void BlurManager::resetRenderTextureForTitle(FieldCamera* /*camera*/) {
  Vop::CallRecorder::record("BlurManager::resetRenderTextureForTitle");
}
