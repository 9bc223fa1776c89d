/*
 * Fills up to eight skill rows and an extra mark, in the same way as the monster window does with
 * its two rows. A row takes either a skill number or a free text, and a fixed message uses the
 * first row and hides the rest. The fixed texts are taken from WinMonsterSkillBase, so both
 * windows show the same wording.
 */
#include "Corvane/Field/Menu/Library/WinSkillActionBase.h"

#include <iterator>

#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace {

// The order gives the row index; the bounds check and the hiding loop take their limit from this
// array's size.
constexpr const char* kRows[] = {"node_skill01", "node_skill02", "node_skill03", "node_skill04",
                                 "node_skill05", "node_skill06", "node_skill07", "node_skill08"};

}  // namespace

// Null for an index of 8 or more or a missing node, which the setters treat as nothing to do.
tovix2d::Node* WinSkillActionBase::row(eNode index) {
  if (index >= std::size(kRows)) return nullptr;
  return Tovix2dEx::findChild(*this, kRows[index]);
}

void WinSkillActionBase::setDataSkillNode(eNode index, uint32_t skill) {
  tovix2d::Node* node = row(index);
  if (node == nullptr) return;
  if (skill != 0) {
    Tovix2dEx::child<tovix2d::Label>(*node, "lab_skill_name")
        .setString(Helper::isLibraryAllFree() ? getTextSkillName(static_cast<int16_t>(skill)) : getTextHatena8());
  }
  // Plate and row follow the same condition, so a plate hidden by setDataSkillNodeText() returns
  // with the next real skill. Skill 0 hides both and leaves the old text in the label.
  if (tovix2d::Node* plate = Tovix2dEx::findChild(*node, "spr_back_plate")) plate->setVisible(skill != 0);
  node->setVisible(skill != 0);
}

// Changes text and plate but not the row's visibility; a row hidden before needs setNodeVisible()
// as well.
void WinSkillActionBase::setDataSkillNodeText(eNode index, const std::string& text, bool plate) {
  tovix2d::Node* node = row(index);
  if (node == nullptr) return;
  Tovix2dEx::child<tovix2d::Label>(*node, "lab_skill_name").setString(text);
  if (tovix2d::Node* p = Tovix2dEx::findChild(*node, "spr_back_plate")) p->setVisible(plate);
}

void WinSkillActionBase::setNodeVisible(eNode index, bool visible) {
  if (tovix2d::Node* node = row(index)) node->setVisible(visible);
}

void WinSkillActionBase::setFixedState(const std::string& text, bool plate) {
  setDataSkillNodeText(0, text, plate);
  // Skill 0 hides rows 1 to 7. Row 0 is left out because it has just received the text.
  for (eNode r = 1; r < std::size(kRows); ++r) setDataSkillNode(r, 0);
  setDataEtc(false);
}

// The unknown text keeps the back plate, while the two messages below appear without it.
void WinSkillActionBase::setDataUnknown() { setFixedState(getTextUnknown(), true); }
void WinSkillActionBase::setDataNone() { setFixedState(getTextNoMonsterHave(), false); }
void WinSkillActionBase::setDataWild() { setFixedState(getTextWildMonsterHave(), false); }

void WinSkillActionBase::setDataEtc(bool show) { Tovix2dEx::child(*this, "lab_etc").setVisible(show); }

std::string WinSkillActionBase::getTextHatena8() { return WinMonsterSkillBase::getTextHatena8(); }
std::string WinSkillActionBase::getTextUnknown() { return WinMonsterSkillBase::getTextUnknown(); }
std::string WinSkillActionBase::getTextNoMonsterHave() { return WinMonsterSkillBase::getTextNoMonsterHave(); }
std::string WinSkillActionBase::getTextWildMonsterHave() { return WinMonsterSkillBase::getTextWildMonsterHave(); }
std::string WinSkillActionBase::getTextSkillName(int16_t skill) {
  // As with monster names, the cast restores numbers above 32767 that became negative as int16_t.
  return Corvane::Ui::Utils::message(6, 0, static_cast<unsigned short>(skill));
}

}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
