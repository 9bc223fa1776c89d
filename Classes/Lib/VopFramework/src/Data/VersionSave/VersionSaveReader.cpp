/*
 * Builds a read-mode tree, then hands its top node to an optional patch; a patch that stops early
 * still yields true, since Patch returns nothing.
 */
#include "Data/VersionSave/VersionSaveReader.h"

#include "Data/VersionSave/VersionSaveNode.h"
#include "Data/VersionSave/VersionSavePatch.h"

namespace Vop {

VersionSaveReader::VersionSaveReader() : VersionSave(MODE_READ) {}

VersionSaveReader::~VersionSaveReader() = default;

bool VersionSaveReader::CreateTree(int structVersion, char* text, const VersionSavePatch* patch) {
  if (!VersionSave::CreateTree(structVersion, text)) return false;
  if (patch) {
    VersionSaveNode top = TopNode();
    patch->Patch(GetSaveFileVersion(), structVersion, top);
  }
  return true;
}

}  // namespace Vop
