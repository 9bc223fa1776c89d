#pragma once

#include <memory>

#include "Corvane/Menu/MonsterFormation.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Farm {
namespace Menu {

// The farm's party organisation: the farm formation over the saved party, standby row and the
// kept monsters outside both. The save changes only when the player decides.
class MemberOrganize : public Corvane::Menu::WindowBase {
public:
  static tovix2d::RefPtr<MemberOrganize> create();

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_blank.ccreator"; }
  void initializeCallback() override;
  void start() override {}
  void setup() override;
  int32_t update() override;
  void enable(bool on) override;
  virtual void decide();

  Corvane::Menu::MonsterFormation& formation() const { return *m_formation; }

  // Made through create; public for the node factory.
  MemberOrganize() = default;

protected:
  // The formation shown: the saved party, standby row and the kept monsters outside both.
  virtual tovix2d::RefPtr<Corvane::Menu::MonsterFormation> createFormation();
  // The decision button shows once the rows changed; a screen that reports its rows shows it at once.
  virtual bool decideWhenChangedOnly() const { return true; }

  // After the owner wrote the rows itself: leaving asks nothing.
  void markDecided() {
    if (m_updater) m_updater->setDecided();
  }

private:
  tovix2d::RefPtr<Corvane::Menu::MonsterFormation> m_formation;
  std::unique_ptr<Corvane::Menu::MonsterFormationUpdater> m_updater;
};

}  // namespace Menu
}  // namespace Farm
}  // namespace Corvane
