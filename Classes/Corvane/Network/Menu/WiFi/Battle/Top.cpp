#include "Corvane/Network/Menu/WiFi/Battle/Top.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {
namespace {

class TopImpl final : public Top {};

}  // namespace

tovix2d::RefPtr<Top> Top::create() { return Tovix2dEx::createNode<TopImpl, Top>(); }

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
