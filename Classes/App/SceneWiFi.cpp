#include "App/SceneWiFi.h"

#include "Battle/Btl.h"

SceneWiFiTop::SceneWiFiTop() : ScenePending("SceneWiFiTop") { Btl_SetReturnScene(4); }

SceneWiFiBattleFriend::SceneWiFiBattleFriend() : ScenePending("SceneWiFiBattleFriend") { Btl_SetReturnScene(5); }
