#pragma once

#include <vector>

#include "Tovix2dEx/CreatorHelper.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

// The two trait lists of the crest confirmation, each built on a node of its scene: the
// traits the crest will strengthen, and the crest's bonus traits. One row per child of the
// list node; rows without a trait stay empty.
class UpgradeFeatureWindow final : public Tovix2dEx::CreatorHelper {
public:
  // Base trait ids, in list order.
  static tovix2d::RefPtr<UpgradeFeatureWindow> create(InitializationParameter parameter, std::vector<int> feats);

  UpgradeFeatureWindow(InitializationParameter parameter, std::vector<int> feats);
  InitializationParameter initializationParameter() override;
  void initializeCallback() override;

private:
  InitializationParameter m_parameter;
  std::vector<int> m_feats;
};

class BonusFeatureWindow final : public Tovix2dEx::CreatorHelper {
public:
  static tovix2d::RefPtr<BonusFeatureWindow> create(InitializationParameter parameter, unsigned crest);

  BonusFeatureWindow(InitializationParameter parameter, unsigned crest);
  InitializationParameter initializationParameter() override;
  void initializeCallback() override;

private:
  InitializationParameter m_parameter;
  unsigned m_crest;
};

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
