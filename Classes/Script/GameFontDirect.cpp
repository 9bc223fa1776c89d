#include "Script/GameFontDirect.h"

#include "Base/CallRecorder.h"

GameFontDirect::GameFontDirect() { Vop::CallRecorder::record("GameFontDirect"); }

GameFontDirect::~GameFontDirect() { Vop::CallRecorder::record("~GameFontDirect"); }
