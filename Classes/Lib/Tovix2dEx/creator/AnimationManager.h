#pragma once

// The animation manager lives with the clip player in Animation/.
#include "Tovix2dEx/Animation/AnimationManager.h"
