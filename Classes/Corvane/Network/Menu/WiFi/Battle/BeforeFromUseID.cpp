#include "Corvane/Network/Menu/WiFi/Battle/BeforeFromUseID.h"

#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {
namespace {

class BeforeFromUseIDImpl final : public BeforeFromUseID {
public:
  explicit BeforeFromUseIDImpl(const Corvane::Battle::Menu::Rule::RuleTable& rule) : BeforeFromUseID(rule) {}
};

}  // namespace

tovix2d::RefPtr<BeforeFromUseID> BeforeFromUseID::create(const Corvane::Battle::Menu::Rule::RuleTable& rule) {
  return Tovix2dEx::createNode<BeforeFromUseIDImpl, BeforeFromUseID>(rule);
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
