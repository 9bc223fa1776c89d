#include "Tarno/Field/FieldFrameStandIn.h"

#include "Base/CallRecorder.h"

namespace FieldFrameStandIn {

void Step(const std::string& step) { Vop::CallRecorder::record("frame: " + step); }

}  // namespace FieldFrameStandIn
