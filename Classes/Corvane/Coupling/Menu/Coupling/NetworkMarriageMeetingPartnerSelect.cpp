/*
 * Lets the player choose a breeding partner from the monsters in the network marriage-meeting
 * record. Each entry is first checked and converted to a MONSTER_INFO, and the screen shows these
 * copies on a fixed set of plates. Selecting a plate shows its status and the decision button;
 * deciding only notes the choice, and the next update builds a CouplingData with the partner as
 * one parent and pushes the breeding flow. The marriage flag ties the ends together: create clears
 * it, the breeding sets it, and the destructor turns it into the return mode.
 */
#include "Corvane/Coupling/Menu/Coupling/NetworkMarriageMeetingPartnerSelect.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "Corvane/Coupling/MarriageMeeting.h"
#include "Corvane/Coupling/Menu/Coupling/CouplingData.h"
#include "Corvane/Coupling/Menu/Coupling/Main.h"
#include "Corvane/Menu/Button/Basic.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterStatus/MainPageBase.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MnsPrm.h"
#include "GameData/OnlineRecords.h"
#include "GameData/Skill.h"
#include "GameData/SynGameOnline.h"
#include "GameData/SynGameParty.h"
#include "OldMenu/MenuWifiMarriageMeetingUtil.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Coupling {
namespace Menu {
namespace Coupling {

namespace {

using Corvane::Menu::MonsterPlate;

constexpr int kKindMax = 2047;
constexpr int kSexMax = 2;
constexpr int kPlusMax = 100;
constexpr int kParamMax = 9999;
constexpr std::size_t kNameBytes = sizeof(MONSTER_INFO::name);

// Keeps a received value within 0 to 9999: -5 becomes 0 and 12000 becomes 9999.
int16_t held(int16_t v) { return static_cast<int16_t>(std::clamp<int>(v, 0, kParamMax)); }

// The name's whole characters up to the first terminator, leaving room for one; the offered
// bytes are not promised to end.
void copyName(const uint8_t (&in)[28], uint8_t (&out)[kNameBytes]) {
  // The eight zero bytes at the end let the size function look past the last name byte when a
  // multi-byte character is cut off there.
  std::array<unsigned char, sizeof(in) + 8> padded{};
  std::memcpy(padded.data(), in, sizeof(in));
  std::size_t length = 0;
  while (length < sizeof(in) && padded[length] != 0) ++length;
  std::size_t taken = 0;
  while (taken < length) {
    const int size = MsgWholeCodeSize(padded.data() + taken);
    // A character is taken whole or not at all. With 11 bytes taken and a limit of 12, a two-byte
    // character would reach 13, so the copy stops at 11.
    if (size <= 0 || taken + static_cast<std::size_t>(size) > std::min(length, kNameBytes - 1)) break;
    taken += static_cast<std::size_t>(size);
  }
  // Clearing the whole field supplies the terminator, because at most kNameBytes - 1 bytes are
  // copied over it.
  std::memset(out, 0, sizeof(out));
  std::memcpy(out, padded.data(), taken);
}

class NetworkMarriageMeetingPartnerSelectImpl final : public NetworkMarriageMeetingPartnerSelect {
public:
  explicit NetworkMarriageMeetingPartnerSelectImpl(std::vector<MONSTER_INFO> partners) : m_partners(std::move(partners)) {
    // Partners beyond the number of plates are dropped here. After this the vector must not
    // change, since the plates and m_chosen point at its elements.
    if (m_partners.size() > static_cast<std::size_t>(kSlotNum)) m_partners.resize(kSlotNum);
  }

  ~NetworkMarriageMeetingPartnerSelectImpl() override {
    NetworkMarriageMeetingSaveData* record = SynGame_GetNetworkMarriageMeeting();
    // The flag was cleared when this screen was created, so it tells whether a marriage took place
    // during its life. Return mode 0 stands for that case and 1 for leaving without one.
    if (MarriageMeeting::isMarriaged()) {
      if (record != nullptr) record->is_marriaged = 1;
      MenuWifiMarriageMeetingUtil::mReturnMode = 0;
    } else {
      MenuWifiMarriageMeetingUtil::mReturnMode = 1;
    }
    m_status.reset();
  }

  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_menu_marriage_partner.ccreator";
  }

  void setup() override {
    setupCloseButton(true, false);
    m_header = Corvane::Menu::Header::create();
    Tovix2dEx::child(*this, "prefab_header").addChild(m_header.get());
    m_header->setTitleName(Ui::Utils::message(4, 87, 0));
    tovix2d::Node& list = Tovix2dEx::child(*this, "prefab_win_child_list");
    Tovix2dEx::child<tovix2d::Label>(list, "lab_index").setString(Ui::Utils::message(4, 87, 6));

    // Node names count from 1 and the arrays from 0, so prefab_child_list_01 shows m_partners[0].
    // Slots beyond the partner list still get a plate, one without a monster that takes neither
    // touch nor drag.
    for (int n = 1; n <= kSlotNum; ++n) {
      tovix2d::Node& slot = Tovix2dEx::child(list, slotName(n));
      const std::size_t i = static_cast<std::size_t>(n - 1);
      const bool filled = i < m_partners.size();
      tovix2d::RefPtr<MonsterPlate> plate =
          MonsterPlate::create(Corvane::Menu::MonsterPlateInfo(filled ? &m_partners[i] : nullptr, nullptr));
      plate->enableTapAnimation(true);
      plate->enableSound(true);
      plate->setButtonMode(true);
      if (filled) {
        plate->setButtonCallback([this, n](MonsterPlate&) { selectPlate(n - 1); });
      } else {
        plate->enableTouch(false);
        plate->enableDrag(false);
      }
      m_plates[i] = plate;
      tovix2d::Node& holder = Tovix2dEx::child(slot, "node_monster_plate_01");
      holder.addChild(plate.get());
      if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*plate);
      for (const char* name : {"lab_index", "lab_rank", "node_arrow"}) Tovix2dEx::child(slot, name).setVisible(false);
      slot.setVisible(true);
    }

    m_status = Corvane::Menu::MonsterStatus::MainPage::create();
    m_status->getRootNode()->setVisible(false);
    Tovix2dEx::child(*this, "node_window_status").addChild(m_status->getRootNode());

    m_decisionHolder = &Tovix2dEx::child(*this, "node_decision");
    m_decision = Corvane::Menu::Button::Basic::create();
    m_decision->setup(&Tovix2dEx::child(*m_decisionHolder, "node_btn_decision"), 0,
                      [this](const Corvane::Menu::Button::CallbackInfo&) { decide(); });
    // Hidden until selectPlate has run once, so the button cannot be pressed with nothing
    // selected.
    m_decisionHolder->setVisible(false);
  }

  void returnSetup() override {}

  int32_t update() override {
    const int32_t result = WindowBase::update();
    // Back and Close win over a choice made in the same frame, and the flow is not opened then.
    if (result == Base::Back || result == Base::Close || m_chosen == nullptr) return result;
    auto data = std::make_unique<CouplingData>();
    data->m_nextStep = 0;
    data->m_isDemonBook = 0;
    data->m_isMarriageMeeting = 1;
    data->m_selectSex = 0;
    data->m_isNetworkMarriageMeeting = 1;
    // Sex 0 makes the partner the father; 1 and 2 both make it the mother. The other parent is
    // left for the flow, which starts in ParentSelect mode.
    if (m_chosen->sex != 0) {
      data->SetMotherInfo(m_chosen, m_chosen->uid);
    } else {
      data->SetFatherInfo(m_chosen, m_chosen->uid);
    }
    // Cleared so that one decision pushes one flow; otherwise each later update would push
    // another.
    m_chosen = nullptr;
    tovix2d::RefPtr<Main> flow = Main::create(std::move(data), Main::ParentSelect);
    // The opening the after-join sequence gives its member screen.
    flow->m_openEffect = 1;
    flow->m_closeEffect = 3;
    flow->m_forceBackButton = false;
    if (Corvane::Menu::Manager* manager = getMenuManager()) manager->push(flow);
    return result;
  }

  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_decision) m_decision->setEnable(on);
    // Both the button and the plates are null until setup has run.
    for (const tovix2d::RefPtr<MonsterPlate>& p : m_plates) {
      if (p) p->setEnable(on);
    }
  }

  // Moves the check mark from the old plate to the new one and fills the header and status from
  // the partner. Tapping the selected plate again takes its mark off and puts it back, so it ends
  // up checked. A slot without a partner is ignored.
  void selectPlate(int slot) override {
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_partners.size()) return;
    if (m_selected >= 0 && m_plates[static_cast<std::size_t>(m_selected)]) {
      m_plates[static_cast<std::size_t>(m_selected)]->setVisibleCheckIcon(false);
    }
    m_selected = slot;
    m_plates[static_cast<std::size_t>(slot)]->setVisibleCheckIcon(true);
    const MONSTER_INFO& partner = m_partners[static_cast<std::size_t>(slot)];
    m_header->setMonsterName(Ui::Utils::mesToUtf8(partner.name), partner.kind);
    m_status->setup(partner, boost::none);
    m_status->getRootNode()->setVisible(true);
    m_decisionHolder->setVisible(true);
  }

  void decide() override {
    Corvane::Menu::Se::playDecide();
    // Only the pointer is stored; the flow is pushed from update, not from inside the button's
    // callback.
    if (m_selected >= 0) m_chosen = &m_partners[static_cast<std::size_t>(m_selected)];
  }

  const std::vector<MONSTER_INFO>& partners() const override { return m_partners; }
  int selectedSlot() const override { return m_selected; }
  MonsterPlate* plate(int slot) const override {
    return slot >= 0 && slot < kSlotNum ? m_plates[static_cast<std::size_t>(slot)].get() : nullptr;
  }

private:
  static std::string slotName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "prefab_child_list_%02d", n);
    return name;
  }

  std::vector<MONSTER_INFO> m_partners;
  tovix2d::RefPtr<Corvane::Menu::Header> m_header;
  std::array<tovix2d::RefPtr<MonsterPlate>, kSlotNum> m_plates;
  std::unique_ptr<Corvane::Menu::MonsterStatus::MainPageBase> m_status;
  std::shared_ptr<Corvane::Menu::Button::Basic> m_decision;
  tovix2d::Node* m_decisionHolder = nullptr;
  // -1 until a plate has been selected; afterwards an index into both m_partners and m_plates.
  int m_selected = -1;
  const MONSTER_INFO* m_chosen = nullptr;
};

}  // namespace

// Refuses an entry whose kind, sex or plus value is out of range, and only clamps its level and
// parameters. out is reset first and filled after the checks, so a refused entry leaves it blank.
bool NetworkMarriageMeetingPartnerSelect::convertPartner(const NetworkMarriageMeetingMonster& entry,
                                                         MONSTER_INFO& out) {
  out = MONSTER_INFO{};
  const int kind = entry.kind;
  // The range test comes first, so the table functions are asked only about kinds 1 to 2047.
  if (kind < 1 || kind > kKindMax || EnmyKind_GetEnmyKindInfo(kind) == nullptr || !EnmyKind_CheckValid(kind) ||
      EnmyKind_CheckCustomMonster(kind)) {
    return false;
  }
  if (entry.sex > kSexMax || entry.plus > kPlusMax) return false;
  copyName(entry.name, out.name);
  out.kind = static_cast<int16_t>(kind);
  out.couple_plus = entry.plus;
  out.sex = entry.sex;
  // The upper limit depends on the plus value, which has been checked by now. A level of 0 becomes
  // 1, and one above the limit becomes the limit.
  out.prm.level = static_cast<uint8_t>(std::clamp<int>(entry.level, 1, SynGame_GetLevelLimit(entry.plus)));
  out.prm.hpmax = held(entry.max_hp);
  out.prm.mpmax = held(entry.max_mp);
  out.prm.attack = held(entry.attack);
  out.prm.defense = held(entry.defense);
  out.prm.quick = held(entry.quick);
  out.prm.wise = held(entry.wise);
  int n = 0;
  for (const MONSTER_SKILL& s : entry.skill) {
    // Valid skills close up to the front: ids 5, 0, 7, with 5 and 7 valid, end up in entries 0 and
    // 1. The remaining entries stay zero from the reset.
    if (s.id == 0 || !Skill_IsValid(s.id)) continue;
    out.skill[n++] = s;
  }
  // Every converted partner gets this same uid, so partners are told apart by their slot and not
  // by uid.
  out.uid = 0xFFFFFFFFu;
  // Comes after the maximums are filled in, as the current HP and MP are still 0 up to here.
  SynGame_RecoverMonster(&out);
  return true;
}

// Empty and refused entries leave no gap: when the second of three entries is refused, the third
// takes slot 1.
std::vector<MONSTER_INFO> NetworkMarriageMeetingPartnerSelect::partnersOf(const NetworkMarriageMeetingSaveData& record) {
  std::vector<MONSTER_INFO> out;
  for (const NetworkMarriageMeetingMonster& entry : record.monsters.monster) {
    if (entry.kind == 0) continue;
    MONSTER_INFO partner{};
    if (convertPartner(entry, partner)) out.push_back(partner);
  }
  return out;
}

tovix2d::RefPtr<NetworkMarriageMeetingPartnerSelect> NetworkMarriageMeetingPartnerSelect::create() {
  const NetworkMarriageMeetingSaveData* record = SynGame_GetNetworkMarriageMeeting();
  // Without a record the list is empty, and the screen opens with plates that cannot be selected.
  return create(record != nullptr ? partnersOf(*record) : std::vector<MONSTER_INFO>{});
}

tovix2d::RefPtr<NetworkMarriageMeetingPartnerSelect> NetworkMarriageMeetingPartnerSelect::create(
    std::vector<MONSTER_INFO> partners) {
  tovix2d::RefPtr<NetworkMarriageMeetingPartnerSelect> screen =
      Tovix2dEx::createNode<NetworkMarriageMeetingPartnerSelectImpl, NetworkMarriageMeetingPartnerSelect>(
          std::move(partners));
  // Must be cleared for each new screen, or a marriage from an earlier meeting would make the
  // destructor report this one as married.
  MarriageMeeting::setMarriagedEventFlag(false);
  return screen;
}

}  // namespace Coupling
}  // namespace Menu
}  // namespace Coupling
}  // namespace Corvane
