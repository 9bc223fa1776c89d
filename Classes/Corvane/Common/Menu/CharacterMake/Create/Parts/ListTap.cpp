/*
 * Fills a list row with a slot's name, its part's name and a colour swatch, or with plain text,
 * and works out the message numbers of those names. onSetupSub finds the labels and nodes that the
 * setters then use unchecked, so it has to run before any of them. setType must come before
 * setNoneIcon, since it hides the none mark again.
 */
#include "Corvane/Common/Menu/CharacterMake/Create/Parts/ListTap.h"

#include "Corvane/Common/Menu/CharacterMake/Create/Parts/Plate.h"

#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"
#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"
#include "Corvane/Menu/Utils.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/PlayerRecords.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace Create {
namespace Parts {
namespace {

// The first slot name of each body type, then the first part name of each body type and slot.
constexpr int kSlotNameBase[CustomUtil::kBodyTypeNum] = {19, 23, 27, 31, 35, 39};
// The steps are uneven, so the numbers are listed: entries are seven apart, except that the last
// two slots of body type 2 take eight each (113 to 120 and 121 to 128).
constexpr int kPartNameBase[CustomUtil::kBodyTypeNum][CustomUtil::kSlotNum] = {
    {43, 50, 57, 64}, {71, 78, 85, 92}, {99, 106, 113, 121}, {129, 136, 143, 150}, {157, 164, 171, 178}, {185, 192, 199, 206}};

}  // namespace

std::shared_ptr<ListTap> ListTap::create() {
  // Uses new because make_shared can't reach the protected constructor.
  std::shared_ptr<ListTap> row(new ListTap());
  if (!row->init()) return nullptr;
  row->initButtonObject();
  return row;
}

// Body type 2 with slot 1 gives 27 + 1 = 28. Callers turn the -1 into an empty text.
int ListTap::slotNameNumber(int kind, int slot) {
  if (kind < 0 || kind >= CustomUtil::kBodyTypeNum || slot < 0 || slot >= CustomUtil::kSlotNum) return -1;
  return kSlotNameBase[kind] + slot;
}

int ListTap::partNameNumber(int kind, int slot, int displaySlot) {
  // slotNameNumber serves as the range test for body type and slot. Body type 1, slot 2, display
  // slot 3 gives 85 + 3 = 88.
  if (slotNameNumber(kind, slot) < 0 || displaySlot < 0 || displaySlot >= CustomUtil::kDispSlotNum) return -1;
  return kPartNameBase[kind][slot] + displaySlot;
}

void ListTap::onSetupSub() {
  Basic::onSetupSub();
  tovix2d::Node* root = getRootNode();
  ::Corvane::Menu::Utils::execFuncWithChild(root, "node_pnl", [](tovix2d::Node& panel) {
    if (tovix2d::Node* star = panel.getChildByName("icon_star_01")) star->setVisible(false);
  });
  if (tovix2d::Node* star = Tovix2dEx::findChild(*root, "lab_star")) star->setVisible(false);
  if (tovix2d::Node* title = Tovix2dEx::findChild(*root, "lab_list_details")) title->setVisible(false);
  m_charamake = &Tovix2dEx::child(*root, "node_charamake");
  m_charamake->setVisible(true);
  m_parts = &Tovix2dEx::child<tovix2d::Label>(*m_charamake, "lab_parts");
  m_parts->setAlignment(tovix2d::TextHAlignment::LEFT, m_parts->getVerticalAlignment());
  m_number = &Tovix2dEx::child<tovix2d::Label>(*m_charamake, "lab_number");
  m_color = &Tovix2dEx::child(*m_charamake, "node_win_color");
  // The tint reaches the swatch's picture.
  m_color->setCascadeColorEnabled(true);
  m_none = &Tovix2dEx::child(*m_charamake, "spr_win_color_none");
}

void ListTap::setType(eType type) {
  // The name label stays as it is in both types, because setText writes into it.
  const bool parts = type != eType_Text;
  m_number->setVisible(parts);
  if (tovix2d::Node* plate = m_charamake->getChildByName("spr_back_plate")) plate->setVisible(parts);
  m_color->setVisible(parts);
  m_none->setVisible(false);
}

void ListTap::setPartsName(unsigned kind, unsigned slot) {
  const int n = slotNameNumber(static_cast<int>(kind), static_cast<int>(slot));
  m_parts->setString(n < 0 ? std::string() : makerMessage(n));
}

void ListTap::setPartsNumber(const CUSTOMMONSTER_PARAM* record, unsigned slot) {
  if (record == nullptr) return;
  const int n = partNameNumber(record->kind, static_cast<int>(slot), CustomUtil::GetDispIdxToPartsIdx(record, static_cast<int>(slot)));
  m_number->setString(n < 0 ? std::string() : makerMessage(n));
}

// Alpha is dropped. This tint and the one of setColorGrayout replace each other, so the last call
// wins.
void ListTap::setPartsColor(Vop::Mobile::FloatColor color) {
  m_color->setColor(Plate::byteColor(color.r, color.g, color.b));
}

void ListTap::setColorGrayout() { m_color->setColor(::Corvane::Menu::Utils::kColorGray); }

void ListTap::setNoneIcon(bool none) {
  // The mark and the swatch take each other's place; the swatch keeps its tint while hidden.
  m_none->setVisible(none);
  m_color->setVisible(!none);
}

void ListTap::setText(const std::string& text) { m_parts->setString(text); }

}  // namespace Parts
}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
