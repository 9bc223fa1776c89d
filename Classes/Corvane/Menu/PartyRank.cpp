/*
 * Shows a power value as a star rating by switching between two nodes: one for the top rank, which
 * needs no text, and one whose label is rewritten for the lower ranks. initializeCallback colours
 * the top node's stars once, since setPower changes only that node's visibility, and then shows
 * power 0 so that the display is defined before the owner sets a value.
 */
#include "Corvane/Menu/PartyRank.h"

#include <utility>

#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/MonsterPower.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace {

class PartyRankImpl final : public PartyRank {
public:
  explicit PartyRankImpl(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    tovix2d::Node& max = Tovix2dEx::child(nodeTree(), "party_rank_max");
    Utils::setStarLavelColor(Tovix2dEx::child<tovix2d::Label>(max, "lab_star_front"), Utils::eStarColorType::Dim);
    Utils::setStarLavelColor(Tovix2dEx::child<tovix2d::Label>(max, "lab_star_back"), Utils::eStarColorType::Dim);
    setPower(0);
  }

  void setPower(int32_t power) override {
    const int rank = GetPowerStar(power);
    tovix2d::Node& plain = Tovix2dEx::child(nodeTree(), "party_rank");
    tovix2d::Node& max = Tovix2dEx::child(nodeTree(), "party_rank_max");
    const bool top = IsMaxMonsterPowerRank(rank);
    plain.setVisible(!top);
    max.setVisible(top);
    // The plain label keeps its old text while hidden; the next lower rank writes it afresh.
    if (top) return;
    auto& label = Tovix2dEx::child<tovix2d::Label>(plain, "lab_star");
    if (power != 0) {
      // Zero power has its own message, 35, apart from rank 0 of a power that is not zero, which
      // takes 36; rank 3 takes 39.
      label.setString(Ui::Utils::message(4, 2, static_cast<unsigned short>(36 + rank)));
      Utils::setStarLavelColor(label, Utils::eStarColorType::Dim);
    } else {
      label.setString(Ui::Utils::message(4, 2, 35));
      // Both branches set the colour, because the label may still have the other one from an
      // earlier call.
      Utils::setDefaultFontColor(label);
    }
  }

private:
  InitializationParameter m_parameter;
};

}  // namespace

tovix2d::RefPtr<PartyRank> PartyRank::create() { return create("2D/scene/common/kz_party_rank.ccreator"); }

tovix2d::RefPtr<PartyRank> PartyRank::create(Tovix2dEx::CreatorHelper::InitializationParameter parameter) {
  return Tovix2dEx::createNode<PartyRankImpl, PartyRank>(std::move(parameter));
}

}  // namespace Menu
}  // namespace Corvane
