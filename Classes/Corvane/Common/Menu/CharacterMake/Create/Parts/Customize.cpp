/*
 * Changes one slot's part, one slot's colour or the whole body's colour, with each accepted tap
 * written straight into the stage's live record. One class serves all three modes: the constructor
 * notes the record as found, initializeCallback builds the plates for the mode, and the taps then
 * edit the record. Deciding a part pushes a second window of the same class for its colour.
 * Backing out of that one is handled by the part window's returnSetup, while the other two modes
 * restore their own copies in backOut. The stage and its record must exist before a window is
 * constructed.
 */
#include "Corvane/Common/Menu/CharacterMake/Create/Parts/Customize.h"

#include <array>
#include <cstring>

#include "Corvane/Common/Menu/CharacterMake/Create/Parts/ListTap.h"
#include "Corvane/Common/Menu/CharacterMake/Create/Parts/Plate.h"
#include "Corvane/Common/Menu/CharacterMake/CustomImageTop.h"
#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"
#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Base/Exception.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "GameData/PlayerRecords.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace Create {
namespace Parts {

// Plate i sits in the place whose first digit is i % 4 and whose second is i / 4: i = 6 gives
// plate21. Part plates use the first eight names only. Entries 4 and 8 are also the names of the
// colour and part groups, so a search through all descendants could hit the wrong node.
const char* const Customize::kPlaces[kColorPlateNum] = {
    "node_monster_plate00", "node_monster_plate10", "node_monster_plate20", "node_monster_plate30",
    "node_monster_plate01", "node_monster_plate11", "node_monster_plate21", "node_monster_plate31",
    "node_monster_plate02", "node_monster_plate12", "node_monster_plate22", "node_monster_plate32"};

// Counts each entry other than kNone, so a none choice (kNoParts) gets a plate too. Callers use
// the count as an upper limit for the index, which relies on the used entries coming first.
int Customize::dispSlotCount(int kind, int slot) {
  // The parts table's entries for the slot (body type 2 offers the none choice before all seven
  // variants in its last two slots); kNone fills the rest.
  int count = 0;
  for (int d = 0; d < CustomUtil::kDispSlotNum; ++d) {
    if (CustomUtil::GetPartsIdxToDispIdx(kind, slot, d) != CustomUtil::kNone) ++count;
  }
  return count;
}

namespace {

constexpr const char* kSceneFile = "2D/scene/chara_make/kz_win_make_06.ccreator";
constexpr const char* kPartGroup = "node_monster_plate02";
constexpr const char* kColorGroup = "node_monster_plate01";

// The group and place names repeat below each other: only direct children are meant.
tovix2d::Node& directChild(tovix2d::Node& parent, const char* name) { return VOP_REF_OF_THROW(parent.getChildByName(name)); }

// Packs the four colour bytes into one word so that they are saved and restored together. The byte
// order doesn't matter, because putColorWord copies the same bytes back.
uint32_t colorWord(const CUSTOMMONSTER_PARAM& r) {
  uint32_t w = 0;
  std::memcpy(&w, r.parts_color, sizeof w);
  return w;
}
void putColorWord(CUSTOMMONSTER_PARAM& r, uint32_t w) { std::memcpy(r.parts_color, &w, sizeof w); }

class CustomizeImpl final : public Customize {
public:
  CustomizeImpl(Main* main, int slot, int mode) : Customize(main), m_mode(mode) {
    m_menuId = 0;
    m_closeTargetId = 2;
    m_backTargetId = 0;
    // Slot 4, the whole body, fails the range test and becomes -1, the value the rest of the class
    // tests for.
    m_slot = slot >= 0 && slot < CustomUtil::kSlotNum ? slot : -1;
    const CUSTOMMONSTER_PARAM& r = live();
    m_copy = r;
    m_colorCopy = colorWord(r);
    m_kind = r.kind;
    if (m_slot >= 0) {
      m_disp = CustomUtil::GetDispIdxToPartsIdx(&r, m_slot);
      m_color = r.parts_color[m_slot];
    } else {
      m_color = commonColor(r);
    }
  }

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    m_list = &Tovix2dEx::child(*this, "node_win_list");
    ::Corvane::Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(*this, "node_btn_decision"),
                                                                [this](tovix2d::Node&) { tapDecide(); });
    tovix2d::Label& title = Tovix2dEx::child<tovix2d::Label>(*this, s_medium_name);
    if (m_mode == eMode_Parts) {
      const int n = ListTap::slotNameNumber(m_kind, m_slot);
      title.setString(n < 0 ? std::string() : makerMessage(n));
      setupPartPlates();
    } else {
      title.setString(makerMessage(m_slot < 0 ? 282 : 308));
      setupColorPlates();
    }
  }

  int32_t update() override {
    // The base runs first because its result tells whether the window is backing out; the record
    // is then restored before the caller sees Back.
    const int32_t result = Customize::update();
    if (result == Back) backOut();
    return result;
  }

  // The part colour window above backed out: its colours are dropped.
  void returnSetup() override {
    enable(true);
    // m_colorCopy was taken in tapDecide just before the colour window was pushed, so the part
    // chosen here stays and only the colours go back.
    CUSTOMMONSTER_PARAM r = live();
    putColorWord(r, m_colorCopy);
    stage().setCustomData(&r);
    if (tovix2d::Node* colors = m_list->getChildByName(kColorGroup)) colors->setVisible(false);
    if (tovix2d::Node* parts = m_list->getChildByName(kPartGroup)) parts->setVisible(true);
  }

  int getSlot() const override { return m_slot; }
  int getMode() const override { return m_mode; }
  int getSelectDisp() const override { return m_disp; }
  int getSelectColor() const override { return m_color; }
  Plate* getPartPlate(int i) const override { return i >= 0 && i < kPartPlateNum ? m_parts[static_cast<std::size_t>(i)].get() : nullptr; }
  Plate* getColorPlate(int i) const override {
    return i >= 0 && i < kColorPlateNum ? m_colors[static_cast<std::size_t>(i)].get() : nullptr;
  }

  void tapPartPlate(int i) override {
    // Plates past the slot's count are hidden, and this test refuses their indices in direct calls
    // as well.
    if (m_mode != eMode_Parts || m_slot < 0 || i < 0 || i >= dispSlotCount(m_kind, m_slot) || !isEnable()) return;
    ::Corvane::Menu::Se::playSelect();
    highlight(m_parts.data(), kPartPlateNum, i);
    m_disp = i;
    CUSTOMMONSTER_PARAM r = live();
    const int entry = CustomUtil::GetPartsIdxToDispIdx(m_kind, m_slot, i);
    if (entry == CustomUtil::kNoParts) {
      // The variant stays: choosing a part again starts from it.
      r.no_parts[m_slot] = 1;
    } else if (entry >= 0) {
      r.parts_id[m_slot] = static_cast<unsigned char>(entry);
      r.no_parts[m_slot] = 0;
    }
    stage().setCustomData(&r);
  }

  void tapColorPlate(int i) override {
    if (m_mode == eMode_Parts || i < 0 || i >= kColorPlateNum || !isEnable()) return;
    ::Corvane::Menu::Se::playSelect();
    highlight(m_colors.data(), kColorPlateNum, i);
    m_color = i;
    // Writes through the stage's own pointer. With slot 2 and plate 5 only parts_color[2] becomes
    // 5; for the whole body all slots do.
    CUSTOMMONSTER_PARAM* r = stage().getCustomData();
    for (int s = 0; s < CustomUtil::kSlotNum; ++s) {
      if (m_slot < 0 || s == m_slot) r->parts_color[s] = static_cast<unsigned char>(i);
    }
  }

  void tapDecide() override {
    if (m_mode == eMode_Parts) {
      if (CustomUtil::CheckNoPartsToDisp(m_kind, m_slot, m_disp)) {
        // An empty slot has no colour to choose.
        CUSTOMMONSTER_PARAM r = live();
        r.parts_color[m_slot] = 0;
        stage().setCustomData(&r);
        // In this mode backOut has nothing to restore and tapPartPlate refuses further taps, so
        // the none choice stands.
        m_mode = eMode_PartsColor;
        decideColor();
        return;
      }
      // Saved afresh after any part taps, so that returnSetup goes back to the colours as they
      // were when the colour window opened.
      m_colorCopy = colorWord(live());
      if (!isEnable()) return;
      ::Corvane::Menu::Se::playDecide();
      if (::Corvane::Menu::Manager* manager = m_main->getManager()) {
        manager->push(Customize::create(m_main, m_slot, eMode_PartsColor));
      }
      enable(false);
      return;
    }
    decideColor();
  }

private:
  CustomImageTop& stage() const { return *m_main->getCustomImageTop(); }
  const CUSTOMMONSTER_PARAM& live() const { return *stage().getCustomData(); }

  // The colour all four slots share, else -1 (no plate highlighted).
  static int commonColor(const CUSTOMMONSTER_PARAM& r) {
    // Colours 3, 3, 3, 3 give 3, while 3, 3, 5, 3 stop at s = 2 with -1.
    for (int s = 1; s < CustomUtil::kSlotNum; ++s) {
      if (r.parts_color[s] != r.parts_color[0]) return -1;
    }
    return r.parts_color[0];
  }

  void decideColor() {
    if (!isEnable()) return;
    ::Corvane::Menu::Se::playDecide();
    setCloseProc();
    enable(false);
  }

  // Part mode puts the whole record back, since taps may have changed both parts_id and no_parts.
  // Whole-body mode puts back the colours only. Part colour mode does nothing here, as the part
  // window below holds the saved colours.
  void backOut() {
    if (m_mode == eMode_Parts) {
      stage().setCustomData(&m_copy);
    } else if (m_mode == eMode_WholeColor) {
      CUSTOMMONSTER_PARAM r = live();
      putColorWord(r, m_colorCopy);
      stage().setCustomData(&r);
    }
  }

  // Lights the plate at index on and puts the others out, so an index of -1 clears them all. Empty
  // pointers are skipped.
  template <class P>
  static void highlight(P* plates, int count, int on) {
    for (int i = 0; i < count; ++i) {
      if (Plate* p = plates[i].get()) {
        if (i == on) {
          p->setHighlightOn();
        } else {
          p->setHighlightOff();
        }
      }
    }
  }

  void setupPartPlates() {
    if (tovix2d::Node* colors = m_list->getChildByName(kColorGroup)) colors->setVisible(false);
    tovix2d::Node& group = directChild(*m_list, kPartGroup);
    group.setVisible(true);
    const int used = m_slot < 0 ? 0 : dispSlotCount(m_kind, m_slot);
    for (int i = 0; i < kPartPlateNum; ++i) {
      tovix2d::Node& place = directChild(group, kPlaces[i]);
      tovix2d::RefPtr<Plate> plate = Plate::create(Plate::eDispType_Parts, [this, i](tovix2d::Node&) { tapPartPlate(i); });
      place.addChild(plate.get());
      Tovix2dEx::adjustPosition(*plate);
      m_parts[static_cast<std::size_t>(i)] = plate;
      // Unused places get a plate as well, so getPartPlate has one for all eight indices, but the
      // place around it is hidden.
      if (i >= used) {
        place.setVisible(false);
        continue;
      }
      const int entry = CustomUtil::GetIconId(static_cast<unsigned char>(m_kind), static_cast<unsigned char>(m_slot),
                                              static_cast<unsigned char>(i));
      if (entry == CustomUtil::kNoParts) {
        plate->setNoneIcon();
      } else {
        plate->setPartsIcon(m_kind, entry, m_slot);
      }
    }
    highlight(m_parts.data(), kPartPlateNum, m_disp);
  }

  void setupColorPlates() {
    if (tovix2d::Node* parts = m_list->getChildByName(kPartGroup)) parts->setVisible(false);
    tovix2d::Node& group = directChild(*m_list, kColorGroup);
    group.setVisible(true);
    const CUSTOMMONSTER_PARAM& r = live();
    for (int i = 0; i < kColorPlateNum; ++i) {
      tovix2d::Node& place = directChild(group, kPlaces[i]);
      tovix2d::RefPtr<Plate> plate = Plate::create(Plate::eDispType_Color, [this, i](tovix2d::Node&) { tapColorPlate(i); });
      place.addChild(plate.get());
      Tovix2dEx::adjustPosition(*plate);
      m_colors[static_cast<std::size_t>(i)] = plate;
      // Plate 0 shows a colour that depends on the slot, so the whole body takes slot 0 as its
      // sample.
      plate->setColor(r, m_slot < 0 ? 0 : m_slot, i);
    }
    highlight(m_colors.data(), kColorPlateNum, m_color);
  }

  int m_mode;
  tovix2d::Node* m_list = nullptr;
  // Filled only in the colour modes; in part mode getColorPlate returns null.
  std::array<tovix2d::RefPtr<Plate>, kColorPlateNum> m_colors;
  std::array<tovix2d::RefPtr<Plate>, kPartPlateNum> m_parts;
  int m_kind = 0;
  int m_slot = -1;
  int m_disp = 0;
  int m_color = 0;
  CUSTOMMONSTER_PARAM m_copy{};
  // The colours at construction, taken again when part mode pushes the colour window.
  uint32_t m_colorCopy = 0;
};

}  // namespace

tovix2d::RefPtr<Customize> Customize::create(Main* main, int slot, int mode) {
  return Tovix2dEx::createNode<CustomizeImpl, Customize>(main, slot, mode);
}

}  // namespace Parts
}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
