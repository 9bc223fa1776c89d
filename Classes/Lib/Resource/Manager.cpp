#include "Resource/Manager.h"

#include "Base/CallRecorder.h"

namespace Resource {

Manager::Manager() { Vop::CallRecorder::record("Resource::Manager"); }

Manager::~Manager() = default;

void Manager::deleteUnusedCache() {}

}  // namespace Resource
