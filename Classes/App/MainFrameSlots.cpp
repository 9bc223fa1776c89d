/*
 * Keeps the NGWord object and the resident texture pack in one owning slot each. A getter lends a
 * plain pointer, null while the slot is empty, which dangles once the setter has replaced the
 * object.
 */
#include "App/MainSlots.h"

#include "Corvane/Menu/Texture/ResidentTexturePack.h"
#include "Corvane/System/NGWord.h"

// The slots whose objects sit above the game data.
namespace {
std::unique_ptr<Corvane::NGWord> g_ngWord;
std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> g_texturePack;
}  // namespace

namespace Main {

Corvane::NGWord* NGWord() { return g_ngWord.get(); }

void SetNGWord(std::unique_ptr<Corvane::NGWord> filter) { g_ngWord = std::move(filter); }

Corvane::Menu::Texture::ResidentTexturePack* ResidentTexturePack() { return g_texturePack.get(); }

void SetResidentTexturePack(std::unique_ptr<Corvane::Menu::Texture::ResidentTexturePack> pack) {
  g_texturePack = std::move(pack);
}

}  // namespace Main
