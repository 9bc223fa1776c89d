#pragma once

#include <cstdint>
#include <memory>

#include "Corvane/Menu/Manager.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldInit.h"
#include "Tarno/Field/FieldInput.h"
#include "Tarno/Field/FieldKey.h"
#include "Tarno/Field/FieldPlayer.h"

class MessageWindow;
namespace Vop::Mobile {
class RenderNodeMobile;
}

namespace Corvane {
namespace Field {
namespace Menu {
namespace Top {
class Main;
}
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane

// The field controller. The field is not built yet: a field frame takes the map as loaded at
// once (state 3) and asks to stay; the player, input and camera only keep what they are told.
class FieldMain {
public:
  static constexpr int32_t kStateRunning = 3;

  FieldMain();
  virtual ~FieldMain();
  FieldMain(const FieldMain&) = delete;
  FieldMain& operator=(const FieldMain&) = delete;

  void InitStaticData();
  void ExitStaticData();
  // One field frame: below 0 stay, else the code of the next scene.
  int Update();
  // Leaves the field at once.
  void ForceExit();
  void OpenTopMenu();
  void CloseTopMenu();
  // The field's top menu when one is open.
  Corvane::Field::Menu::Top::Main* getFieldTop() const { return nullptr; }

  void SetVisibleDemoUI(bool visible) { m_visibleDemoUI = visible; }
  bool isVisibleDemoUI() const { return m_visibleDemoUI; }
  FieldPlayer* GetPlayer() const { return mpPlayer.get(); }
  FieldInput* GetInput() const { return mpInput.get(); }
  // May be none.
  FieldCamera* GetCamera() const { return mpCamera.get(); }
  void Stop(int32_t kind);
  // The field's input task runs (the field is not built: it always does).
  bool IsInputTaskActive() const { return mInputTaskActive; }
  // A requested stop of the field is pending.
  bool IsStopWait() const { return mStopWait; }
  // The encounter transition into a battle runs.
  bool IsDuringEncountWait() const { return mEncountWait; }
  // Re-enters the field after a demo.
  void ChangeField();
  // Enters a demo; the demo scene clears the flag when it hands back to the field.
  void ChangeDemo() { mDemoFlag = 1; }
  void ChangeDemo_Title() { mDemoFlag = 1; }
  // The field's 3D root, or none while the field has no 3D view. Not owned: the scene render
  // tree holds it as its 3D layer.
  Vop::Mobile::RenderNodeMobile* GetGfxRoot() const { return mpGfxRoot; }
  void SetGfxRoot(Vop::Mobile::RenderNodeMobile* root) { mpGfxRoot = root; }

  // The field's talk window; none until the field makes one.
  MessageWindow* GetMessageWindow() const { return mpMessageWindow.get(); }
  // The field's new-style menu managers, normal and over the demo overlay; none until made.
  Corvane::Menu::Manager* getMenuManager() const { return mMenuManager.get(); }
  Corvane::Menu::Manager* getDemoUIMenuManager() const { return mDemoUIMenuManager.get(); }
  // Opens the shop of that kind (5: the farm member list); the shop ends itself with CloseShop.
  void ChangeShop(int32_t kind);
  void CloseShop() { mShopKind = -1; }
  bool IsShopMode() const { return mShopKind >= 0; }
  int32_t GetShopKind() const { return mShopKind; }

  int32_t mState = 0;
  uint8_t mDemoFlag = 0;
  std::unique_ptr<MessageWindow> mpMessageWindow;
  tovix2d::RefPtr<Corvane::Menu::Manager> mMenuManager;
  tovix2d::RefPtr<Corvane::Menu::Manager> mDemoUIMenuManager;
  int32_t mShopKind = -1;
  // Used at the next stage start.
  FieldInit::StageInit mNextStageInit;
  FieldInit::MapInit mNextMapInit;
  float mCurrentTime = 0.0f;
  float mCurrentWeather[2] = {0.0f, 0.0f};
  std::unique_ptr<FieldPlayer> mpPlayer;
  std::unique_ptr<FieldInput> mpInput;
  std::unique_ptr<FieldCamera> mpCamera;
  bool mInputTaskActive = true;
  bool mStopWait = false;
  bool mEncountWait = false;
  // The key world in use; none outside key worlds.
  std::unique_ptr<FieldKey> mpFieldKey;
  Vop::Mobile::RenderNodeMobile* mpGfxRoot = nullptr;

private:
  bool m_visibleDemoUI = false;
};
