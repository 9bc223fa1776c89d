#pragma once

#include <memory>

class DebugFont;
class PoolFileLog;
class SoundPlayer;
namespace Vop {
class SceneManager;
}
namespace Corvane {
class NGWord;
namespace Menu {
namespace Texture {
class ResidentTexturePack;
}
}  // namespace Menu
}  // namespace Corvane

// The global service slots of Main. Each slot owns its object; storing a new one deletes the
// one held before. Main thread only.
namespace Main {

::SoundPlayer* SoundPlayer();
void SetSoundPlayer(std::unique_ptr<::SoundPlayer> player);

Vop::SceneManager* SceneManager();
void SetSceneManager(std::unique_ptr<Vop::SceneManager> manager);

// Nothing in the game fills it.
::DebugFont* DebugFont();
void SetDebugFont(std::unique_ptr<::DebugFont> font);

::PoolFileLog* LogPool();
void SetLogPool(std::unique_ptr<::PoolFileLog> pool);

Corvane::NGWord* NGWord();
void SetNGWord(std::unique_ptr<Corvane::NGWord> filter);

Corvane::Menu::Texture::ResidentTexturePack* ResidentTexturePack();
void SetResidentTexturePack(std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> pack);

// The framework's render tree of the older screens: there is none.
void* RenderTree();
void ExitMainLoop();
void JumpToEShop(int id);

}  // namespace Main
