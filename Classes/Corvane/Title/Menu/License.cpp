#include "Corvane/Title/Menu/License.h"

#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Menu/WindowBase.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Title {
namespace Menu {
namespace {

class LicenseImpl final : public Corvane::Menu::WindowBase {
public:
  LicenseImpl() {
    m_openEffect = 3;
    m_closeEffect = 3;
    // The title stays on screen behind it, and is back once it closes.
    m_keepLowerVisible = true;
    m_closeTargetId = 0;
  }
  InitializationParameter initializationParameter() override { return "2D/scene/title/kz_title_license.ccreator"; }
  void initializeCallback() override {
    m_header =
        Corvane::Menu::Header::createInto(Tovix2dEx::child(nodeTree(), "prefab_header"), Ui::Utils::message(4, 72, 0));
    // Read whole as the window opens.
    Corvane::Menu::Utils::createScrollViewTextFileHelper(*this, "node_list_view", "node_scrollbar",
                                                         "Message/license.txt", "2D/font/TT_UDMarugo_Large-B.ttf",
                                                         15.0f, 0.95f, 0.0f, 10.0f, 0.0f);
  }
  void setup() override { setupCloseButton(false, true); }
  // Only the close button.
  void addBackButton() override {}

private:
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
};

}  // namespace

tovix2d::RefPtr<Corvane::Menu::Base> License::create() {
  return Tovix2dEx::createNode<LicenseImpl, Corvane::Menu::Base>();
}

}  // namespace Menu
}  // namespace Title
}  // namespace Corvane
