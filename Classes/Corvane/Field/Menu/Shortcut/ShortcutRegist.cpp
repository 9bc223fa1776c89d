/*
 * Lets the player pick one field menu command and stores it as the shortcut. setup fills the
 * window and connects the icons; a pick goes through onSelected, which saves the command and opens
 * a notice, and closing that notice leads back through setBackProc. One window accepts one pick:
 * m_chosen is set once and never cleared.
 */
#include "Corvane/Field/Menu/Shortcut/ShortcutRegist.h"

#include <array>

#include "Base/Exception.h"
#include "Corvane/Menu/Icon/FieldMenuIcon.h"
#include "Corvane/Menu/Se.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/PlayerRecords.h"
#include "GameData/SynGamePlayer.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Shortcut {

namespace {

using Corvane::Menu::Icon::FieldMenuIcon;
using Corvane::Menu::Window::NoticeWindow;

constexpr const char* kSource = "Field/Menu/Shortcut/ShortcutRegist";
constexpr unsigned char kMessageFile = 68;
// The name of each command in the confirmation, by command id.
constexpr std::array<unsigned short, 12> kEntryNames = {2, 3, 4, 5, 6, 7, 10, 12, 8, 9, 11, 13};

class ShortcutRegistImpl final : public ShortcutRegist {
public:
  // Sets the window settings inherited from the base class. fromDisplay is used later, for the
  // close button alone.
  explicit ShortcutRegistImpl(bool fromDisplay) : m_fromDisplay(fromDisplay) {
    m_menuId = 0;
    m_closeTargetId = 1;
    m_openEffect = 2;
    m_closeEffect = 2;
    m_keepLowerVisible = true;
    m_isPreset = false;
    m_forceBackButton = true;
    m_ownTouchBlock = true;
  }

  InitializationParameter initializationParameter() override {
    return "2D/scene/field_menu/kz_menu_shortcut.ccreator";
  }

  void setup() override {
    setupCloseButton(true, m_fromDisplay);
    auto& help = Tovix2dEx::child<tovix2d::Label>(*this, "lab_help");
    help.setString(Ui::Utils::message(4, kMessageFile, 0));
    tovix2d::Node& holder = Tovix2dEx::child(*this, "prefab_field_menu_btn_set");
    creator::AnimationManager& animation =
        ::refOfThrow(animationManager(), "animationManager()", kSource, __LINE__, "setup");
    m_icons = FieldMenuIcon::create(InitializationParameter(holder, animation), true).get();
    m_icons->setCallback([this](FieldMenuIcon::eFieldMenuId id) { onSelected(id); });
  }

  // After a pick the icons stay locked even when the window is enabled again, for example around
  // the notice. The null test covers calls made before setup has created the icons.
  void enable(bool on) override {
    WindowBase::enable(on);
    if (m_icons != nullptr && !m_chosen) m_icons->setEnableTouch(on);
  }

private:
  void onSelected(FieldMenuIcon::eFieldMenuId id) {
    if (m_chosen) return;
    // Set before anything else, so a second selection arriving during the steps below is dropped.
    m_chosen = true;
    m_icons->setEnableTouch(false);
    Corvane::Menu::Se::playDecide();
    // The choice is stored at once, not when the notice closes.
    SynGame_GetPlayerInfo()->shortcutTag = static_cast<int16_t>(id);
    const auto k = static_cast<std::size_t>(id);
    // An id beyond the table is still stored, but leaves the name buffer as it was.
    if (k < kEntryNames.size()) {
      const unsigned char* name = GetMessageStartPoint(4, kMessageFile, kEntryNames[k]);
      // The name has to be in the macro buffer before the message texts are fetched below, because
      // the confirmation names the command.
      if (name != nullptr) SetMcrMesBuf(name, static_cast<int>(MsgLen(name)), 0);
    }
    m_box = NoticeWindow::createAndAddToFront2DLayer(NoticeWindow::WithIndex, {NoticeWindow::Decision}, false, true);
    m_box->setIndexText(Ui::Utils::message(4, kMessageFile, 14));
    m_box->setText(Ui::Utils::message(4, kMessageFile, 1));
    // Closing the notice is what leaves this window; the pick alone does not.
    m_box->setCallbackClose([this] { setBackProc(); });
  }

  bool m_fromDisplay;
  bool m_chosen = false;
  // A plain pointer that holds no reference, unlike m_box; it is null until setup runs.
  FieldMenuIcon* m_icons = nullptr;
  tovix2d::RefPtr<NoticeWindow> m_box;
};

}  // namespace

tovix2d::RefPtr<ShortcutRegist> ShortcutRegist::create(bool fromDisplay) {
  return tovix2d::RefPtr<ShortcutRegist>(&Tovix2dEx::createNodeRef<ShortcutRegistImpl>(fromDisplay));
}

}  // namespace Shortcut
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
