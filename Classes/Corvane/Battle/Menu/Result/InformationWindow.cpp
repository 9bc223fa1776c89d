/*
 * Shows one text at a time in a small window by switching between two labels that share it. setup
 * finds the labels and hides everything, and must run before the other calls, which use the labels
 * unchecked. Setting either text opens the window, and close hides it until the next text.
 */
#include "Corvane/Battle/Menu/Result/InformationWindow.h"

#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Result {
namespace {

class InformationWindowImpl final : public InformationWindow {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/battle_result/kz_window_information.ccreator";
  }

  // The screen places the window; the parent is only where it goes.
  void setup(tovix2d::Node* /*parent*/) override {
    // The window starts hidden, and setting a text is what makes it visible.
    setVisible(false);
    tovix2d::Node& root = Tovix2dEx::child(nodeTree(), "node_root");
    m_item = &Tovix2dEx::child<tovix2d::Label>(root, "lab_item");
    m_bonus = &Tovix2dEx::child<tovix2d::Label>(root, "lab_genki_ball");
    m_item->setVisible(false);
    m_bonus->setVisible(false);
  }

  void setItemText(const std::string& text) override { show(*m_item, *m_bonus, text); }
  void setBonusText(const std::string& text) override { show(*m_bonus, *m_item, text); }

  void close() override {
    setVisible(false);
    m_item->setVisible(false);
    m_bonus->setVisible(false);
  }

private:
  // Both setters come through here with the labels swapped, so showing one text always hides the
  // other and no caller has to close the window in between.
  void show(tovix2d::Label& shown, tovix2d::Label& hidden, const std::string& text) {
    shown.setString(text);
    setVisible(true);
    shown.setVisible(true);
    hidden.setVisible(false);
  }

  tovix2d::Label* m_item = nullptr;
  tovix2d::Label* m_bonus = nullptr;
};

}  // namespace

tovix2d::RefPtr<InformationWindow> InformationWindow::create() {
  return Tovix2dEx::createNode<InformationWindowImpl, InformationWindow>();
}

}  // namespace Result
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
