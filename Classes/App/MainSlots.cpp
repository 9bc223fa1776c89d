/*
 * Owns the sound player, scene manager, debug font and log pool, and lends them out as plain
 * pointers that are null while a slot is empty. During static initialisation it also fills the
 * sound entries of the graphics and battle hook tables, so those areas can play sounds without
 * holding the player. The hooks look at the slot on each call, so they may run before a player is
 * stored and follow a replacement by themselves.
 */
#include "App/MainSlots.h"

#include "App/DebugFont.h"
#include "Base/PoolFileLog.h"
#include "Battle/BattleHooks.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Graphics/GraphicsHooks.h"
#include "Scene/SceneManager.h"

// The slots whose objects sit below the game data; MainFrameSlots.cpp holds the others.
namespace {
// At exit the slots are destroyed in reverse order, the log pool first and the sound player last,
// so the sound slot is still valid while the scene manager goes.
std::unique_ptr<::SoundPlayer> g_soundPlayer;
std::unique_ptr<Vop::SceneManager> g_sceneManager;
std::unique_ptr<::DebugFont> g_debugFont;
std::unique_ptr<::PoolFileLog> g_logPool;

// Filled as the slot comes to be, so that whatever holds the sound player has the 3D views and
// the battle reach it.
[[maybe_unused]] const bool g_soundHooksFilled = [] {
  // Captures nothing and tests the slot itself: without a player the call simply does nothing.
  g_graphicsHooks.sePlay = [](unsigned int id) {
    if (g_soundPlayer) g_soundPlayer->sePlay(id);
  };
  g_graphicsHooks.seStop = [](unsigned int id, int frames) {
    if (g_soundPlayer) g_soundPlayer->seStopId(id, frames);
  };
  // Handles pass between the battle and the player as plain numbers, so both sides must agree on
  // the empty handle and the handle count; a mismatch stops the build.
  static_assert(BattleHooks::kNoHandle == SoundPlayer::kNoHandle && BattleHooks::kHandleCount == SoundPlayer::kHandleCount);
  BattleHooks& battle = g_battleHooks;
  battle.setMeResume = [](bool on) {
    if (g_soundPlayer) g_soundPlayer->setValidMeResume(on);
  };
  // Without a player the play hooks answer -1, while playSameHandle answers kNoHandle.
  battle.bgmSubPlay = [](uint32_t id) { return g_soundPlayer ? g_soundPlayer->bgmSubPlay(id) : -1; };
  battle.bgmSubStop = [](int fade) {
    if (g_soundPlayer) g_soundPlayer->bgmSubStop(fade);
  };
  battle.sePlay = [](uint32_t id) { return g_soundPlayer ? g_soundPlayer->sePlay(id) : -1; };
  battle.playSameHandle = [](uint32_t id) {
    return g_soundPlayer ? g_soundPlayer->getPlaySameHandle(id) : BattleHooks::kNoHandle;
  };
  battle.seStopId = [](uint32_t id, int fade) {
    if (g_soundPlayer) g_soundPlayer->seStopId(id, fade);
  };
  battle.seStopHandle = [](int handle, int fade) {
    if (g_soundPlayer) g_soundPlayer->seStopHandle(handle, fade);
  };
  battle.seStopAll = [](int fade) {
    if (g_soundPlayer) g_soundPlayer->seStop(fade);
  };
  battle.mePlay = [](uint32_t id) { return g_soundPlayer ? g_soundPlayer->mePlay(id) : -1; };
  battle.meStop = [](int fade) {
    if (g_soundPlayer) g_soundPlayer->meStop(fade);
  };
  battle.mePlaying = [] { return g_soundPlayer && g_soundPlayer->checkPlayMe(); };
  battle.handlePlaying = [](unsigned handle) { return g_soundPlayer && g_soundPlayer->isPlay(handle); };
  return true;
}();
}  // namespace

namespace Main {

::SoundPlayer* SoundPlayer() { return g_soundPlayer.get(); }

void SetSoundPlayer(std::unique_ptr<::SoundPlayer> player) { g_soundPlayer = std::move(player); }

Vop::SceneManager* SceneManager() { return g_sceneManager.get(); }

void SetSceneManager(std::unique_ptr<Vop::SceneManager> manager) {
  // The outgoing manager's scenes may still look for the manager while they are deleted.
  std::unique_ptr<Vop::SceneManager> old = std::move(g_sceneManager);
  // The new manager is in place before the old one is deleted, so a scene asking for
  // SceneManager() from its destructor gets the new one, or null if null was stored.
  g_sceneManager = std::move(manager);
  old.reset();
}

::DebugFont* DebugFont() { return g_debugFont.get(); }

void SetDebugFont(std::unique_ptr<::DebugFont> font) { g_debugFont = std::move(font); }

::PoolFileLog* LogPool() { return g_logPool.get(); }

void SetLogPool(std::unique_ptr<::PoolFileLog> pool) { g_logPool = std::move(pool); }

void* RenderTree() { return nullptr; }

void ExitMainLoop() {}

void JumpToEShop(int /*id*/) {}

}  // namespace Main
