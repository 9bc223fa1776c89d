/*
 * Lists the learned field skills, shows the description of the selected one and turns a decided
 * one into a request flag that the owning menu collects with takeRequest. Rows are positions in
 * m_skills, which maps them back to skill values; the text tables and game calls use the skill
 * value, not the row. isDisablePlayerSkill is the one rule for refusal: it greys rows, sets the
 * button's state and is asked again on decision. A refused skill opens a notice instead of raising
 * a request.
 */
#include "Corvane/Menu/Skill/Player/Win2ListPlayerSkill.h"

#include <array>
#include <string>
#include <vector>

#include "App/StaticInstance.h"
#include "Base/Exception.h"
#include "Corvane/Field/Menu/Skill/DodozData.h"
#include "Corvane/FastAdventure/Scene.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGamePlayer.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldFloorData.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldTeraControllerBase.h"
#include "Tarno/Field/FieldTeraManager.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace Skill {
namespace Player {

namespace {

namespace Util = Field::Menu::Skill::Player::Util;

constexpr const char* kSource = "Field/Menu/Skill/Player/Win2ListPlayerSkill";
constexpr unsigned char kTextFile = 27;
constexpr unsigned char kNotLearned = 127;
constexpr int kSkillNum = 6;
// Message numbers by eSkill value, not by row. They do not simply ascend: skill 2 reads 7 and
// skill 3 reads 6. Each description number is the name's number plus 9, so 7 goes with 16.
constexpr std::array<unsigned short, kSkillNum> kNames = {1, 5, 7, 6, 8, 9};
constexpr std::array<unsigned short, kSkillNum> kDescriptions = {10, 14, 16, 15, 17, 18};

bool flag(int bit) { return SynGame_GetEvtBitFlg(bit) != 0; }

std::string skillName(Util::eSkill s) { return Ui::Utils::message(4, kTextFile, kNames[static_cast<std::size_t>(s)]); }

// The weather and time of change skills need a passing time and no giant monster ride.
bool timeRuleRefuses(const FieldMain& field, const FieldEnvironment& env) {
  // Time must be enabled and also be updating for the field's current environment frame; either
  // one missing refuses the skill.
  if (!env.GetTimeEnabled() || !env.IsTimeUpdate(field.EnvironmentFrame())) return true;
  const FieldTeraManager* tera = field.GetTeraMan();
  const FieldTeraControllerBase* giant = tera != nullptr ? tera->GetController() : nullptr;
  // No manager or no controller means there is no ride to object to, so the skill is allowed.
  return giant != nullptr && giant->IsPlayerGimmickRide();
}

class Win2ListPlayerSkillImpl final : public Win2ListPlayerSkill {
public:
  Win2ListPlayerSkillImpl(const InitializationParameter& param, Base* owner) : m_param(param), m_owner(owner) {}
  ~Win2ListPlayerSkillImpl() override {
    // The notice's callback captures this. The box is reference counted and may outlive the list,
    // so the link is cut here.
    if (m_box) m_box->setCallback(nullptr);
  }

  InitializationParameter initializationParameter() override { return m_param; }

  // Fills m_skills before the base class sets itself up, since listNum and the row hooks answer
  // from it. If skills 0, 2 and 5 are learned, the rows 0, 1 and 2 stand for them, and row 2 means
  // skill 5.
  void initializeCallback() override {
    for (int position = 0; position < kSkillNum; ++position) {
      if (SynGame_GetPlSkillMenu(static_cast<unsigned char>(position)) != kNotLearned) {
        m_skills.push_back(static_cast<Util::eSkill>(position));
      }
    }
    Win2ListDescriptionBtn::initializeCallback();
  }

  // Reads and clears the flag in one step, so a second call for the same decision answers false.
  bool takeRequest(eRequest request) override {
    bool& slot = m_requests[static_cast<std::size_t>(request)];
    const bool was = slot;
    slot = false;
    return was;
  }

  void callbackOnSelect(unsigned position) override {
    if (position >= m_skills.size()) return;
    const Util::eSkill s = m_skills[position];
    setDescription(Ui::Utils::message(4, kTextFile, kDescriptions[static_cast<std::size_t>(s)]));
    // The new mark is reset as soon as the row is selected; the skill need not be used for that.
    SynGame_ResetPlSkillMenu_new(static_cast<unsigned char>(s));
    setButtonActive(!isDisablePlayerSkill(s), true);
  }

  void callbackOnDecide(unsigned position) override {
    if (position >= m_skills.size()) return;
    const Util::eSkill s = m_skills[position];
    // Asked again instead of relying on the button's state, because the field's state may have
    // changed since the row was selected.
    if (isDisablePlayerSkill(s)) {
      Se::playNG();
      startPlayerSkillDisableMessage(s);
      return;
    }
    Se::playDecide();
    switch (s) {
      case Util::Dodoz:
        m_requests[Dodoz] = true;
        break;
      case Util::Stealth:
      case Util::Weather:
      case Util::Time:
        // These three skills share the Close request, which does not say which one was chosen, so
        // the skill is recorded first.
        Util::setUseSkill(s);
        m_requests[Close] = true;
        break;
      case Util::Clothes:
        m_requests[Clothes] = true;
        break;
      case Util::FastAdventure:
        m_requests[FastAdventure] = true;
        break;
      default:
        // Leaves before the owner is disabled: without a request the owner would have nothing to
        // carry out.
        return;
    }
    // Reached once a request has been raised. The owner is turned off so that it waits for the
    // request to be taken; a list without an owner skips this.
    if (m_owner != nullptr) m_owner->enable(false);
  }

  void callbackListSetUp(const List::ItemCallbackInfo& info) override {
    auto* row = dynamic_cast<TwoColumnList::Item::Basic*>(info.item.get());
    // Rows of another item type, or beyond the learned skills, are left as they are.
    if (row == nullptr || info.index >= m_skills.size()) return;
    const Util::eSkill s = m_skills[info.index];
    std::string name = skillName(s);
    row->setTextCenter(name);
    if (SynGame_GetPlSkillMenu_new(static_cast<unsigned char>(s)) != 0) row->setVisibleNewIcon(true);
    if (isDisablePlayerSkill(s)) row->setGrayOutCenter(true);
  }

  unsigned listNum() const override { return static_cast<unsigned>(m_skills.size()); }
  bool isListScroll() const override { return false; }
  int miniPlateList() const override { return 3; }
  // The decide hook plays its own sounds.
  std::optional<Se::eID> decideSeId() const override { return Se::None; }

private:
  void startPlayerSkillDisableMessage(Util::eSkill s) {
    // An earlier notice loses its callback before m_box is replaced, since the destructor can
    // reach just the last box.
    if (m_box) m_box->setCallback(nullptr);
    tovix2d::RefPtr<Window::NoticeWindow> box = Window::NoticeWindow::createAndAddToFront2DLayer(
        Window::NoticeWindow::WithIndex, {Window::NoticeWindow::Decision}, true, true);
    box->setIndexText(skillName(s));
    box->setText(Ui::Utils::message(4, 26, 14));
    // Works out the button's state again when the notice is answered, not from the result that
    // opened it.
    box->setCallback([this, s](Window::NoticeWindow&, Window::NoticeWindow::eButton) {
      setButtonActive(!isDisablePlayerSkill(s), true);
    });
    m_box = box;
  }

  InitializationParameter m_param;
  Base* m_owner;
  std::vector<Util::eSkill> m_skills;
  // One flag per eRequest value, 0 to 4; the slot of None is never set.
  std::array<bool, 5> m_requests{};
  // Held so that its callback can be cleared when the list goes first.
  tovix2d::RefPtr<Window::NoticeWindow> m_box;
};

}  // namespace

tovix2d::RefPtr<Win2ListPlayerSkill> Win2ListPlayerSkill::create(const InitializationParameter& param, Base* owner) {
  return tovix2d::RefPtr<Win2ListPlayerSkill>(&Tovix2dEx::createNodeRef<Win2ListPlayerSkillImpl>(param, owner));
}

// Answers true when the skill is refused. The game's event flags are of two kinds here: 84, 86, 87
// and 88 must be set for their skill, while 611 to 614 and 616 refuse it when set.
bool Win2ListPlayerSkill::isDisablePlayerSkill(Util::eSkill skill) {
  FieldMain* field = StaticInstance::mFieldMain.get();
  const FieldMap* map = field != nullptr ? field->GetMap() : nullptr;
  // A null field gives a null map and then a null environment, so this one check covers all three
  // before field is dereferenced below.
  const FieldEnvironment& env = ::refOfThrow(map != nullptr ? map->GetEnvironment() : nullptr,
                                             "GetFieldMap()->GetEnvironment()", kSource, 107, "isDisablePlayerSkill");
  const FieldPlayer& player = ::refOfThrow(field->GetPlayer(), "GetFieldPlayer()", kSource, 108, "isDisablePlayerSkill");
  const FieldKey* key = field->mpFieldKey.get();
  const bool subCommands = key != nullptr && key->IsEnabledSubCommands();
  switch (skill) {
    case Util::Dodoz:
      return !flag(84) || flag(611) || !Field::Menu::Skill::DodozData::isUsableDodozMap();
    case Util::Stealth: {
      // While sub commands are enabled, stealth is still allowed if a special key is in use and
      // its special_key_id is below 2. key cannot be null inside the test, as subCommands already
      // implies it.
      if (subCommands && !(key->IsSpecialKey() && key->GetUseKeyInfo() != nullptr &&
                           key->GetUseKeyInfo()->special.special_key_id < 2))
        return true;
      const FieldFloorData* floor = field->GetFloorData();
      // Missing floor data refuses the skill, and so does a stealth that is already running.
      return !flag(88) || flag(612) || floor == nullptr || !floor->IsStealthEnable() || player.mStealth != 0;
    }
    case Util::Weather:
      // Unlike stealth, no key makes an exception here. Weather must be enabled both in general
      // and for the current environment frame.
      if (!flag(87) || subCommands || flag(614) || !env.GetWeatherEnabled() ||
          !env.GetWeatherEnabled(field->EnvironmentFrame()))
        return true;
      return timeRuleRefuses(*field, env);
    case Util::Time:
      if (!flag(86) || subCommands || flag(613)) return true;
      return timeRuleRefuses(*field, env);
    case Util::Clothes:
      // No flag has to be set for this skill, and sub commands do not matter.
      return flag(616) || !player.IsChangeClothesAble();
    case Util::FastAdventure:
      // Flag 611 also refuses Dodoz, so setting it blocks both skills.
      return flag(611) || !FastAdventure::Scene::isUsableFastAdventure();
  }
  return false;
}

}  // namespace Player
}  // namespace Skill
}  // namespace Menu
}  // namespace Corvane
