#include "Corvane/StaffRoll/Main.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace StaffRoll {

tovix2d::RefPtr<Main> Main::create() { return Tovix2dEx::createNode<Main>(); }

void Main::setup() {
  listenForTaps([this] { setCloseProc(); });
}

}  // namespace StaffRoll
}  // namespace Corvane
