#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Corvane/Menu/List/Item/Button.h"
#include "Corvane/Menu/Utils.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Menu {
namespace Choice {
namespace Item {

// The usual row of a choice window: a button row with a title, a star label, a "new" icon
// and a skill area; one tap selects and decides it.
class Basic : public List::Item::Button {
public:
  // 0 title; 1 skill area; 2 skill area with the index left-aligned; 3 as 2 with yellow points.
  enum eType : int32_t { Title = 0, Skill = 1, SkillIndexLeft = 2, SkillPointYellow = 3 };
  // 0 grey; 1 normal; 2 yellow labels.
  enum eSkillLabelColor : int32_t { Gray = 0, Normal = 1, Yellow = 2 };

  static std::shared_ptr<Basic> create();

  tovix2d::Node* getResource() override;
  void load() override;
  bool onInitSub() override { return true; }
  void onSetupSub() override;

  void setTitle(const std::string& text);
  void setTitleGrayOut(bool on);
  void setVisibleStarIcon(bool on);
  void setStarColor(Utils::eStarColorType type);
  void setVisibleNewIcon(bool on);
  void setLeftAndRightTitle(const std::string& left, const std::string& right);
  void setFontSizeAndLineHeight(unsigned char size, unsigned char lineHeight);
  bool isEnable() const;

  void setType(eType type);
  void setSkill(int index, unsigned short id, bool isAction, unsigned char point);
  void setSkillLabelColor(eSkillLabelColor color);
  tovix2d::Node& getSkillNodeParent() const;
  tovix2d::Label& getSkillPointLabel() const;
  tovix2d::Label& getSkillDetailsLabel() const;
  tovix2d::Label& getSkillColonLabel() const;
  tovix2d::Label& getSkillIndexLabel() const;
  tovix2d::Node& getSkillIconParentNode() const;
  tovix2d::Label* getTitleLabel() const { return m_title; }

protected:
  Basic() = default;

private:
  tovix2d::Label* m_title = nullptr;
  tovix2d::Label* m_star = nullptr;
  tovix2d::Node* m_newIcon = nullptr;
};

}  // namespace Item
}  // namespace Choice
}  // namespace Menu
}  // namespace Corvane
