/*
 * Offers seven whole-body patterns and shows a tapped one on the stage at once. The plates are
 * built into the scene's places, and a tap rewrites the slots in a copy of the stage's record and
 * hands the copy back. The decision saves the record and pushes the parts list; coming back from
 * there restores the save. Both windows work on the same stage record, so the save has to come
 * before the push.
 */
#include "Corvane/Common/Menu/CharacterMake/Create/SelectPattern.h"

#include <array>

#include "Corvane/Common/Menu/CharacterMake/Create/Parts/Plate.h"
#include "Corvane/Common/Menu/CharacterMake/Create/Parts/SelectDetails.h"
#include "Corvane/Common/Menu/CharacterMake/CustomImageTop.h"
#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"
#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/PlayerRecords.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace Create {

// The first digit of a name is the index % 4 and the second is the index / 4, so index 5 is
// node_monster_plate11. tapPattern receives the same index, so the order must hold.
const char* const SelectPattern::kPlaces[kPatternNum] = {
    "node_monster_plate00", "node_monster_plate10", "node_monster_plate20", "node_monster_plate30",
    "node_monster_plate01", "node_monster_plate11", "node_monster_plate21"};

namespace {

constexpr const char* kSceneFile = "2D/scene/chara_make/kz_win_make_03.ccreator";

class SelectPatternImpl final : public SelectPattern {
public:
  SelectPatternImpl(Main* main, int displayIndex) : SelectPattern(main), m_displayIndex(displayIndex) {}

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    ::Corvane::Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(*this, "node_btn_decision"),
                                                                [this](tovix2d::Node&) { tapDecide(); });
    tovix2d::Node& group = Tovix2dEx::child(*this, "node_monster_plate");
    for (int p = 0; p < kPatternNum; ++p) {
      tovix2d::Node& place = Tovix2dEx::child(group, kPlaces[p]);
      tovix2d::RefPtr<Parts::Plate> plate =
          Parts::Plate::create(Parts::Plate::eDispType_Pattern, [this, p](tovix2d::Node&) { tapPattern(p); });
      // Under the place's number.
      place.addChild(plate.get(), -1);
      Tovix2dEx::adjustPosition(*plate);
      plate->setPatternIcon(m_displayIndex, p, 0);
      m_plates[static_cast<std::size_t>(p)] = plate;
    }
    if (m_select == -1) m_select = 0;
    highlight(m_select);
    Tovix2dEx::child<tovix2d::Label>(*this, s_medium_name).setString(Ui::Utils::message(23, 0, 271));
  }

  void returnSetup() override {
    CustomImageTop& stage = *m_main->getCustomImageTop();
    stage.setCustomData(stage.getSaveCustomData());
    enable(true);
  }

  int getDisplayIndex() const override { return m_displayIndex; }
  int32_t getSelectPattern() const override { return m_select; }

  void tapPattern(int pattern) override {
    if (!isEnable() || pattern < 0 || pattern >= kPatternNum) return;
    ::Corvane::Menu::Se::playSelect();
    highlight(pattern);
    m_select = pattern;
    CustomImageTop& stage = *m_main->getCustomImageTop();
    // Works on a copy, so the stage receives one finished record after SetFixParameter has run.
    // GetPatternKind turns the plate index into the variant for this body type; the index itself
    // is not stored.
    CUSTOMMONSTER_PARAM record = *stage.getCustomData();
    const int variant = CustomUtil::GetPatternKind(CustomUtil::GetSelectType(record.kind), pattern);
    for (int s = 0; s < CustomUtil::kSlotNum; ++s) {
      record.parts_id[s] = static_cast<unsigned char>(variant);
      record.parts_color[s] = 0;
      record.no_parts[s] = 0;
    }
    CustomUtil::SetFixParameter(&record);
    stage.setCustomData(&record);
  }

  void tapDecide() override {
    if (!isEnable()) return;
    ::Corvane::Menu::Se::playDecide();
    if (m_select == -1) m_select = 0;
    CustomImageTop& stage = *m_main->getCustomImageTop();
    // The switch comes before the save and both before the push: the parts list reads the stage's
    // record as it opens, and returnSetup goes back to this save.
    stage.forceSwitch();
    stage.setSaveCustomData();
    if (::Corvane::Menu::Manager* manager = m_main->getManager()) manager->push(Parts::SelectDetails::create(m_main));
    enable(false);
  }

private:
  // Switches every other plate off, so the caller need not know which one was lit before. Empty
  // places in the array are skipped.
  void highlight(int pattern) {
    for (int p = 0; p < kPatternNum; ++p) {
      if (Parts::Plate* plate = m_plates[static_cast<std::size_t>(p)].get()) {
        if (p == pattern) {
          plate->setHighlightOn();
        } else {
          plate->setHighlightOff();
        }
      }
    }
  }

  int m_displayIndex;
  int32_t m_select = -1;
  std::array<tovix2d::RefPtr<Parts::Plate>, kPatternNum> m_plates;
};

}  // namespace

tovix2d::RefPtr<SelectPattern> SelectPattern::create(Main* main, int displayIndex) {
  return Tovix2dEx::createNode<SelectPatternImpl, SelectPattern>(main, displayIndex);
}

}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
