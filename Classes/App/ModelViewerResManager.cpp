/*
 * Supplies the base viewer's empty set-up steps and maps the NPC viewer's list index to an NPC
 * number one higher, so indexes 0 to 143 name NPCs 1 to 144.
 */
#include "App/ModelViewerResManager.h"

#include "Tarno/Field/FieldResManager.h"

bool ModelViewerResManager::Init() { return true; }

void ModelViewerResManager::Exit() {}

NpcViewerResManager::~NpcViewerResManager() {
  // The qualified name calls this class's Release directly, without virtual dispatch.
  for (int i = kModelNum - 1; i >= 0; --i) NpcViewerResManager::Release(i);
}

int NpcViewerResManager::Read(int /*index*/) { return 0; }

void NpcViewerResManager::Release(int /*index*/) {}

const char16_t* NpcViewerResManager::ModelName(int index) const {
  return FieldResManager::GetNpcModelFileName(index + 1);
}
