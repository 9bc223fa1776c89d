/*
 * Performs a save while the menu is being built, then keeps a small icon and its text on screen
 * until a timer runs out. create() makes the node and hands it to build(), which decides whether
 * to write, writes at once, and picks icon, text and result kind from the outcome. update()
 * measures the game's common timer against the start time taken in build() and begins the close.
 */
#include "Corvane/Menu/SaveLoad/AutoSaveMenu.h"

#include <cstdio>
#include <string>

#include "App/StaticInstance.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/BackupOperator.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "GameData/SynGamePlayer.h"
#include "GameData/SynGameTimer.h"
#include "Tarno/Field/FieldMain.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace SaveLoad {

namespace {

// The position carries the meaning in m_icons: 0 is shown when nothing was written, 1 on a failed
// write, 2 for a save.
constexpr const char* kIconNames[3] = {"spr_icon", "spr_icon_failure", "node_icon_save_vub"};
constexpr const char* kClip = "w_icon_save_vub";
constexpr int kAnimationFrames = 7;

// AutoSaveMenu has a protected constructor; this empty subclass is the concrete type that
// createNode can construct.
class AutoSaveMenuNode final : public AutoSaveMenu {};

void setText(tovix2d::Label* label, unsigned short number) {
  if (label != nullptr) label->setString(Ui::Utils::message(4, 69, number));
}

void show(tovix2d::Node* node, bool visible) {
  if (node != nullptr) node->setVisible(visible);
}

}  // namespace

tovix2d::RefPtr<AutoSaveMenu> AutoSaveMenu::create(float displaySeconds, bool noWrite, bool force, bool exportField) {
  tovix2d::RefPtr<AutoSaveMenu> menu = Tovix2dEx::createNode<AutoSaveMenuNode, AutoSaveMenu>();
  menu->build(displaySeconds, noWrite, force, exportField);
  return menu;
}

void AutoSaveMenu::build(float displaySeconds, bool noWrite, bool force, bool exportField) {
  for (int i = 0; i < 3; ++i) m_icons[i] = findChild<tovix2d::Node>(kIconNames[i]);
  m_label = findChild<tovix2d::Label>("lab_save");
  m_shownIcon = 2;

  // force overrides the other conditions. Without it, noWrite, an empty monster list or a set
  // event flag 617 each prevent the write; m_saveResult is then 0 as after a good save, so the two
  // cases differ in m_resultKind.
  const bool write = force || (!noWrite && SynGame_GetMonsterNum() > 0 && SynGame_GetEvtBitFlg(617) == 0);
  if (write) {
    setText(m_label, 5);
    m_resultKind = Saved;
  } else {
    setText(m_label, 6);
    m_resultKind = NotSaved;
    m_saveResult = 0;
  }
  show(m_icons[0], !write);
  show(m_icons[2], write);
  show(m_icons[1], false);

  tovix2d::Node* animated = m_icons[2];
  creator::AnimationManager* animation = animationManager();
  if (write) {
    // The export has to come before the backup, or the written file would miss the field's present
    // state.
    if (exportField && StaticInstance::mFieldMain) {
      StaticInstance::mFieldMain->Export(SynGame_GetFldInfo(), false);
    }
    // No save operator is a failed write, not a silent success.
    m_saveResult = StaticInstance::mBackupOperator ? StaticInstance::mBackupOperator->BackupSaveData() : -1;
    if (m_saveResult != 0) {
      show(m_icons[0], false);
      show(m_icons[2], false);
      show(m_icons[1], true);
      setText(m_label, 7);
      m_resultKind = SaveFailed;
    }
    if (animation != nullptr && animated != nullptr) {
      animation->playAnimationClip(animated, kClip, creator::AnimationClip::WrapMode::Loop);
    }
  } else if (animation != nullptr && animated != nullptr) {
    animation->stopAnimationClip(animated, kClip);
  }

  if (displaySeconds > 0.0f) {
    m_displayTime = displaySeconds;
  } else {
    // Without a positive time from the caller, a good save shows for 1.5 seconds and the other two
    // outcomes for 3.
    m_displayTime = m_resultKind == Saved ? 1.5f : 3.0f;
  }
  m_startTime = SynGame_GetCommonTimer(0);
  setProc(0);
}

void AutoSaveMenu::setup() {
  // Needs m_icons[2], which build() fills; with a null icon or a non-zero player type the sprites
  // stay as the scene has them.
  if (SynGame_GetPlayerType() != 0 || m_icons[2] == nullptr) return;
  for (int i = 1; i <= kAnimationFrames; ++i) {
    char sprite[32];
    char frame[40];
    std::snprintf(sprite, sizeof sprite, "save_animation_vus_%03d", i);
    std::snprintf(frame, sizeof frame, "save_animation_eyo2_%03d.png", i);
    if (auto* s = Tovix2dEx::findChild<tovix2d::Sprite>(*m_icons[2], sprite)) Ui::Utils::changeSprite(*s, frame);
  }
}

int32_t AutoSaveMenu::update() {
  const int32_t result = Base::update();
  if (getProc() == 0) {
    // Unsigned subtraction keeps the difference right even when the timer wraps past its maximum.
    const uint32_t elapsed = SynGame_GetCommonTimer(0) - m_startTime;
    // Seconds become ticks at 30 each: 1.5 seconds closes at 45 ticks, 3 seconds at 90.
    if (m_displayTime * 30.0f <= static_cast<float>(elapsed)) setCloseProc();
  }
  return result;
}

}  // namespace SaveLoad
}  // namespace Menu
}  // namespace Corvane
