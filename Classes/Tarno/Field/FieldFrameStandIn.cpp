#include "Tarno/Field/FieldFrameStandIn.h"

#include <string>

#include "Base/CallRecorder.h"

namespace FieldFrameStandIn {

void Step(std::string_view step) {
  // About twenty steps a frame: nothing is built while no test records.
  if (Vop::CallRecorder::isRecording()) Vop::CallRecorder::record("frame: " + std::string(step));
}

}  // namespace FieldFrameStandIn
