/*
 * Ties the online backdrop to its scene file and builds it through createNode, handing it out as a
 * plain Background so that callers never name the subclass.
 */
#include "Corvane/Network/Menu/Background.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {

namespace {

class BackgroundImpl : public Background {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_background_network.ccreator";
  }
};

}  // namespace

tovix2d::RefPtr<Background> Background::create() { return Tovix2dEx::createNode<BackgroundImpl, Background>(); }

}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
