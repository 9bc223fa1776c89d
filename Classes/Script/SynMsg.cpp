#include "Script/SynMsg.h"

#include "Base/CallRecorder.h"

int SynMsg_SetResident() {
  Vop::CallRecorder::record("SynMsg_SetResident");
  return 1;
}

void SynMsg_ReleaseResident() { Vop::CallRecorder::record("SynMsg_ReleaseResident"); }
