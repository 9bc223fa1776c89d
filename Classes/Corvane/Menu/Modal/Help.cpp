/*
 * Shows a help text beside an animated portrait, both placed in nodes of a scene. Creation chooses
 * the character, and initializeCallback builds the portrait and hangs it into its slot; the play,
 * stop and visibility calls go straight to that portrait, so they need a node made through create.
 */
#include "Corvane/Menu/Modal/Help.h"

#include <utility>

#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Menu {
namespace Modal {
namespace {

constexpr const char* kScene = "2D/scene/common/kz_win_modal_help.ccreator";

class HelpImpl final : public Help {
public:
  HelpImpl(InitializationParameter parameter, Icon::eChara chara) : m_parameter(std::move(parameter)), m_chara(chara) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    // This node is optional: a scene without it is accepted, whereas a missing text label or
    // portrait slot is not tested for here.
    if (tovix2d::Node* save = Tovix2dEx::findChild(*this, "node_icon_save_vub")) save->setVisible(false);
    setText("");
    m_portrait = Icon::Chara::create(m_chara);
    tovix2d::Node& slot = Tovix2dEx::child(*this, "node_icon_chara_anim");
    slot.addChild(m_portrait.get());
    // The position is adjusted to the slot unless the slot is itself a Scene.
    if (dynamic_cast<tovix2d::Scene*>(&slot) == nullptr) Tovix2dEx::adjustPosition(*m_portrait);
  }

  void setText(const std::string& text) override {
    auto& label = Tovix2dEx::child<tovix2d::Label>(*this, "lab_text");
    label.setString(text);
    label.setVisible(true);
  }
  void playChara() override { m_portrait->play(); }
  void stopChara() override { m_portrait->stop(); }
  void setVisibleChara(bool visible) override { m_portrait->setVisible(visible); }

private:
  InitializationParameter m_parameter;
  Icon::eChara m_chara;
  tovix2d::RefPtr<Icon::Chara> m_portrait;
};

}  // namespace

tovix2d::RefPtr<Help> Help::create() { return create(Icon::getCurrentPlayerIcon()); }

tovix2d::RefPtr<Help> Help::create(Icon::eChara chara) {
  return Tovix2dEx::createNode<HelpImpl, Help>(InitializationParameter(kScene), chara);
}

tovix2d::RefPtr<Help> Help::create(const InitializationParameter& parameter) {
  return Tovix2dEx::createNode<HelpImpl, Help>(parameter, Icon::getCurrentPlayerIcon());
}

}  // namespace Modal
}  // namespace Menu
}  // namespace Corvane
