/*
 * Builds the profile window for one side of a battle and adds a help box to it. create() turns the
 * side into a title, a data kind and a help text; the base class takes the first two, and
 * setupCallback() shows the text in a box hung under the window's help node.
 */
#include "Corvane/Network/Menu/WiFi/Battle/ShowProfileMineOrEnemy.h"

#include "Corvane/Menu/Window/Modal/NodeHelp.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace WiFi {
namespace Battle {
namespace {

class ShowProfileMineOrEnemyImpl final : public ShowProfileMineOrEnemy {
public:
  ShowProfileMineOrEnemyImpl(const OnlineForeignMaster::Data::Profile& profile, std::string title,
                             Profile::MainData::eDataType kind, std::string helpText)
      : ShowProfileMineOrEnemy(profile, std::move(title), kind, std::move(helpText)) {}

  void setupCallback() override {
    tovix2d::Node& holder = Tovix2dEx::child(nodeTree(), "node_win_help");
    m_help = Corvane::Menu::Window::Modal::NodeHelp::create();
    holder.addChild(m_help->getRootNode());
    // A holder that is itself a scene gets no shift; under an ordinary node the box is moved so
    // that its middle lies on the node's origin.
    if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) {
      Tovix2dEx::adjustPosition(*m_help);
      // The box is laid out for the screen's origin: its body's middle goes on the slot's place.
      if (const tovix2d::Node* body = m_help->getTopNode()) {
        const tovix2d::Size size = body->getContentSize();
        const tovix2d::Vec2 middle =
            m_help->convertToNodeSpace(body->convertToWorldSpace(tovix2d::Vec2(size.width / 2, size.height / 2)));
        // With a 200 by 100 body whose middle falls at (400, 240) in the box's space, the box
        // moves by (-400, -240).
        m_help->setPosition(m_help->getPosition() - middle);
      }
    }
    m_help->setText(m_helpText);
  }
};

}  // namespace

ShowProfileMineOrEnemy::ShowProfileMineOrEnemy(const OnlineForeignMaster::Data::Profile& profile, std::string title,
                                               Profile::MainData::eDataType kind, std::string helpText)
    : ShowProfile(profile, std::move(title), kind), m_helpText(std::move(helpText)) {}

// Defined here because the header only forward-declares NodeHelp, whose full type m_help needs to
// release it.
ShowProfileMineOrEnemy::~ShowProfileMineOrEnemy() = default;

tovix2d::RefPtr<ShowProfileMineOrEnemy> ShowProfileMineOrEnemy::create(
    Corvane::Battle::Menu::Object::Status::eSide side, const OnlineForeignMaster::Data::Profile& profile) {
  // Sides other than Player count as the opponent.
  const bool mine = side == Corvane::Battle::Menu::Object::Status::Player;
  return Tovix2dEx::createNode<ShowProfileMineOrEnemyImpl, ShowProfileMineOrEnemy>(
      profile, Ui::Utils::message(4, 24, mine ? 9 : 57),
      mine ? Profile::MainData::Own : Profile::MainData::Opponent, Ui::Utils::message(4, 24, mine ? 60 : 61));
}

}  // namespace Battle
}  // namespace WiFi
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
