/*
 * Lets the player pick a body type from a list and turns the pick into a starting record for the
 * stage. Selecting a row shows its description; deciding it builds the record, hands it to the
 * stage, switches the stage to the single view and pushes SelectPattern. When that window returns,
 * returnSetup puts the stage back to eMode_Bg and enables the list again.
 */
#include "Corvane/Common/Menu/CharacterMake/Create/FromType.h"

#include <memory>
#include <string>

#include "App/MainSlots.h"
#include "Corvane/Common/Menu/CharacterMake/Create/SelectPattern.h"
#include "Corvane/Common/Menu/CharacterMake/CustomImageTop.h"
#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"
#include "Corvane/Common/Menu/CharacterMake/Main.h"
#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"
#include "Corvane/Menu/Choice/Item/TwoTap.h"
#include "Corvane/Menu/List/Item/Panel.h"
#include "Corvane/Menu/Manager.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/PlayerRecords.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace Create {
namespace {

constexpr const char* kSceneFile = "2D/scene/chara_make/kz_win_make_02.ccreator";
constexpr int kIntroduction = 268;

using ::Corvane::Menu::Choice::Item::TwoTap;

class FromTypeImpl final : public FromType {
public:
  explicit FromTypeImpl(Main* main) : FromType(main) {}

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    setupList();
    Tovix2dEx::child<tovix2d::Label>(*this, s_medium_name).setString(makerMessage(269));
    // onSelectCallback uses this node unchecked, so it must be set before a row can be selected.
    m_description = &Tovix2dEx::child(*this, "node_win_description_btn");
    m_description->setVisible(false);
  }

  void setup() override {
    FromType::setup();
    requestIntroduction(kIntroduction);
  }

  int itemCount() override { return CustomUtil::kBodyTypeNum; }
  ::Corvane::Menu::List::Basic::Config listConfig() override {
    return twoTapListConfig(Tovix2dEx::child(*this, "node_list_view"));
  }
  void onChangeCallback(const ::Corvane::Menu::List::ItemCallbackInfo& info) override {
    auto* row = dynamic_cast<TwoTap*>(info.item.get());
    if (row == nullptr) return;
    row->setTitleLeft(makerMessage(CustomUtil::GetDispType(static_cast<int>(info.index))));
    row->setBtn(static_cast<TwoTap::eBTN>(0), true);
  }
  void onPreSetupCallback(const ::Corvane::Menu::List::ItemCallbackInfo& info) override { decideOnSecondTap(info); }
  void onSelectCallback(const ::Corvane::Menu::List::SelectCallbackInfo& info) override {
    if (info.isSelect) {
      // Titles use the display type itself as message number, and descriptions lie 6 above: type 2
      // has title 2 and description 8.
      Tovix2dEx::child<tovix2d::Label>(*m_description, "lab_description")
          .setString(makerMessage(6 + CustomUtil::GetDispType(static_cast<int>(info.index))));
    }
    m_description->setVisible(info.isSelect);
  }
  void onDecideCallback(const ::Corvane::Menu::List::DecideSingleCallbackInfo& info) override {
    // After the first decision enable(false) keeps a further tap from pushing a second window.
    if (!isEnable()) return;
    ::Corvane::Menu::Se::playDecide();
    const int d = static_cast<int>(info.index);
    CustomImageTop& stage = *m_main->getCustomImageTop();
    // Works on a copy; here the stage's own record changes only through setCustomData.
    CUSTOMMONSTER_PARAM record = *stage.getCustomData();
    // d is the row and GetDispType(d) the type stored as kind. Keep the two apart: GetPatternKind
    // and SelectPattern take the row.
    record.kind = static_cast<unsigned char>(CustomUtil::GetDispType(d));
    record.character = 0;
    for (int s = 0; s < CustomUtil::kSlotNum; ++s) {
      // Every slot starts with the same part, colour 0 and no_parts 0, so no slot keeps anything
      // from an earlier pick.
      record.parts_id[s] = static_cast<unsigned char>(CustomUtil::GetPatternKind(d, 0));
      record.parts_color[s] = 0;
      record.no_parts[s] = 0;
    }
    // Takes the record as filled above, so it must come before setCustomData hands it on.
    CustomUtil::SetFixParameter(&record);
    stage.setCustomData(&record);
    stage.setChangeMode(CustomImageTop::eMode_Single, true);
    stage.setChangeModeFlagOff();
    stage.forceSwitch();
    if (::Corvane::Menu::Manager* manager = m_main->getManager()) manager->push(SelectPattern::create(m_main, d));
    enable(false);
  }

  void returnSetup() override {
    if (CustomImageTop* stage = m_main->getCustomImageTop()) stage->setChangeMode(CustomImageTop::eMode_Bg, false);
    enableAll(true);
  }

  int32_t update() override {
    const int32_t result = FromType::update();
    if (result == Back || result == Close) enableAll(false);
    return result;
  }

private:
  tovix2d::Node* m_description = nullptr;
};

}  // namespace

tovix2d::RefPtr<FromType> FromType::create(Main* main) { return Tovix2dEx::createNode<FromTypeImpl, FromType>(main); }

}  // namespace Create
}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
