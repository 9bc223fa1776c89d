/*
 * Builds a window from its scene file, gives it a header titled with the target's name, and leaves
 * the help text to setText(), which looks the label up by node name on each call.
 */
#include "Corvane/FastAdventure/Menu/ProgressUI.h"

#include "Corvane/FastAdventure/Rules.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace FastAdventure {
namespace Menu {
namespace {

class ProgressUIImpl final : public ProgressUI {
public:
  explicit ProgressUIImpl(int target) : m_target(target) {}

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    m_header = Corvane::Menu::Header::create();
    Tovix2dEx::child(*this, "node_header").addChild(m_header.get());
    // An index outside the table yields no target, and the title is then left empty.
    const Target* t = getTarget(m_target);
    m_header->setTitleName(t != nullptr ? Ui::Utils::message(4, 27, t->nameNumber) : std::string());
    // Nodes are found by name, so these strings must match the scene file.
    Tovix2dEx::child(Tovix2dEx::child(*this, "node_win_modal_help"), "node_icon_save_vub").setVisible(false);
  }

  void setText(const std::string& text) override {
    Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(*this, "node_win_modal_help"), "lab_text").setString(text);
  }

private:
  int m_target;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
};

}  // namespace

tovix2d::RefPtr<ProgressUI> ProgressUI::create(int target) {
  return Tovix2dEx::createNode<ProgressUIImpl, ProgressUI>(target);
}

}  // namespace Menu
}  // namespace FastAdventure
}  // namespace Corvane
