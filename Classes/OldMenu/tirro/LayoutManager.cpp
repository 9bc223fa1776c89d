#include "OldMenu/tirro/LayoutManager.h"

namespace tirro {

LayoutManager::LayoutManager() = default;

LayoutManager::~LayoutManager() = default;

}  // namespace tirro
