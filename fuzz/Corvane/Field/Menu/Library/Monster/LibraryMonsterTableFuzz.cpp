// The encyclopedia viewer's placement table ("Menu/library_monster.nut": lens, camera and
// spot-light rows) on arbitrary bytes. A table the viewer takes has a row of each, and its
// spot light is one of its rows.
#include <cstddef>
#include <cstdint>

#include "../../../../../MemoryFiles.h"
#include "Corvane/Field/Menu/Library/Monster/Base.h"
#include "tovix2d/tovix2d.h"

namespace {

using Corvane::Field::Menu::Library::Monster::Base;

class Viewer : public Base {
public:
  void load() {
    LoadTable();
    if (failure().empty()) SetParamater();
  }
};

volatile unsigned sink = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzing::MemoryInput file(Base::kTablePath, data, size);
  tovix2d::RefPtr<Viewer> viewer = tovix2d::adoptRef(new Viewer());
  viewer->load();
  if (viewer->failure().empty()) {
    const Base::SpotLight* spot = viewer->spotLight();
    if (spot == nullptr) __builtin_trap();
    sink += static_cast<unsigned>(spot->kind) + static_cast<unsigned>(viewer->lens().kind);
    const float scale = viewer->modelScale();
    sink += scale == scale ? 1u : 0u;
  }
  return 0;
}
