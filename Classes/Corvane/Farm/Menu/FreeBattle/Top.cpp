#include "Corvane/Farm/Menu/FreeBattle/Top.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Farm {
namespace Menu {
namespace FreeBattle {
namespace {

class TopImpl final : public Top {};

}  // namespace

tovix2d::RefPtr<Top> Top::create(bool /*flag*/) { return Tovix2dEx::createNode<TopImpl, Top>(); }

}  // namespace FreeBattle
}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
