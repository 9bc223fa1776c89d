#include "Corvane/Menu/SaveLoad/AutoSave.h"

namespace Corvane {
namespace Menu {
namespace SaveLoad {

AutoSave::AutoSave() = default;

AutoSave::~AutoSave() = default;

void AutoSave::update() {}

void AutoSave::run(bool, float, bool, bool) {}

void AutoSave::run(float displaySeconds, bool force) { run(false, displaySeconds, force, true); }

bool AutoSave::isRunAutoSave() const { return false; }

}  // namespace SaveLoad
}  // namespace Menu
}  // namespace Corvane
