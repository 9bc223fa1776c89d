/*
 * Shows the closing text of the character maker and, on decision, copies the finished record to
 * PlayerSetting. The button and the back key both lead to decide, which stores the record and the
 * result and then closes the window; textOf builds the text from message numbers and needs no
 * window.
 */
#include "Corvane/Common/Menu/CharacterMake/Confirmed.h"

#include <cstring>
#include <memory>
#include <string>

#include "Corvane/Common/Menu/CharacterMake/CustomUtil.h"
#include "Corvane/Common/Menu/CharacterMake/SequenceWindowBase.h"
#include "Corvane/Menu/Button/Utility.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/System/BackKeyCallback.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/PlayerRecords.h"
#include "OldMenu/PlayerSetting.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Common {
namespace Menu {
namespace CharacterMake {
namespace {

constexpr const char* kSceneFile = "2D/scene/chara_make/kz_win_make_05.ccreator";

class ConfirmedImpl final : public Confirmed {
public:
  // Only the address is kept, so the record must outlive the window: it is read for the text and
  // again in decide.
  ConfirmedImpl(Main::eCreateType createType, const CUSTOMMONSTER_PARAM& record) : m_createType(createType), m_record(&record) {
    m_menuId = 0;
    m_closeTargetId = 1;
    m_backTargetId = 0;
  }
  ~ConfirmedImpl() override { m_backKey.reset(); }

  InitializationParameter initializationParameter() override { return kSceneFile; }

  void initializeCallback() override {
    Tovix2dEx::child<tovix2d::Label>(*this, "lab_text").setString(textOf(m_createType, *m_record));
    ::Corvane::Menu::Button::Utility::createAndAddEventListener(Tovix2dEx::child(*this, "node_btn_decision"),
                                                                [this](tovix2d::Node&) { decide(); });
    m_backKey->set([this] { decide(); }, 4);
    m_backKey->enable();
  }

  void decide() override {
    // Ignores a second press once closing has begun, so the record is handed over once.
    if (getProc() == Close) return;
    ::Corvane::Menu::Se::playDecide();
    // Without a PlayerSetting nothing is stored, but the window still closes.
    if (PlayerSetting* setting = PlayerSetting::GetInstance()) {
      std::memcpy(setting->mCustomMonster.get(), m_record, sizeof(CUSTOMMONSTER_PARAM));
      setting->mResult = 1;
    }
    m_backKey->disable();
    setCloseProc();
  }

private:
  Main::eCreateType m_createType;
  const CUSTOMMONSTER_PARAM* m_record;
  std::unique_ptr<System::BackKeyCallback> m_backKey = System::BackKeyCallback::create();
};

}  // namespace

std::string Confirmed::textOf(Main::eCreateType createType, const CUSTOMMONSTER_PARAM& record) {
  // With character 3, a type other than eCreateType_First, the orb in use and
  // GetMakeCustomMonsterNum at 1, the text is message 313 followed by 290.
  std::string out = makerMessage(310 + record.character);
  if (createType != Main::eCreateType_First) {
    if (CustomUtil::GetUseOrb()) {
      out += makerMessage(CustomUtil::GetMakeCustomMonsterNum() == 0 ? 289 : 290);
    } else {
      out += makerMessage(288);
    }
  }
  return out;
}

tovix2d::RefPtr<Confirmed> Confirmed::create(Main::eCreateType createType, const CUSTOMMONSTER_PARAM& record) {
  return Tovix2dEx::createNode<ConfirmedImpl, Confirmed>(createType, record);
}

}  // namespace CharacterMake
}  // namespace Menu
}  // namespace Common
}  // namespace Corvane
