#pragma once

#include "Data/VersionSave/VersionSave.h"

namespace Vop {

class VersionSavePatch;

class VersionSaveReader : public VersionSave {
public:
  VersionSaveReader();
  ~VersionSaveReader() override;

  using VersionSave::CreateTree;
  // Parses text and, when a patch is given, carries the tree from the file's version to
  // structVersion. Answers whether parsing succeeded.
  bool CreateTree(int structVersion, char* text, const VersionSavePatch* patch);
};

}  // namespace Vop
