/*
 * Bundles the battle's sequence headers behind a single include. Its own code only
 * forward-declares two structs, which is enough for pointers and references; code that reads their
 * fields needs the full definitions.
 */
#pragma once

#include <cstdint>

#include "Mobile/MathType.h"
#include "Battle/BtlAtck.h"
#include "Battle/BtlCam.h"
#include "Battle/BtlCine.h"
#include "Battle/BtlCt.h"
#include "Battle/BtlCombo.h"
#include "Battle/BtlHuman.h"
#include "Battle/BtlD2d.h"
#include "Battle/BtlDef.h"
#include "Battle/BtlEndAct.h"
#include "Battle/BtlEvtTkg.h"
#include "Battle/BtlFlee.h"
#include "Battle/BtlItem.h"
#include "Battle/BtlOverlap.h"
#include "Battle/BtlEfc.h"
#include "Battle/BtlSTDuel.h"
#include "Battle/BtlSnd.h"
#include "Battle/BtlTension.h"
#include "Battle/BtlTkg.h"
#include "Battle/FeatEfc.h"
#include "Battle/BtlEventListener.h"
#include "Battle/BtlHeadlessInput.h"

struct BTLMNS;
struct BTLMNSINFO;
