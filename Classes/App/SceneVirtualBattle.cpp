#include "App/SceneVirtualBattle.h"

#include "Battle/Btl.h"

SceneVirtualBattle::SceneVirtualBattle() : ScenePending("SceneVirtualBattle") { Btl_SetReturnScene(7); }
