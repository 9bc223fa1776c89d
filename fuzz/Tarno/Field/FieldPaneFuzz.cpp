// The navigation map's pane table ("Field/Table/pane.nut") on arbitrary bytes: compiled once
// for the panes alive, then every area array the sample and the worlds name, row by row.
#include <cstddef>
#include <cstdint>

#include "../../MemoryFiles.h"
#include "Tarno/Field/FieldPane.h"

namespace {
volatile unsigned sink = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzing::MemoryInput file("Field/Table/pane.nut", data, size);
  {
    FieldPane first;
    FieldPane second;  // shares the compiled table
    for (const char* area : {"town01", "field01", "M", "A", "", "missing"}) {
      first.ArrayLoad(area);
      for (int i = -1; i <= first.GetFlgInfoSize(); ++i) {
        const FieldPane::FlgInfo& row = first.GetFlgInfo(i);
        if (row.name[FieldPane::kNameSize - 1] != '\0') __builtin_trap();
        sink += static_cast<unsigned>(row.bitFlg1 + row.numFlg3Min) + (row.bitFlg2Clear ? 1u : 0u);
      }
      first.ArrayUnLoad();
    }
    second.ArrayLoad(nullptr);
  }
  if (FieldPane::ReadCounter() != 0) __builtin_trap();
  return 0;
}
