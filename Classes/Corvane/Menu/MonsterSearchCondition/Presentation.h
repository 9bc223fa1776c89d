#pragma once

#include <string>

#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Header.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {
namespace MonsterSearchCondition {

// What the filter windows share: the header, made from its own scene under the node's
// "prefab_header", and the settings each window of the filter opens with.
tovix2d::RefPtr<Header> makeHeader(Tovix2dEx::CreatorHelper& node, const std::string& title);
// A list's root under its slot, placed unless the slot is a scene.
void addAdjusted(tovix2d::Node& slot, tovix2d::Node& node);
// Fade and slide both ways, always a back button, over the caller's menu behind a touch block.
void setFilterPresentation(Base& menu);
// The family entry i (0-7): its name and its family icon.
std::string familyName(int index);
std::string familyIcon(int index);
constexpr int kFamilyNum = 8;

}  // namespace MonsterSearchCondition
}  // namespace Menu
}  // namespace Corvane
