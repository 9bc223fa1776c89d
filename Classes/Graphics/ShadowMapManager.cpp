#include "Graphics/ShadowMapManager.h"

#include "Base/CallRecorder.h"

ShadowMapManager::ShadowMapManager() { Vop::CallRecorder::record("ShadowMapManager"); }

ShadowMapManager::~ShadowMapManager() { Vop::CallRecorder::record("~ShadowMapManager"); }
