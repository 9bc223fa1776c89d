#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Battle/BtlEndless.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlSct.h"
#include "Battle/BtlAppeal.h"
#include "Battle/BtlAppr.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlChg.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlMain.h"
#include "Battle/BtlSeqStandIn.h"
#include "Battle/BtlSnd.h"
#include "Battle/FeatBtl.h"

struct BTLMNS;

// The battle modules still to be built (scouting, results, endless battles, the appearance
// and the presentation of actions), as far as the scene, the monsters and their
// rules call them. Each answers what the engine waits for at once and records that it was
// called, so that tests can read the order. The action sequences are in BtlSeqStandIn.h.


// Reset clears what the stand-ins recorded.
namespace BtlStandIn {
void Reset();
// The calls made since Reset, in order.
const std::vector<std::string>& calls();
}  // namespace BtlStandIn
