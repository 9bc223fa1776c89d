#include "OldMenu/MenuManager.h"

#include <string>

#include "Base/CallRecorder.h"

namespace {

void recordChange(const char* which, int menuId, bool transition) {
  if (!Vop::CallRecorder::isRecording()) return;
  Vop::CallRecorder::record(std::string("MenuManager::") + which + " " + std::to_string(menuId) +
                            (transition ? " fade" : ""));
}

}  // namespace

MenuManager::MenuManager() { Vop::CallRecorder::record("MenuManager"); }

MenuManager::~MenuManager() { Vop::CallRecorder::record("~MenuManager"); }

void MenuManager::ChangeUpper(int menuId, bool transition) { recordChange("ChangeUpper", menuId, transition); }

void MenuManager::ChangeLower(int menuId, bool transition) { recordChange("ChangeLower", menuId, transition); }

void MenuManager::ReleaseUpper() { Vop::CallRecorder::record("MenuManager::ReleaseUpper"); }

void MenuManager::ReleaseLower() { Vop::CallRecorder::record("MenuManager::ReleaseLower"); }

void MenuManager::Update() {}
