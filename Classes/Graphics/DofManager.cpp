#include "Graphics/DofManager.h"

#include "Base/CallRecorder.h"

DofManager::DofManager() { Vop::CallRecorder::record("DofManager"); }

DofManager::~DofManager() { Vop::CallRecorder::record("~DofManager"); }
