/*
 * Draws one monster's icon, frame and size mark from a kind and an optional record. setKind stores
 * both, rebuilds the icon, picks the frame and then calls showSizeIcons, which setVisibleSizeIcon
 * also runs to redraw from the stored values. The record is kept as a bare pointer and read again
 * on each such redraw, so it must stay valid until the next setKind.
 */
#include "Corvane/Menu/MonsterPlateFixedSize.h"

#include <array>
#include <cstdint>

#include "Corvane/Menu/Texture/TexturePath.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterInfo.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Sprite.h"

namespace Corvane {
namespace Menu {
namespace {

// The position in this array is the size class that the size lookups return, so the order matters:
// class 2 shows spr_icon_size_g02.
constexpr std::array<const char*, 4> kSizeIcons = {"spr_icon_size_s02", "spr_icon_size_m02", "spr_icon_size_g02",
                                                   "spr_icon_size_t02"};
constexpr std::array<const char*, 2> kFrames = {"icon_monster_frame.png", "icon_monster_frame_03.png"};
constexpr int kKindLast = 2047;

class MonsterPlateFixedSizeImpl final : public MonsterPlateFixedSize {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/common/kz_window_monster_plate02.ccreator";
  }

  void initializeCallback() override { setKind(1, nullptr, false, false); }

  void setKind(int kind, const MONSTER_INFO* record, bool question, bool isEnemy) override {
    m_kind = kind;
    m_record = record;
    tovix2d::Node& holder = Tovix2dEx::child(nodeTree(), "node_monster02");
    // Clearing first keeps a single icon in the holder however often setKind runs, and leaves the
    // holder empty when the kind is 0 or below.
    holder.removeAllChildren();
    if (kind > 0) {
      const uint16_t icon = record != nullptr ? static_cast<uint16_t>(record->icon) : 0;
      tovix2d::RefPtr<tovix2d::Sprite> sprite =
          Ui::Utils::createSprite(CommonMonsterPlate::monsterIconFileName(kind, icon, question, isEnemy));
      tovix2d::Sprite& s = ::refOfThrow(sprite.get(),
                                        "Corvane::Ui::Utils::createSprite(Texture::CommonMonsterPlate::monsterIconFileName("
                                        "m_kind, monsterIcon(), question, is_enemy))",
                                        "Classes/Corvane/Menu/MonsterPlateFixedSize", 66, "setKind");
      s.setName("addtion_icon_sprite_node");
      holder.addChild(&s);
      Tovix2dEx::adjustPosition(s);
    }
    // A step beyond the two frames (damaged save) shows the first.
    const uint8_t step = record != nullptr && record->step < kFrames.size() ? record->step : 0;
    auto& frame = Tovix2dEx::child<tovix2d::Sprite>(nodeTree(), "spr_icon_monster_flame02");
    Ui::Utils::changeSprite(frame, isEnemy ? "icon_monster_frame_red.png" : kFrames[step]);
    if (isEnemy) {
      Ui::Utils::changeSprite(Tovix2dEx::child<tovix2d::Sprite>(nodeTree(), "spr_icon_monster_bg02"),
                              "icon_monster_bg_02.png");
    }
    showSizeIcons();
  }

  void setVisibleSizeIcon(bool show) override {
    m_size_icon = show;
    showSizeIcons();
  }

  void setVisibleFrame(bool show) override { Tovix2dEx::child(nodeTree(), "spr_icon_monster_flame02").setVisible(show); }

private:
  void showSizeIcons() {
    // Stays -1 for a kind outside 1 to 2047, which matches no icon below and so hides all four.
    // With a record the size also depends on its optional_feat, without one on the kind alone.
    int size = -1;
    if (m_kind >= 1 && m_kind <= kKindLast) {
      size = static_cast<uint8_t>(m_record != nullptr ? SynGame_GetMonsterDataSize(m_kind, &m_record->optional_feat)
                                                      : EnmyKind_GetDataSize(m_kind));
    }
    // Sets all four icons each time, so the one shown before goes off: size 1 leaves just
    // spr_icon_size_m02 visible, and a false m_size_icon leaves none.
    for (int s = 0; s < 4; ++s) Tovix2dEx::child(nodeTree(), kSizeIcons[s]).setVisible(m_size_icon && s == size);
  }

  int32_t m_kind = 1;
  bool m_size_icon = true;
  const MONSTER_INFO* m_record = nullptr;
};

}  // namespace

tovix2d::RefPtr<MonsterPlateFixedSize> MonsterPlateFixedSize::create() {
  return Tovix2dEx::createNode<MonsterPlateFixedSizeImpl, MonsterPlateFixedSize>();
}

}  // namespace Menu
}  // namespace Corvane
