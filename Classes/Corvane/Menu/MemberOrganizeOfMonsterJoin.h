#pragma once

#include <cstdint>

#include "Corvane/Menu/MonsterFormation.h"
#include "Corvane/Menu/WindowBase.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Menu {


// The party organisation after a monster joined: a farm formation over the saved party and
// standby row and, as the farm list, the new monster or every kept monster outside both.
class MemberOrganizeOfMonsterJoin : public WindowBase {
public:
  struct Config {
    bool listAllKept = false;
    // The only monster listed when listAllKept is clear.
    uint32_t uid = 0;
  };

  static tovix2d::RefPtr<MemberOrganizeOfMonsterJoin> create(const Config& config);

  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_blank.ccreator"; }
  void initializeCallback() override;
  void setup() override;
  int32_t update() override;
  void enable(bool on) override;

  // Writes the formation into the game state and leaves.
  void decide();
  MonsterFormation& formation() const { return *m_formation; }

  // Made through create; public for the node factory.
  explicit MemberOrganizeOfMonsterJoin(const Config& config) : m_config(config) {}

private:
  Config m_config;
  tovix2d::RefPtr<MonsterFormation> m_formation;
};

}  // namespace Menu
}  // namespace Corvane
