#include "OldMenu/MenuManager.h"

#include "Base/CallRecorder.h"

MenuManager::MenuManager() { Vop::CallRecorder::record("MenuManager"); }

MenuManager::~MenuManager() { Vop::CallRecorder::record("~MenuManager"); }

void MenuManager::ChangeUpper(int, bool) {}

void MenuManager::ChangeLower(int, bool) {}

void MenuManager::ReleaseUpper() { Vop::CallRecorder::record("MenuManager::ReleaseUpper"); }

void MenuManager::ReleaseLower() { Vop::CallRecorder::record("MenuManager::ReleaseLower"); }

void MenuManager::Update() {}
