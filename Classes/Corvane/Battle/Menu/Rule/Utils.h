#pragma once

#include <cstdint>
#include <functional>

#include "Corvane/Battle/Menu/Rule/Rule.h"
#include "tovix2d/base/RefPtr.h"

namespace Corvane {
namespace OnlineForeignMaster {
namespace Data {
struct Profile;
}
}  // namespace OnlineForeignMaster
namespace Menu {
namespace Window {
class NoticeWindow;
}
}  // namespace Menu

namespace Battle {
namespace Menu {
namespace Rule {
namespace Utils {

enum eWarningType : int32_t {
  eWarningType_SameKind = 0,
  eWarningType_SameFamily = 1,
};

using NoticeWindow = Corvane::Menu::Window::NoticeWindow;

bool isAiOnlyFromRuleTable(const RuleTable& table);
bool isExchangeNeverFromRuleTable(const RuleTable& table);
bool isQuickFromRuleTable(const RuleTable& table);

// The family rule over a profile's party and standby monsters: 0 when they pass, else the
// monster kind that breaks it. onWarning (optional) receives the message box of the refusal.
uint32_t checkSettings(const RuleTable& table, OnlineForeignMaster::Data::Profile& profile,
                       const std::function<void(NoticeWindow*)>& onWarning);

tovix2d::RefPtr<NoticeWindow> createWarningCheckModal(uint32_t kind, eWarningType type, uint8_t family);
tovix2d::RefPtr<NoticeWindow> createWarningOnlyNGWordModal(uint32_t kind);
// Replaces banned words of the profile's texts in place; true when nothing was replaced.
bool filterNGProfileWord(OnlineForeignMaster::Data::Profile& profile);
tovix2d::RefPtr<NoticeWindow> createReplaceNGWordModal();

}  // namespace Utils
}  // namespace Rule
}  // namespace Menu
}  // namespace Battle
}  // namespace Corvane
