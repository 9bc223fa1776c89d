/*
 * Writes one trait's name and help text into two labels of a scene node and remembers its id. Both
 * show calls end in showFeat, which also makes the window visible; nothing here hides it again.
 */
#include "Corvane/Coupling/Menu/Crest/FeatInfoWindow.h"

#include <utility>

#include "Corvane/Coupling/Menu/Crest/Rules.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Crest {

namespace {

class FeatInfoWindowImpl final : public FeatInfoWindow {
public:
  explicit FeatInfoWindowImpl(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}

  InitializationParameter initializationParameter() override { return m_parameter; }
  void initializeCallback() override {}

  void showFeat(unsigned feat) override {
    setVisible(true);
    m_feat = feat;
    const int t = static_cast<int>(feat);
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_index").setString(Ui::Utils::getTokuseiName(t));
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_text").setString(Ui::Utils::getTokuseiHelp(t));
  }
  // Base trait 12 is looked up as 512, and getFeat then returns 512, not 12; passing an id that is
  // already strengthened would add the offset twice.
  void showSpFeat(unsigned feat) override { showFeat(feat + static_cast<unsigned>(kSpOffset)); }
  unsigned getFeat() const override { return m_feat; }

private:
  InitializationParameter m_parameter;
  unsigned m_feat = 0;
};

}  // namespace

tovix2d::RefPtr<FeatInfoWindow> FeatInfoWindow::create(InitializationParameter parameter) {
  return Tovix2dEx::createNode<FeatInfoWindowImpl, FeatInfoWindow>(std::move(parameter));
}

}  // namespace Crest
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
