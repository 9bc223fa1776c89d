#pragma once

#include <cstddef>

#include "Data/VersionSave/VersionSave.h"

namespace Vop {

class VersionSaveWriter : public VersionSave {
public:
  VersionSaveWriter();
  ~VersionSaveWriter() override;

  using VersionSave::CreateTree;
  bool CreateTree(int structVersion);

  // Prints the document into buffer, its final line end replaced by the terminating zero.
  // *length gets the printed length, which is also the buffer size needed; a null or short
  // buffer is left untouched and the call answers false.
  bool CreateTextData(char* buffer, std::size_t size, std::size_t* length);
};

}  // namespace Vop
