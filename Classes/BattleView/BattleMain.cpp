#include "BattleView/BattleMain.h"

#include "Base/CallRecorder.h"

BattleMain::BattleMain() { Vop::CallRecorder::record("BattleMain"); }

BattleMain::~BattleMain() { Vop::CallRecorder::record("~BattleMain"); }

void BattleMain::InitScene() {}

int BattleMain::Update() { return 0; }

void BattleMain::ExitScene() {}
