/*
 * Lists the outfits the player owns, shows the selected one on a 3D figure and puts the decided
 * one on the player. ListButton takes its rows from event flags on construction. Selecting a row
 * marks the outfit as seen and calls the preview callback, which ChangeMainImpl connects to the
 * figure; the player's clothes are written on the decision. Taps on the figure step through its
 * animations separately from the list.
 */
#include "Corvane/Field/Menu/Skill/Player/Clothes/ChangeMain.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Base/Exception.h"
#include "Corvane/Menu/Header.h"
#include "Corvane/Menu/TwoColumnList/Item/Basic.h"
#include "Corvane/Menu/Win2ListDescriptionBtn.h"
#include "Corvane/Menu/Window/NoticeWindow.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/ProfileUtility.h"
#include "GameData/RecordAccess.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGamePlayer.h"
#include "Script/MsgData.h"
#include "Script/MsgMacro.h"
#include "Script/MsgText.h"
#include "Tovix2dEx/Utility.h"
#include "tovix2d/2d/Scene.h"

namespace Corvane {
namespace Field {
namespace Menu {
namespace Skill {
namespace Player {
namespace Clothes {

namespace {

constexpr const char* kSource = "Field/Menu/Skill/Player/Clothes/ChangeMain";
constexpr int kChangedFlag = 1804;
// Animations are numbered from 1, so this is also the last valid number.
constexpr int kAnimationKinds = 5;
constexpr unsigned kSpecialName = 20;

// owned and seen are numbers of event flags, not the states themselves; flag() reads the state.
struct ClothesRow {
  uint32_t id;
  uint32_t name;
  uint32_t owned;
  uint32_t seen;
};

// The table order is the list order, which puts 13 between 1 and 2. Flag numbers can't be computed
// from the id: outfit 5 has 205, but outfit 6 has 211. Within a row, seen is owned plus 40.
constexpr std::array<ClothesRow, 21> kClothes = {{
    {0, 0, 200, 240},   {1, 1, 201, 241},   {13, 13, 213, 253}, {2, 2, 202, 242},   {14, 14, 214, 254},
    {3, 3, 203, 243},   {15, 15, 215, 255}, {4, 4, 204, 244},   {16, 16, 216, 256}, {5, 5, 205, 245},
    {17, 17, 217, 257}, {6, 6, 211, 251},   {7, 7, 209, 249},   {8, 8, 208, 248},   {9, 9, 210, 250},
    {10, 10, 207, 247}, {18, 18, 218, 258}, {11, 11, 212, 252}, {19, 19, 219, 259}, {12, 12, 206, 246},
    {20, 20, 220, 260},
}};

bool flag(uint32_t bit) { return SynGame_GetEvtBitFlg(static_cast<int>(bit)) != 0; }

// The outfit's name for the description and the confirmation; outfit 20 uses its item's name.
void nameIntoMacro(const ClothesRow& row) {
  // The name goes into macro slot 0. When the text isn't found, the slot keeps its former content.
  const unsigned char* text = row.name == kSpecialName ? GetMessageStartPoint(3, 0, 1044)
                                                       : GetMessageStartPoint(4, 63, static_cast<unsigned short>(row.name));
  if (text != nullptr) SetMcrMesBuf(text, static_cast<int>(MsgLen(text)), 0);
}

class ListButton final : public Corvane::Menu::Win2ListDescriptionBtn {
public:
  explicit ListButton(InitializationParameter param) : m_param(std::move(param)) {
    // Outfit 0 is always owned and never new.
    SynGame_SetEvtBitFlg(200, 1);
    SynGame_SetEvtBitFlg(240, 1);
    // Runs after flag 200 is set, so the list has at least outfit 0. m_rows holds table indices,
    // not outfit ids: with the flags 200, 201 and 202 set it becomes 0, 1, 3.
    for (std::size_t r = 0; r < kClothes.size(); ++r) {
      if (flag(kClothes[r].owned)) m_rows.push_back(static_cast<int32_t>(r));
    }
  }

  InitializationParameter initializationParameter() override { return m_param; }

  void initializeCallback() override {
    Win2ListDescriptionBtn::initializeCallback();
    setDescriptionButtonName(Corvane::Menu::DescriptAndButton::Decision);
  }

  void callbackOnSelect(unsigned position) override {
    if (position >= m_rows.size()) return;
    // The position leads to a table index and that to the row. With m_rows as 0, 1, 3, position 2
    // gives kClothes[3], which is outfit 2.
    const ClothesRow& row = kClothes[static_cast<std::size_t>(m_rows[position])];
    // Copies the owned state into the seen flag. The two are then equal, which ends the condition
    // for the new icon in callbackListSetUp().
    SynGame_SetEvtBitFlg(static_cast<int>(row.seen), flag(row.owned) ? 1 : 0);
    // The macro is filled before text 98 is fetched, so that the description can name this outfit.
    nameIntoMacro(row);
    setButtonActive(true);
    setDescription(Ui::Utils::message(4, 27, 98));
    if (m_preview) m_preview(static_cast<unsigned char>(row.id & 0xFF));
  }

  void callbackOnDecide(unsigned position) override {
    if (position >= m_rows.size()) return;
    const ClothesRow& row = kClothes[static_cast<std::size_t>(m_rows[position])];
    SynGame_SetPlayerClothes(static_cast<int>(row.id));
    // Set on every decision, even if the outfit was already worn.
    SynGame_SetEvtBitFlg(kChangedFlag, 1);
    nameIntoMacro(row);
    tovix2d::RefPtr<Corvane::Menu::Window::NoticeWindow> box =
        Corvane::Menu::Window::NoticeWindow::createAndAddToFront2DLayer(
            Corvane::Menu::Window::NoticeWindow::Standard, {Corvane::Menu::Window::NoticeWindow::Decision}, true, true);
    box->setText(Ui::Utils::message(4, 27, 97));
  }

  void callbackListSetUp(const Corvane::Menu::List::ItemCallbackInfo& info) override {
    auto* item = dynamic_cast<Corvane::Menu::TwoColumnList::Item::Basic*>(info.item.get());
    // An item of another type, or an index beyond the owned outfits, is left as it is.
    if (item == nullptr || info.index >= m_rows.size()) return;
    const ClothesRow& row = kClothes[static_cast<std::size_t>(m_rows[info.index])];
    std::string name = Ui::Utils::message(4, 63, static_cast<unsigned short>(row.name));
    item->setTextCenter(name);
    // The rows are owned outfits, so differing flags mean owned but not yet seen.
    if (flag(row.seen) != flag(row.owned)) item->setVisibleNewIcon(true);
  }

  unsigned listNum() const override { return static_cast<unsigned>(m_rows.size()); }
  bool isListScroll() const override { return true; }
  int miniPlateList() const override { return 8; }

  void setPreviewCallback(std::function<void(unsigned char)> fn) { m_preview = std::move(fn); }

private:
  InitializationParameter m_param;
  std::vector<int32_t> m_rows;
  std::function<void(unsigned char)> m_preview;
};

class ViewPlayerImpl final : public ViewPlayer {
public:
  // Keeps a reference to the area, which must therefore outlive this node; ChangeMainImpl also
  // makes the node a child of it.
  explicit ViewPlayerImpl(tovix2d::Node& area) : m_area(area) {}

  bool init() override {
    if (!ViewPlayer::init()) return false;
    m_effectScale = 0.25f;
    m_cameraPosition = tovix2d::Vec3(0.0f, 9.0f, 23.0f);
    m_cameraTarget = tovix2d::Vec3(0.0f, 7.5f, 0.0f);
    m_figurePosition = tovix2d::Vec3(0.0f, 0.0f, 0.0f);
    m_figureRotation = tovix2d::Vec3(0.0f, 0.0f, 0.0f);
    m_count = 1;
    setup(m_area, "3D/map/menu/profile/ProfileEnv_L.json");
    scheduleUpdate();
    return true;
  }

  // The count is brought back on the next tap, not after the increment: five taps play 1 to 5 and
  // leave 6, and the sixth tap turns that into 1 before playing.
  void updateCallback(float) override {
    if (!takeTap()) return;
    if (m_count > kAnimationKinds) m_count = 1;
    changeCharacterAnimaiton(m_count);
    ++m_count;
  }

  // The body follows the player's type and only the outfit comes from the caller. Resetting the
  // count makes the first tap after a change play animation 1.
  void changeClothes(unsigned char outfit) override {
    changeCharacter(Profile::Utility::AvatarIdOf(static_cast<unsigned char>(SynGame_GetPlayerType())), outfit);
    m_count = 1;
  }

private:
  tovix2d::Node& m_area;
  int32_t m_count = 1;
};

class ChangeMainImpl final : public ChangeMain {
public:
  InitializationParameter initializationParameter() override {
    return "2D/scene/player_skill/kz_menu_change_clothes.ccreator";
  }

  void setup() override { setupCloseButton(true, false); }

  void initializeCallback() override {
    tovix2d::RefPtr<Corvane::Menu::Header> header = Corvane::Menu::Header::create();
    header->setTitleName(Ui::Utils::message(4, 27, 8));
    tovix2d::Node& holder = Tovix2dEx::child(*this, "header");
    holder.addChild(header.get());
    // The cast is only a type test: the header's position is adjusted unless its holder is itself
    // a Scene.
    if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*header);
    creator::AnimationManager& animation =
        ::refOfThrow(animationManager(), "animationManager()", kSource, __LINE__, "initializeCallback");
    m_list = Tovix2dEx::createNode<ListButton, ListButton>(
        InitializationParameter(Tovix2dEx::child(*this, "prefab_win_2list_description_btn"), animation));
    // The list exists before the preview, so the callback reads m_preview when it is called and
    // ignores a selection that comes earlier.
    m_list->setPreviewCallback([this](unsigned char outfit) {
      if (m_preview) m_preview->changeClothes(outfit);
    });
    tovix2d::Node& area = Tovix2dEx::child(*this, "node_screen_tap_area");
    m_preview = ViewPlayer::create(area);
    area.addChild(m_preview.get());
    // Puts the outfit now worn on the figure, so the preview doesn't have to wait for a selection.
    m_preview->changeClothes(static_cast<unsigned char>(SynGame_GetPlayerClothes() & 0xFF));
  }

  // Null until initializeCallback() has created the preview; the window keeps its own reference.
  ViewPlayer* getPreview() const override { return m_preview.get(); }

private:
  tovix2d::RefPtr<ListButton> m_list;
  tovix2d::RefPtr<ViewPlayer> m_preview;
};

}  // namespace

tovix2d::RefPtr<ViewPlayer> ViewPlayer::create(tovix2d::Node& area) {
  return Tovix2dEx::createNode<ViewPlayerImpl, ViewPlayer>(area);
}

tovix2d::RefPtr<ChangeMain> ChangeMain::create() {
  return tovix2d::RefPtr<ChangeMain>(&Tovix2dEx::createNodeRef<ChangeMainImpl>());
}

}  // namespace Clothes
}  // namespace Player
}  // namespace Skill
}  // namespace Menu
}  // namespace Field
}  // namespace Corvane
