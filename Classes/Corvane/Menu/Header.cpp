/*
 * Runs a menu's title bar on a loaded scene, which has one label for a plain title and another
 * label with a family icon for a monster's name. Each setter shows its own set and hides the
 * other, so the two never appear together. The coloured name plate is chosen once, while the node
 * initializes, and later text changes leave it alone. Screens usually go through createInto, which
 * builds the header, attaches it to a holder and then sets the title.
 */
#include "Corvane/Menu/Header.h"

#include <utility>

#include "App/MainQenBattle.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace {

constexpr int kStoryEventFlag = 1851;
// The title keeps to the middle of the bar: the corners belong to the close and back buttons on
// the left and the field's clock and battery on the right. A longer title shrinks.
constexpr float kTitleWidth = 300.0f;

class HeaderImpl final : public Header {
public:
  explicit HeaderImpl(InitializationParameter parameter) : m_parameter(std::move(parameter)) {}

  InitializationParameter initializationParameter() override { return m_parameter; }

  void initializeCallback() override {
    tovix2d::Label& title = Tovix2dEx::child<tovix2d::Label>(*this, "lab_index01");
    title.setDimensions(kTitleWidth, 0.0f);
    title.setOverflow(tovix2d::Label::Overflow::SHRINK);
    // Besides emptying the title, this hides the name label and family icon, so a new header shows
    // no leftover scene text before its owner sets some.
    setTitleName("");
    // The online battle is tested first and wins when the story flag is set too. If neither holds,
    // m_plate stays PlateNone and the plate nodes stay as the scene has them.
    if (::Main::isEnableQenBattleBasic()) {
      m_plate = PlateOnline;
    } else if (SynGame_GetEvtBitFlg(kStoryEventFlag) != 0) {
      m_plate = PlateStory;
    } else {
      return;
    }
    const char* plate = m_plate == PlateOnline ? "spr_plate_color_01" : "spr_plate_color_02";
    const char* frame = m_plate == PlateOnline ? "win_name_plate_icon_03.png" : "win_name_plate_icon_04.png";
    tovix2d::Node* node = Tovix2dEx::findChild(*this, plate);
    // m_plate is already set here, so getPlate reports the choice even for a scene that lacks the
    // plate node.
    if (node == nullptr) return;
    node->setVisible(true);
    for (const char* icon : {"spr_icon_01", "spr_icon_02"}) {
      if (auto* sprite = Tovix2dEx::findChild<tovix2d::Sprite>(*this, icon)) Ui::Utils::changeSprite(*sprite, frame);
    }
  }

  void setTitleName(const std::string& text) override {
    tovix2d::Label& title = Tovix2dEx::child<tovix2d::Label>(*this, "lab_index01");
    title.setString(text);
    title.setVisible(true);
    Tovix2dEx::child(*this, "lab_index02").setVisible(false);
    Tovix2dEx::child(*this, "spr_icon_tribe").setVisible(false);
  }

  void setMonsterName(const std::string& name, int kind) override {
    showName(name, kind);
    // Centering has to follow showName, because the width to centre depends on the new text.
    Utils::centeringNameAndIcon(nameLabel(), tribe(), false);
  }

  void setMonsterNameWithIcon(const std::string& name, int kind, const std::string& frame) override {
    showName(name, kind);
    tovix2d::Sprite& family = tribe();
    tovix2d::Node& root = Tovix2dEx::child(*this, "node_root");
    // Takes away the icon of the previous call, so repeated calls leave a single extra icon under
    // the root.
    if (m_extra != nullptr) m_extra->removeFromParent();
    tovix2d::Sprite* extra = tovix2d::Sprite::createWithSpriteFrameName(frame);
    // A frame that yields no sprite is replaced by an empty one, so the layout below needs no null
    // check.
    if (extra == nullptr) extra = tovix2d::Sprite::create();
    root.addChild(extra);
    if (dynamic_cast<tovix2d::Scene*>(&root) == nullptr) Tovix2dEx::adjustPosition(*extra);
    // Height and scale are taken over from the family icon for good; the x position is only
    // provisional and is replaced at the end.
    extra->setPosition(family.getPosition());
    extra->setScale(family.getScaleX(), family.getScaleY());
    m_extra = extra;
    tovix2d::Label& label = nameLabel();
    const float iconWidth = family.getContentSize().width;
    // Each position builds on the one before, so the order matters. With centred anchors, a label
    // at x 100 and 120 wide and an icon 30 wide, the label moves to 110, the family icon to 110 -
    // 60 - 15 = 35, touching the text, and the extra icon to 5.
    label.setPositionX(label.getPositionX() + iconWidth / 3.0f);
    family.setPositionX(label.getPositionX() - label.getContentSize().width / 2.0f - iconWidth / 2.0f);
    extra->setPositionX(family.getPositionX() - iconWidth);
  }

  ePlate getPlate() const override { return m_plate; }

private:
  tovix2d::Label& nameLabel() { return Tovix2dEx::child<tovix2d::Label>(*this, "lab_index02"); }
  tovix2d::Sprite& tribe() { return Tovix2dEx::child<tovix2d::Sprite>(*this, "spr_icon_tribe"); }

  // Switches to the name set and fills it, but places nothing; the callers do the layout
  // afterwards.
  void showName(const std::string& name, int kind) {
    Tovix2dEx::child(*this, "lab_index01").setVisible(false);
    tovix2d::Label& label = nameLabel();
    label.setString(name);
    label.setVisible(true);
    tovix2d::Sprite& family = tribe();
    family.setVisible(true);
    Ui::Utils::changeSprite(family, Utils::getMNSTypeIconPath(kind));
  }

  InitializationParameter m_parameter;
  ePlate m_plate = PlateNone;
  // Not owned here: the root node's child list keeps the sprite alive. Null until the first
  // setMonsterNameWithIcon.
  tovix2d::Node* m_extra = nullptr;
};

}  // namespace

tovix2d::RefPtr<Header> Header::create() { return create(InitializationParameter("2D/scene/common/kz_header.ccreator")); }

tovix2d::RefPtr<Header> Header::createInto(tovix2d::Node& holder, const std::string& title) {
  tovix2d::RefPtr<Header> header = create();
  holder.addChild(header.get());
  if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*header);
  header->setTitleName(title);
  return header;
}

// A scene passed here must contain lab_index01, lab_index02 and spr_icon_tribe, which
// initialization already looks up, and node_root for the second icon.
tovix2d::RefPtr<Header> Header::create(const InitializationParameter& parameter) {
  return Tovix2dEx::createNode<HeaderImpl, Header>(parameter);
}

}  // namespace Menu
}  // namespace Corvane
