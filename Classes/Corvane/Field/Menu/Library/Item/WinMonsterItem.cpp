/*
 * Finds the monster kinds that drop one item and shows up to two of them that pass hadJoined().
 * initializeCallback scans the kind table, sorts the hits by library number, then chooses the none
 * state, the unknown state or the monster nodes. The sort must come before the choice, because the
 * first joined kinds in m_droppers are the ones shown.
 */
#include "Corvane/Field/Menu/Library/Item/WinMonsterItem.h"

#include <algorithm>
#include <vector>

#include "GameData/EnmyKind.h"
#include "GameData/LibParam.h"
#include "GameData/SynGameLibrary.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Library {
namespace Item {
namespace {

constexpr int kKinds = 2048;
constexpr std::size_t kShown = 2;

unsigned libraryNumber(int kind) {
  const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(kind);
  return row != nullptr ? row->library_no & 0x1FFFu : 0u;
}

bool hadJoined(int kind) { return SynGame_GetMonsterNakamaRecord(kind, 3) != 0; }

class WinMonsterItemImpl final : public WinMonsterItem {
public:
  explicit WinMonsterItemImpl(int number) : m_number(number) {}

  InitializationParameter initializationParameter() override { return "2D/scene/library/kz_win_monster_skill.ccreator"; }

  void initializeCallback() override {
    Tovix2dEx::child(*this, "lab_text_item").setVisible(true);
    Tovix2dEx::child(*this, "lab_text_characteristic").setVisible(false);
    Tovix2dEx::child(*this, "lab_text_skill").setVisible(false);

    m_droppers.clear();
    const uint16_t item = static_cast<uint16_t>(m_number);
    for (int k = 0; item != 0 && k < kKinds; ++k) {
      // A kind with the delivery flag counts only after it has joined; until then it does not
      // affect setDataEtc either.
      if (LibParam::GetDeliveryFlag(static_cast<unsigned short>(k)) && !hadJoined(k)) continue;
      const ENMYKINDTBL_STRC* row = EnmyKind_GetEnmyKindInfo(k);
      // A row whose drop_item1 is 0 is passed over without a look at drop_item2.
      if (row == nullptr || (row->library_no & 0x1FFFu) == 0 || row->drop_item1 == 0) continue;
      if (row->drop_item1 == item || row->drop_item2 == item) m_droppers.push_back(k);
    }
    // Kinds with equal library numbers keep their ascending kind order.
    std::stable_sort(m_droppers.begin(), m_droppers.end(),
                     [](int a, int b) { return libraryNumber(a) < libraryNumber(b); });
    if (m_droppers.empty()) {
      setDataNone();
      return;
    }
    std::vector<int> shown;
    for (int k : m_droppers) {
      if (shown.size() < kShown && hadJoined(k)) shown.push_back(k);
    }
    setDataEtc(true);
    // Three droppers with two shown keep the flag true, as do two with one shown; a single dropper
    // clears it, even when it has not joined.
    if (m_droppers.size() == 1 || (m_droppers.size() == 2 && shown.size() == 2)) setDataEtc(false);
    if (shown.empty()) {
      setDataUnknown();
      return;
    }
    // Node 1 starts with kind 0, since the loop reaches it only when a second kind is shown.
    setDataMonsterNode(1, 0);
    for (std::size_t i = 0; i < shown.size(); ++i) setDataMonsterNode(static_cast<eNode>(i), static_cast<uint32_t>(shown[i]));
  }

private:
  int m_number;
  std::vector<int> m_droppers;
};

}  // namespace

tovix2d::RefPtr<WinMonsterItem> WinMonsterItem::create(int number) {
  return Tovix2dEx::createNode<WinMonsterItemImpl, WinMonsterItem>(number);
}

}  // namespace Item
}  // namespace Library
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
