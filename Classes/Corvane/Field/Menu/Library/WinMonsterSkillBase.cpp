/*
 * Fills two monster rows and an extra mark in a sub-window whose scene comes from a derived class.
 * Callers either give a row a monster kind or replace the contents with one fixed text, and both
 * ways find the row node through row(). The texts come from the message tables through static
 * getters, which the skill window uses too.
 */
#include "Corvane/Field/Menu/Library/WinMonsterSkillBase.h"

#include <iterator>

#include "Corvane/Field/Menu/Library/Helper.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/System/SharedFunctions.h"
#include "Corvane/Ui/Utils.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace {

constexpr const char* kRows[] = {"node_monster01", "node_monster02"};

}  // namespace

// Returns null for an index of 2 or more and for a scene without that node; the setters then leave
// the window unchanged.
tovix2d::Node* WinMonsterSkillBase::row(eNode index) {
  if (index >= std::size(kRows)) return nullptr;
  return Tovix2dEx::findChild(*this, kRows[index]);
}

void WinMonsterSkillBase::setDataMonsterNode(eNode index, uint32_t kind) {
  tovix2d::Node* node = row(index);
  if (node == nullptr) return;
  if (kind != 0) {
    const int k = static_cast<int>(kind);
    // An unmet kind gets the placeholder text unless the whole library is unlocked.
    const bool known = Corvane::isMonsterEncounted(k) || Helper::isLibraryAllFree();
    Tovix2dEx::child<tovix2d::Label>(*node, "lab_monster_name")
        .setString(known ? getTextMonsterName(static_cast<int16_t>(kind)) : getTextHatena8());
    // The icon is optional and skipped when the scene lacks it, while the name label above must
    // exist.
    if (auto* icon = Tovix2dEx::findChild<tovix2d::Sprite>(*node, "spr_icon_family")) {
      Corvane::Ui::Utils::changeSprite(*icon, Corvane::Menu::Utils::getMNSTypeIconPath(k));
    }
  }
  // Set for both cases, so a row hidden earlier by kind 0 comes back when it gets a real kind.
  node->setVisible(kind != 0);
}

void WinMonsterSkillBase::setDataMonsterNodeText(eNode index, const std::string& text) {
  tovix2d::Node* node = row(index);
  if (node == nullptr) return;
  Tovix2dEx::child<tovix2d::Label>(*node, "lab_monster_name").setString(text);
  for (const char* name : {"spr_icon_family", "spr_back_plate"}) {
    if (tovix2d::Node* n = Tovix2dEx::findChild(*node, name)) n->setVisible(false);
  }
}

// Shared by the three fixed messages: the text goes into the first row, the second row is hidden
// and the mark is switched off. The first row's visibility is not touched, so it must already be
// visible for the text to appear.
void WinMonsterSkillBase::setFixedState(const std::string& text) {
  setDataMonsterNodeText(0, text);
  if (tovix2d::Node* second = row(1)) second->setVisible(false);
  setDataEtc(false);
}

void WinMonsterSkillBase::setDataUnknown() { setFixedState(getTextUnknown()); }
void WinMonsterSkillBase::setDataNone() { setFixedState(getTextNoMonsterHave()); }
void WinMonsterSkillBase::setDataWild() { setFixedState(getTextWildMonsterHave()); }

void WinMonsterSkillBase::setDataEtc(bool show) { Tovix2dEx::child(*this, "lab_etc").setVisible(show); }

std::string WinMonsterSkillBase::getTextHatena8() { return Corvane::Ui::Utils::message(18, 0, 20); }
std::string WinMonsterSkillBase::getTextUnknown() { return Corvane::Ui::Utils::message(18, 0, 22); }
std::string WinMonsterSkillBase::getTextNoMonsterHave() { return Corvane::Ui::Utils::message(18, 0, 26); }
std::string WinMonsterSkillBase::getTextWildMonsterHave() { return Corvane::Ui::Utils::message(18, 0, 28); }
std::string WinMonsterSkillBase::getTextMonsterName(int16_t kind) {
  // The cast back to unsigned short undoes the sign of large kinds: 40000 becomes -25536 as
  // int16_t and 40000 again here. Kinds above 65535 lose their upper bits, so 70000 would look up
  // 4464.
  return Corvane::Ui::Utils::message(2, 0, static_cast<unsigned short>(kind));
}

}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
