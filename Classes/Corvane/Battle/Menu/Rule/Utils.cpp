/*
 * Reads single rules out of a rule table, checks a profile's monsters against the family rule and
 * builds the notices for refusals. checkSettings gathers eight monsters in one array, runs the
 * engine check chosen by entry 3 of the table, and passes a warning box to the caller's callback.
 * The notices that name a monster first put its name into the message macro buffer and then fetch
 * their text. Banned words are handled apart from this, by a filter and its own notice.
 */
#include "Corvane/Battle/Menu/Rule/Utils.h"

#include <cstring>
#include <vector>

#include "App/MainSlots.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/System/NGWord.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/OnlineRecords.h"
#include "GameData/SynGameTally.h"
#include "Script/MsgMacro.h"

namespace Corvane {
namespace Battle {
namespace Menu {
namespace Rule {
namespace Utils {

namespace {

// Four party monsters at indices 0 to 3, then four standby monsters from index 4; neither source
// array may hold more than four records.
constexpr unsigned kMonsterCount = 8;
// A refusal must never read as a pass, also for a repeated kind 0 in a foreign profile.
constexpr uint32_t kRefusedUnknownKind = 0xFFFFFFFFu;

uint32_t refusal(int32_t kind) { return kind != 0 ? static_cast<uint32_t>(kind) : kRefusedUnknownKind; }

void putMonsterName(uint32_t kind) {
  const std::vector<unsigned char> name = Ui::Utils::utf8toMes(Ui::Utils::getMonsterName(static_cast<int>(kind)));
  SetMcrMesBuf_ExitMsg(name.data(), 0);
}

}  // namespace

bool isAiOnlyFromRuleTable(const RuleTable& table) { return table[1] == 24; }
bool isExchangeNeverFromRuleTable(const RuleTable& table) { return table[2] == 25; }
bool isQuickFromRuleTable(const RuleTable& table) { return table[7] == 1; }

uint32_t checkSettings(const RuleTable& table, OnlineForeignMaster::Data::Profile& profile,
                       const std::function<void(NoticeWindow*)>& onWarning) {
  MONSTER_INFO monsters[kMonsterCount];
  // Raw byte copies, so the profile's records must have the same layout as MONSTER_INFO.
  std::memcpy(static_cast<void*>(&monsters[0]), profile.party.party_monster_infos, sizeof profile.party.party_monster_infos);
  std::memcpy(static_cast<void*>(&monsters[4]), profile.party.standby_monster_infos,
              sizeof profile.party.standby_monster_infos);
  // Entry 3 selects the check: 1 forbids a repeated kind, 2 a repeated family, and other values
  // pass with 0.
  if (table[3] == 1) {
    unsigned kind = 0;
    if (!SynGame_CheckMonsterSpec(monsters, kMonsterCount, &kind)) return 0;
    // The box is built only when someone wants it. The temporary reference ends with this
    // statement, so a callback that keeps the pointer needs a reference of its own.
    if (onWarning) onWarning(createWarningCheckModal(kind, eWarningType_SameKind, 0).get());
    return refusal(static_cast<int32_t>(kind));
  }
  if (table[3] == 2) {
    unsigned char family = 0;
    if (!SynGame_CheckMonsterType(monsters, kMonsterCount, &family)) return 0;
    if (onWarning) onWarning(createWarningCheckModal(0, eWarningType_SameFamily, family).get());
    // The engine reports a family but callers expect a kind, so the first occupied slot of that
    // family supplies it. The family is the part above the low four bits: a rank_family of 0x53
    // gives family 5.
    for (const MONSTER_INFO& m : monsters) {
      if (m.uid == 0) continue;
      const ENMYKINDTBL_STRC* info = EnmyKind_GetEnmyKindInfo(m.kind);
      if (info != nullptr && (info->rank_family >> 4) == family) return refusal(m.kind);
    }
    // The check has already failed here, so finding no matching monster must still give a nonzero
    // result.
    return kRefusedUnknownKind;
  }
  return 0;
}

tovix2d::RefPtr<NoticeWindow> createWarningCheckModal(uint32_t kind, eWarningType type, uint8_t family) {
  if (type != eWarningType_SameKind && type != eWarningType_SameFamily) return nullptr;
  putMonsterName(kind);
  const std::string text = type == eWarningType_SameKind ? Ui::Utils::message(4, 77, 32) : std::string();
  tovix2d::RefPtr<NoticeWindow> box =
      Corvane::Menu::Utils::createNoticeWindowHelper(NoticeWindow::Standard, {NoticeWindow::Decision}, text, false);
  // Each family has its own message, counted up from 32: family 5 shows message 37.
  if (type == eWarningType_SameFamily && box) box->setMessage(4, 77, static_cast<uint16_t>(32 + family));
  return box;
}

tovix2d::RefPtr<NoticeWindow> createWarningOnlyNGWordModal(uint32_t kind) {
  Corvane::Menu::Se::playOpenWindow();
  putMonsterName(kind);
  return Corvane::Menu::Utils::createNoticeWindowHelper(NoticeWindow::Standard, {NoticeWindow::Decision},
                                                        Ui::Utils::message(4, 77, 43), true);
}

// The checker returns true when it replaced something, hence the negation. With no checker the
// texts stay as they are and the result is true.
bool filterNGProfileWord(OnlineForeignMaster::Data::Profile& profile) {
  Corvane::NGWord* checker = Main::NGWord();
  if (checker == nullptr) return true;
  return !checker->filterProfile(profile);
}

tovix2d::RefPtr<NoticeWindow> createReplaceNGWordModal() {
  Corvane::Menu::Se::playOpenWindow();
  tovix2d::RefPtr<NoticeWindow> box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::Standard,
                                                                               {NoticeWindow::Decision}, false, true);
  if (box) box->setText(Ui::Utils::message(4, 77, 31));
  return box;
}

}  // namespace Utils
}  // namespace Rule
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
