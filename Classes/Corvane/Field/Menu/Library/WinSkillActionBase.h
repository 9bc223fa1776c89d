#pragma once

#include <cstdint>
#include <string>

#include "Corvane/Field/Menu/Library/WinMonsterSkillBase.h"
#include "Tovix2dEx/CreatorHelper.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {

// The sub-window of the action page with eight skill-set rows ("node_skill01" to "node_skill08")
// and the mark "lab_etc" that there are more.
class WinSkillActionBase : public Tovix2dEx::CreatorHelper {
public:
  // Skill 0 hides the row; any other shows it and its plate with the question text, which the
  // caller replaces by the name it may show.
  void setDataSkillNode(eNode row, uint32_t skill);
  void setDataSkillNodeText(eNode row, const std::string& text, bool plate);
  void setNodeVisible(eNode row, bool visible);
  void setDataUnknown();
  void setDataNone();
  void setDataWild();
  void setDataEtc(bool show);

  static std::string getTextHatena8();
  static std::string getTextUnknown();
  static std::string getTextNoMonsterHave();
  static std::string getTextWildMonsterHave();
  static std::string getTextSkillName(int16_t skill);

protected:
  WinSkillActionBase() = default;

private:
  tovix2d::Node* row(eNode index);
  void setFixedState(const std::string& text, bool plate);
};

}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
