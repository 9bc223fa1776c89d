/*
 * Fills and restyles one row of a choice list. load() stores a template node under a key and
 * getResource() hands it out; onSetupSub() then finds the labels and puts the row in its title
 * state. The title and star labels are cached as plain pointers into the row's tree, while the
 * skill labels are looked up by name on each use. The setters therefore need a row that has been
 * set up.
 */
#include "Corvane/Menu/Choice/Item/Basic.h"

#include "Base/Exception.h"
#include "Corvane/Menu/Base.h"
#include "Corvane/Menu/Icon/New.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/CreatorHelper.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Menu {
namespace Choice {
namespace Item {
namespace {

// load() and getResource() must use the same key, or the stored template is not found.
constexpr const char* kTemplateKey = "Choice::Item::Basic";

class BasicHelper final : public Tovix2dEx::CreatorHelper {
public:
  InitializationParameter initializationParameter() override { return "2D/scene/common/kz_list_1tap.ccreator"; }
  void initializeCallback() override { Menu::Base::setupRootNode(nodeTree(), true); }
};

}  // namespace

std::shared_ptr<Basic> Basic::create() {
  // The protected constructor rules out make_shared. The button object is made only once init has
  // succeeded.
  std::shared_ptr<Basic> row(new Basic());
  if (!row->init()) return nullptr;
  row->initButtonObject();
  return row;
}

tovix2d::Node* Basic::getResource() { return List::Item::Basic::getTemplate(kTemplateKey); }

void Basic::load() {
  List::Item::Basic::setTemplate(kTemplateKey, Tovix2dEx::createNode<BasicHelper, tovix2d::Node>());
}

void Basic::onSetupSub() {
  tovix2d::Node* root = getRootNode();
  Utils::execFuncWithChild(root, "node_pnl", [](tovix2d::Node& panel) {
    if (tovix2d::Node* star = panel.getChildByName("icon_star_01")) star->setVisible(false);
  });
  m_star = &Tovix2dEx::child<tovix2d::Label>(*root, "lab_star");
  m_star->setVisible(false);
  // The title may be missing: this lookup can give null, which setType and the code below
  // tolerate. The setters that need a title go through the throwing check instead.
  m_title = Tovix2dEx::findChild<tovix2d::Label>(*root, "lab_list_details");
  // From here the row looks as after setType(Title), with the star hidden too.
  getSkillNodeParent().setVisible(false);
  if (m_title != nullptr) m_title->setVisible(true);
}

void Basic::setTitle(const std::string& text) { VOP_REF_OF_THROW(m_title).setString(text); }

void Basic::setTitleGrayOut(bool on) { Utils::setColorGray(VOP_REF_OF_THROW(m_title), on); }

void Basic::setVisibleStarIcon(bool on) { VOP_REF_OF_THROW(m_star).setVisible(on); }

void Basic::setStarColor(Utils::eStarColorType type) {
  Utils::setStarLavelColor(::refOfThrow(m_star, "mStarIcon", __FILE__, __LINE__, "setStarColor"), type);
}

// The icon is made on the first request to show it and reused afterwards, so rows that never show
// it never build one. Hiding it before that does nothing.
void Basic::setVisibleNewIcon(bool on) {
  if (m_newIcon != nullptr) {
    m_newIcon->setVisible(on);
    return;
  }
  if (!on) return;
  tovix2d::Node& parent = Tovix2dEx::child(*getRootNode(), "node_new");
  tovix2d::RefPtr<Icon::New> icon = Icon::New::create();
  parent.addChild(icon.get());
  if (dynamic_cast<tovix2d::Scene*>(&parent) == nullptr) Tovix2dEx::adjustPosition(*icon);
  icon->setVisible(true);
  // A plain pointer is enough, since the parent node keeps the icon alive after the local
  // reference ends.
  m_newIcon = icon.get();
}

// Borrows the skill area's index and point labels for two free texts. They show only while that
// area is visible, for instance with SkillIndexLeft, which also hides the details and colon labels
// between them.
void Basic::setLeftAndRightTitle(const std::string& left, const std::string& right) {
  getSkillIndexLabel().setString(left);
  getSkillPointLabel().setString(right);
}

void Basic::setFontSizeAndLineHeight(unsigned char size, unsigned char lineHeight) {
  tovix2d::Label& title = VOP_REF_OF_THROW(m_title);
  // Starts from the label's present config, so only the font size changes and the other font
  // settings stay.
  tovix2d::TTFConfig config = title.getTTFConfig();
  config.fontSize = size;
  title.setTTFConfig(config);
  title.setLineHeight(lineHeight);
}

// A row without a button counts as not enabled.
bool Basic::isEnable() const { return getButton() != nullptr && getButton()->isBehaviorExecute(); }

// The skill types build on each other by falling through: SkillPointYellow colours the points,
// then does all of SkillIndexLeft, which ends in Skill. Title only swaps the visible area, so the
// colour, the hidden labels and the alignment remain from an earlier type.
void Basic::setType(eType type) {
  switch (type) {
    case SkillPointYellow:
      getSkillPointLabel().setColor(tovix2d::Color3B::YELLOW);
      [[fallthrough]];
    case SkillIndexLeft: {
      getSkillDetailsLabel().setVisible(false);
      getSkillColonLabel().setVisible(false);
      tovix2d::Label& index = getSkillIndexLabel();
      // The check makes the shift happen once: a second call finds the label left-aligned and
      // leaves it. Otherwise each call would push it further left.
      if (index.getHorizontalAlignment() != tovix2d::TextHAlignment::LEFT) {
        index.setAlignment(tovix2d::TextHAlignment::LEFT, index.getVerticalAlignment());
        index.setAnchorPoint(tovix2d::Vec2(0.0f, 0.5f));
        // Moves the anchor from x to x minus the text width: at x 100 with width 30 it becomes 70.
        // The width is that of the text at this moment, so later texts grow from there to the
        // right.
        index.setPositionX(index.getPositionX() - index.getContentSize().width);
      }
      [[fallthrough]];
    }
    case Skill:
      getSkillNodeParent().setVisible(true);
      VOP_REF_OF_THROW(m_star).setVisible(false);
      if (m_title != nullptr) m_title->setVisible(false);
      break;
    case Title:
      getSkillNodeParent().setVisible(false);
      if (m_title != nullptr) m_title->setVisible(true);
      break;
  }
}

void Basic::setSkill(int index, unsigned short id, bool isAction, unsigned char point) {
  tovix2d::Node& icons = getSkillIconParentNode();
  if (isAction) {
    getSkillDetailsLabel().setString(Ui::Utils::getActionName(id));
    if (const std::optional<std::string> file = Utils::Icon::getTechniqueIconFileName(id)) {
      Ui::Utils::addSprite(icons, *file, true, "spr_addsprite");
    }
  } else {
    getSkillDetailsLabel().setString(Ui::Utils::getTokuseiName(id));
    // This kind of skill has no icon, so one left from an action shown earlier in the row is
    // removed.
    icons.removeAllChildren();
  }
  Ui::Utils::setLabelNum(getSkillIndexLabel(), index);
  Ui::Utils::setLabelNum(getSkillPointLabel(), point);
}

// Icons are coloured through the children present now, so call this after setSkill; an icon added
// later is not touched.
void Basic::setSkillLabelColor(eSkillLabelColor color) {
  tovix2d::Node* labels[] = {&getSkillDetailsLabel(), &getSkillIndexLabel(), &getSkillColonLabel(),
                             &getSkillPointLabel()};
  switch (color) {
    case Gray:
    case Normal:
      // Both cases share the loop: Gray passes true, and Normal passes false to take the grey off.
      for (tovix2d::Node* l : labels) Utils::setColorGray(*l, color == Gray);
      for (tovix2d::Node* c : getSkillIconParentNode().getChildren()) Utils::setColorGray(*c, color == Gray);
      break;
    case Yellow:
      for (tovix2d::Node* l : labels) Utils::setColorYellow(*l, true);
      // Yellow is for the labels only; the icons just lose any grey.
      for (tovix2d::Node* c : getSkillIconParentNode().getChildren()) Utils::setColorGray(*c, false);
      break;
  }
}

tovix2d::Node& Basic::getSkillNodeParent() const { return Tovix2dEx::child(*getRootNode(), "node_skill"); }
tovix2d::Label& Basic::getSkillPointLabel() const {
  return Tovix2dEx::child<tovix2d::Label>(getSkillNodeParent(), "lab_skill_point");
}
tovix2d::Label& Basic::getSkillDetailsLabel() const {
  return Tovix2dEx::child<tovix2d::Label>(getSkillNodeParent(), "lab_skill_details");
}
tovix2d::Label& Basic::getSkillColonLabel() const {
  return Tovix2dEx::child<tovix2d::Label>(getSkillNodeParent(), "lab_number02");
}
tovix2d::Label& Basic::getSkillIndexLabel() const {
  return Tovix2dEx::child<tovix2d::Label>(getSkillNodeParent(), "lab_number01");
}
tovix2d::Node& Basic::getSkillIconParentNode() const {
  return Tovix2dEx::child(getSkillNodeParent(), "node_icon_technique");
}

}  // namespace Item
}  // namespace Choice
}  // namespace Menu
}  // namespace Corvane
