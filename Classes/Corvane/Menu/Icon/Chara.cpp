/*
 * Plays a looping or single clip of a character's portrait, taking both the scene and the clip
 * name from one table row chosen by the character's value. create checks the value, the node loads
 * the scene, and play and stop then act on a node deep in that scene. Where that node or the
 * animation manager is missing, both do nothing.
 */
#include "Corvane/Menu/Icon/Chara.h"

#include <array>
#include <string>

#include "Base/Exception.h"
#include "GameData/SynGamePlayer.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"

namespace Corvane {
namespace Menu {
namespace Icon {
namespace {

struct CharaFiles {
  const char* scene;
  const char* clip;
};

// Indexed by the value of eChara, so the rows must keep the enumeration's order: Kmh2 is 10 and
// takes the last of the eleven rows.
constexpr std::array<CharaFiles, 11> kCharaFiles = {{
    {"2D/scene/icon_chara_anim/kz_icon_anim_vus.ccreator", "w_icon_save_vus"},
    {"2D/scene/icon_chara_anim/kz_icon_anim_eyo.ccreator", "w_icon_save_eyo"},
    {"2D/scene/icon_chara_anim/kz_icon_anim_bts.ccreator", "w_icon_save_bts"},
    {"2D/scene/icon_chara_anim/kz_icon_anim_ddg.ccreator", "w_icon_save_ddg"},
    {"2D/scene/icon_chara_anim/kz_icon_anim_drz.ccreator", "w_icon_save_drz"},
    {"2D/scene/icon_chara_anim/kz_icon_anim_dvp.ccreator", "w_icon_save_dvp"},
    {"2D/scene/icon_chara_anim/kz_icon_anim_khk.ccreator", "w_icon_save_khk"},
    {"2D/scene/icon_chara_anim/kz_icon_anim_kmh.ccreator", "w_icon_save_kmh"},
    {"2D/scene/icon_chara_anim/kz_icon_anim_mjs.ccreator", "w_icon_save_mjs"},
    {"2D/scene/icon_chara_anim/kz_icon_anim_wrb.ccreator", "w_icon_save_wrb"},
    {"2D/scene/icon_chara_anim/kz_icon_anim_kmh2.ccreator", "w_icon_save_kmh2"},
}};

class CharaImpl final : public Chara {
public:
  explicit CharaImpl(eChara chara) : m_files(kCharaFiles.at(static_cast<std::size_t>(chara))) {}
  // The class is final, so this virtual call surely reaches the stop() below, while m_files still
  // exists.
  ~CharaImpl() override { stop(); }

  InitializationParameter initializationParameter() override { return m_files.scene; }

  void play() override {
    tovix2d::Node* target = clipNode();
    if (target == nullptr || animationManager() == nullptr) return;
    // Stopping first makes a repeated play() start the clip anew.
    animationManager()->stopAnimationClip(target, m_files.clip);
    animationManager()->playAnimationClip(target, m_files.clip);
  }

  void stop() override {
    tovix2d::Node* target = clipNode();
    if (target == nullptr || animationManager() == nullptr) return;
    animationManager()->stopAnimationClip(target, m_files.clip);
  }

  tovix2d::Node* getNode() override { return this; }

private:
  // The clip runs on the first grandchild of the scene tree.
  tovix2d::Node* clipNode() {
    tovix2d::Node* tree = Tovix2dEx::findChild(*this, nodeTreeName());
    if (tree == nullptr || tree->getChildren().empty()) return nullptr;
    tovix2d::Node* first = tree->getChildren().front();
    if (first->getChildren().empty()) return nullptr;
    return first->getChildren().front();
  }

  CharaFiles m_files;
};

}  // namespace

// Relies on Vus being the lowest value, Kmh2 the highest, and no gaps between them.
bool IsValid(eChara chara) { return chara >= Vus && chara <= Kmh2; }

// Type 1 gives Vus; any other value gives Eyo.
eChara getCurrentPlayerIcon() { return SynGame_GetPlayerType() == 1 ? Vus : Eyo; }

tovix2d::RefPtr<Chara> Chara::create(eChara chara) {
  VOP_THROW_IF(!IsValid(chara));
  return Tovix2dEx::createNode<CharaImpl, Chara>(chara);
}

}  // namespace Icon
}  // namespace Menu
}  // namespace Corvane
