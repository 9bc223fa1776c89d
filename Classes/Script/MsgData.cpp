#include "Script/MsgData.h"

// No message group is loaded yet, so no message can be found.
const unsigned char* GetMessageStartPoint(unsigned char /*group*/, unsigned char /*section*/,
                                          unsigned short /*number*/) {
  return nullptr;
}
