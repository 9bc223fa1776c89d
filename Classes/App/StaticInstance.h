#pragma once

#include <memory>

#include "tovix2d/base/RefPtr.h"

class BackupOperator;
class BackupSupporter;
class BattleMain;
class BlurManager;
class ColorToneManager;
class DofManager;
class FieldMain;
class GameFontDirect;
class LensFlareManager;
class MenuManager;
class OneSquareMonsterIcon;
class ShadowMapManager;
class sScript;
namespace Resource {
class Manager;
}
namespace tirro {
class LayoutManager;
}
namespace tovix2d {
class Scene;
}
namespace Corvane {
namespace Common {
class GameFade;
}
namespace Menu {
namespace SaveLoad {
class AutoSave;
}
}  // namespace Menu
namespace System {
class BackKey;
class FadeManager;
class SceneRenderTree;
}  // namespace System
}  // namespace Corvane

// The game-wide singletons, created in a fixed order at start-up and released at shutdown.
// Members are empty until created. Main thread only.
class StaticInstance {
public:
  static std::unique_ptr<Resource::Manager> mResourceMgr;
  static tovix2d::RefPtr<Corvane::System::SceneRenderTree> mSceneRenderTree;
  static std::unique_ptr<BattleMain> mBattleMain;
  static std::unique_ptr<ShadowMapManager> mShadowMapManager;
  static std::unique_ptr<DofManager> mDofManager;
  static std::unique_ptr<BlurManager> mBlurManager;
  static std::unique_ptr<FieldMain> mFieldMain;
  static std::unique_ptr<sScript> mScript;
  static std::unique_ptr<MenuManager> mMenuManager;
  static std::unique_ptr<BackupOperator> mBackupOperator;
  static std::unique_ptr<BackupSupporter> mBackupSupporter;
  static std::unique_ptr<Corvane::Menu::SaveLoad::AutoSave> s_auto_save;
  static std::unique_ptr<Corvane::System::FadeManager> m_fade_manager;
  static std::unique_ptr<Corvane::System::BackKey> m_back_key;
  static std::unique_ptr<GameFontDirect> mGameFontDirect;
  static std::unique_ptr<GameFontDirect> mMessageFontDirect;
  // Filled by the screens that need them; shutdown deletes what is left.
  static std::unique_ptr<LensFlareManager> mLensFlareManager;
  static std::unique_ptr<ColorToneManager> mColorToneManager;
  static std::unique_ptr<tirro::LayoutManager> mLayoutUpper;
  static std::unique_ptr<tirro::LayoutManager> mLayoutLower;
  static std::unique_ptr<tirro::LayoutManager> mLayoutHome;
  static std::unique_ptr<OneSquareMonsterIcon> mOneSquareMonsterIcon;

  // The render tree is hung under the scene, which runs for the whole process. Answers what
  // the last load of the encyclopedia's tables answered (false without its manager).
  static bool Init(tovix2d::Scene* scene);
  // The settings cache, the render tree and the fades stay until the library is unloaded.
  static void Exit();

  // None before the fade manager exists.
  static Corvane::Common::GameFade* GetGameFadeMain();
  static Corvane::Common::GameFade* GetGameFadeSub();
  static Corvane::Common::GameFade* GetGameFadeMain3D();
};
