/*
 * Plays the scene that introduces both sides before an online battle. Each create overload reduces
 * its source, profiles or party arrays with player data, to two Side records, own at 0 and peer at
 * 1. The constructor loads the sprite sheets, initializeCallback starts clip and music and fills
 * both halves, and updateCallback then works through the sound table. The same 0 or 1 also picks
 * the node names, the team name and the mirroring of the figure, so it must mean the same side
 * throughout.
 */
#include "Corvane/Network/Menu/BattleCommon/StartEffect.h"

#include <cstdio>
#include <string>

#include "App/MainFile.h"
#include "App/MainSlots.h"
#include "Battle/BtlDlvr.h"
#include "Battle/Communication.h"
#include "Corvane/Menu/MonsterPlate.h"
#include "Corvane/Menu/MonsterPlateInfo.h"
#include "Corvane/Menu/PartyRank.h"
#include "Corvane/Sound/SoundPlayer.h"
#include "Corvane/Ui/Utils.h"
#include "GameData/EnmyKind.h"
#include "GameData/MonsterPower.h"
#include "GameData/OnlineRecords.h"
#include "GameData/ParamFile.h"
#include "GameData/WiFiDanStage.h"
#include "Script/ConstRes.h"
#include "Tovix2dEx/Animation/AnimateClip.h"
#include "Tovix2dEx/Animation/AnimationManager.h"
#include "Tovix2dEx/Utility.h"
#include "Math/Angle.h"
#include "tovix2d/2d/Label.h"
#include "tovix2d/2d/Scene.h"
#include "tovix2d/2d/SpriteFrameCache.h"

namespace Corvane {
namespace Network {
namespace Menu {
namespace BattleCommon {
namespace {

constexpr unsigned kBgm = 0x100003F;
constexpr const char* kClip = "i_network_battle_demo";
constexpr const char* kSheets[2] = {"2D/texture_pack/demo_0.plist", "2D/texture_pack/demo_1.plist"};
constexpr char16_t kParameters[] = u"rom:/data/Battle/Table/battle_power.nut";

struct Sound {
  float at;
  unsigned id;
};
// Must stay sorted by time: updateCallback looks only at the next entry, so an early sound placed
// behind a later one would wait for it. The length 6 is repeated in updateCallback.
constexpr Sound kSounds[6] = {{0.0f, 0x10002DF}, {0.23f, 0x10002E1}, {0.46f, 0x10002E1},
                              {3.33f, 0x10000B1}, {3.4f, 0x10000CC}, {8.11f, 0x1000077}};

struct SideNodes {
  const char* name;
  const char* grade;
  const char* rank;
  const char* monsters;
  const char* figure;
};
constexpr SideNodes kNodes[2] = {
    {"node_ally_info_01", "node_ally_info_02", "node_ally_info_03", "node_ally_monster", "node_character_02"},
    {"node_enemy_info_01", "node_enemy_info_02", "node_enemy_info_03", "node_enemy_monster", "node_character_01"}};

// The copy runs to the end of the profile's party array, which therefore must not hold more than
// the four slots of Side.
StartEffect::Side fromProfile(const OnlineForeignMaster::Data::Profile& p) {
  StartEffect::Side s;
  std::copy(std::begin(p.party.party_monster_infos), std::end(p.party.party_monster_infos), s.party.begin());
  s.avatar = p.avatar_type;
  s.clothes = p.clothes_id;
  s.rankPoints = static_cast<int32_t>(p.stage_point);
  return s;
}

// A null player leaves avatar, clothes and rank points at 0, while the party is still taken over.
StartEffect::Side fromPlayer(const std::array<MONSTER_INFO, 4>& party, const Communication::PLAYER_DATA* player) {
  StartEffect::Side s;
  s.party = party;
  if (player != nullptr) {
    s.avatar = player->profile.personalData.avatarKind;
    s.clothes = player->profile.personalData.clothes;
    s.rankPoints = static_cast<int32_t>(player->profile.dan_stage_info.point);
  }
  return s;
}

std::string format(const char* pattern, int n) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, pattern, n);
  return buffer;
}

class StartEffectImpl final : public StartEffect {
public:
  StartEffectImpl(const Side& own, const Side& peer) : m_sides{own, peer} {
    tovix2d::SpriteFrameCache* cache = tovix2d::SpriteFrameCache::getInstance();
    // The sheets are loaded here, ahead of initializeCallback, and stay in the shared cache until
    // the destructor removes them.
    for (const char* sheet : kSheets) cache->addSpriteFramesWithFile(sheet);
    if (::SoundPlayer* player = ::Main::SoundPlayer()) player->bgmStop(0);
  }
  ~StartEffectImpl() override {
    tovix2d::SpriteFrameCache* cache = tovix2d::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) cache->removeSpriteFramesFromFile(sheet);
  }

  InitializationParameter initializationParameter() override {
    return "2D/scene/network/kz_menu_network_battle_demo.ccreator";
  }

  void initializeCallback() override {
    Base::initializeCallback();
    if (creator::AnimationManager* anim = animationManager()) {
      m_clip = anim->playAnimationClip(&Tovix2dEx::child(nodeTree(), "node_demo"), kClip);
    }
    if (::SoundPlayer* player = ::Main::SoundPlayer()) player->bgmPlay(kBgm);
    for (int side = 0; side < 2; ++side) setupSide(side);
  }

  void updateCallback(float dt) override {
    Base::updateCallback(dt);
    if (m_nextSound >= 6) return;
    m_elapsed += dt;
    // At most one sound starts per update. If a long frame takes the time from 3.3 to 3.5, the
    // sound of 3.33 plays now and that of 3.4 on the next update. The entry counts as played even
    // when there is no sound player.
    if (m_elapsed < kSounds[m_nextSound].at) return;
    if (::SoundPlayer* player = ::Main::SoundPlayer()) player->sePlay(kSounds[m_nextSound].id);
    ++m_nextSound;
  }

  // Without a clip, as before initializeCallback, the effect does not count as ended.
  bool isEnd() const override { return m_clip != nullptr && !m_clip->isRunning(); }
  uint32_t soundsPlayed() const override { return m_nextSound; }

private:
  void setupSide(int index) {
    const Side& side = m_sides[static_cast<size_t>(index)];
    const SideNodes& nodes = kNodes[index];
    tovix2d::Node& tree = nodeTree();
    const char16_t* team = BtlDlvr_GetTeamName(index);
    const std::vector<unsigned char> mes = Ui::Utils::utf16toMes(team != nullptr ? std::u16string(team) : u"");
    Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(tree, nodes.name), "lab_name").setString(Ui::Utils::mesToUtf8(mes.data()));
    // Negative points are raised to 0 first, since the cast to unsigned would turn -1 into the
    // largest value.
    const int stage = WiFiDanStage::calcDanStageFromPoint(static_cast<uint32_t>(std::max(side.rankPoints, 0)));
    Tovix2dEx::child<tovix2d::Label>(Tovix2dEx::child(tree, nodes.grade), "lab_grade")
        .setString(Ui::Utils::message(13, 6, static_cast<unsigned short>(stage)));
    tovix2d::RefPtr<Corvane::Menu::PartyRank> rank = Corvane::Menu::PartyRank::create();
    // partyPower may stop before the last monster, whereas the plates below show every occupied
    // slot, so the rank can rest on fewer monsters than are seen.
    rank->setPower(partyPower(side.party));
    Tovix2dEx::child(Tovix2dEx::child(tree, nodes.rank), "node_icon_rank").addChild(rank.get());
    Tovix2dEx::adjustPosition(*rank);

    int shown = 0;
    for (const MONSTER_INFO& m : side.party) shown += m.kind != 0 ? 1 : 0;
    tovix2d::Node& monsters = Tovix2dEx::child(tree, nodes.monsters);
    // The scene has a separate row for each party size. A party of A, empty, B counts 2, so it
    // uses node_2line and puts A in node_icon_01 and B in node_icon_02. An empty party has no row
    // and gets no plates.
    tovix2d::Node* line = shown > 0 ? &Tovix2dEx::child(monsters, format("node_%dline", shown)) : nullptr;
    int k = 0;
    for (const MONSTER_INFO& m : side.party) {
      if (m.kind == 0 || line == nullptr) continue;
      tovix2d::Node& holder = Tovix2dEx::child(*line, format("node_icon_0%d", ++k));
      tovix2d::RefPtr<Corvane::Menu::MonsterPlate> plate =
          Corvane::Menu::MonsterPlate::create(Corvane::Menu::MonsterPlateInfo(m, nullptr));
      // The plates are for display only, so drag, tap animation and touch are switched off.
      plate->enableDrag(false);
      plate->enableTapAnimation(false);
      plate->setVisibleSizeIcon(false);
      plate->setVisibleCheckIcon(false);
      plate->enableTouchInput(false);
      holder.addChild(plate.get());
      if (dynamic_cast<tovix2d::Scene*>(&holder) == nullptr) Tovix2dEx::adjustPosition(*plate);
    }

    StartPlayerView::DispParam disp;
    // Any avatar other than 0 becomes hero 1, which parameters uses to choose the model position.
    disp.hero = side.avatar != 0 ? 1 : 0;
    disp.outfit = side.clothes;
    m_views[static_cast<size_t>(index)] = StartPlayerView::create(disp, index);
    Tovix2dEx::child(tree, nodes.figure).addChild(m_views[static_cast<size_t>(index)].get());
  }

  tovix2d::RefPtr<creator::AnimateClip> m_clip;
  std::array<Side, 2> m_sides;
  std::array<tovix2d::RefPtr<StartPlayerView>, 2> m_views;
  uint32_t m_nextSound = 0;
  float m_elapsed = 0.0f;
};

class StartPlayerViewImpl final : public StartPlayerView {
public:
  explicit StartPlayerViewImpl(const Parameters& p) : StartPlayerView(p) { changeCharacterAnimation(0); }
};

// Takes three neighbouring values as x, y and z: first = 3 reads entries 3, 4 and 5.
Vop::Mobile::Vector3 vector(const Vop::ConstRes& table, const char* key, int first) {
  return Vop::Mobile::Vector3(table.FloatFromArray(key, first), table.FloatFromArray(key, first + 1),
                              table.FloatFromArray(key, first + 2));
}

}  // namespace

// Each monster takes its data size plus one slot, and the first that does not fit ends the count,
// even if a smaller one follows. Sizes 0, 1, 1, 0 add up to 1, 3, 5, so only the first two give
// power. Empty slots are passed over and take no room.
int StartEffect::partyPower(const std::array<MONSTER_INFO, 4>& party) {
  int slots = 0;
  int power = 0;
  for (const MONSTER_INFO& m : party) {
    if (m.kind == 0) continue;
    slots += EnmyKind_GetDataSize(m.kind) + 1;
    if (slots > 4) break;
    power += GetMonsterPower(&m, nullptr, nullptr, nullptr);
  }
  return power;
}

tovix2d::RefPtr<StartEffect> StartEffect::create(const OnlineForeignMaster::Data::Profile& own,
                                                 const OnlineForeignMaster::Data::Profile& peer) {
  return Tovix2dEx::createNode<StartEffectImpl, StartEffect>(fromProfile(own), fromProfile(peer));
}

tovix2d::RefPtr<StartEffect> StartEffect::create(const std::array<MONSTER_INFO, 4>& ownParty,
                                                 const std::array<MONSTER_INFO, 4>& peerParty,
                                                 const Communication::PLAYER_DATA* own,
                                                 const Communication::PLAYER_DATA* peer) {
  return Tovix2dEx::createNode<StartEffectImpl, StartEffect>(fromPlayer(ownParty, own), fromPlayer(peerParty, peer));
}

// Keeps the caller's hero and outfit but replaces position and rotation with values from the
// table.
StartPlayerView::Parameters StartPlayerView::parameters(const DispParam& disp, int side) {
  Parameters p;
  p.disp = disp;
  Vop::ConstRes table;
  Main::FileRPtr file = ParamFile::ReadWhole(kParameters);
  if (const unsigned char* bytes = ParamFile::Bytes(file.get())) table.Load(bytes, file->BufSize());
  Main::FileDestroy(file);
  // model_pos holds two positions in a row: entries 0 to 2 for hero 0, entries 3 to 5 for the
  // other. Rotation and camera are shared by both.
  p.disp.position = vector(table, "model_pos", disp.hero == 0 ? 0 : 3);
  p.disp.rotation = vector(table, "model_rot", 0);
  p.camera.eye = vector(table, "camera_eye", 0);
  p.camera.target = vector(table, "camera_pos", 0);
  p.camera.cameraMask = 128;
  p.camera.kind = 2;
  // Side 1 is reflected across the plane x = 0: model, eye and target change the sign of x, and
  // the turn about y is reversed. A model at x = 2 turned by 30 stands at -2 turned by -30. Camera
  // and model have to flip together, or the figure would leave its place in the picture.
  if (side == 1) {
    p.disp.position.x = -p.disp.position.x;
    p.disp.rotation.y = -p.disp.rotation.y;
    p.camera.eye.x = -p.camera.eye.x;
    p.camera.target.x = -p.camera.target.x;
  }
  p.view.fieldOfView = Vop::Deg2Rad(45.0f);
  p.view.nearPlane = 0.1f;
  p.view.farPlane = 5000.0f;
  p.view.depthLevel = 20.0f;
  p.view.depthRange = 0.1f;
  p.view.size = tovix2d::Size(300.0f, 300.0f);
  return p;
}

tovix2d::RefPtr<StartPlayerView> StartPlayerView::create(const DispParam& disp, int side) {
  return tovix2d::adoptRef<StartPlayerView>(new StartPlayerViewImpl(parameters(disp, side)));
}

}  // namespace BattleCommon
}  // namespace Menu
}  // namespace Network
}  // namespace Corvane
