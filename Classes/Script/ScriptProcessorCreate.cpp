// The processor's creators: the objects the object commands put into the path table, and the
// no-entry walls they add to the map's collision.
#include <cmath>

#include "GameData/CharacterID.h"
#include "GameData/CustomMonsterData.h"
#include "GameData/SynGameFlag.h"
#include "GameData/SynGameMonster.h"
#include "Math/Angle.h"
#include "Script/ScriptObjectHost.h"
#include "Script/ScriptProcessor.h"
#include "Tarno/Field/FieldCustomMonster.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldMapHit.h"
#include "Tarno/Field/FieldObject.h"
#include "Tarno/Field/FieldPlayer.h"
#include "Tarno/Field/FieldResManager.h"
#include "Tarno/Field/GimmickUtil.h"

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Arrange points face the way they were laid; the objects made at them look the other way.
float awayFrom(const ScriptProcessor::SCRIPT_POS_DATA& p) { return Vop::Deg2Rad(p.rot[1]) + kPi; }

}  // namespace

int ScriptProcessor::CreateNpc(int chara, float x, float y, float z, float direction) {
  if (m_objects == nullptr) return -1;
  // Without a resource manager the NPC creators are still called, with resource -1.
  FieldResManager* res = m_objects->GetResManager();
  int path = -1;
  if (chara == 0 || chara == -1) {
    path = CreateCustomMonster(chara);
  } else if (chara < -1) {
    path = m_objects->CreatePath_NpcSubPlayer(res != nullptr ? res->LoadNpcSubPlayerResId() : -1);
  } else {
    path = m_objects->CreatePath_Npc(res != nullptr ? res->StartLoadNpc(chara, false) : -1, chara);
  }
  // A path of -1 passes through unchanged, so a failed creation needs no test of its own.
  return CreateObjectSetUp(path, x, y, z, direction);
}

// Only makes the object; activating, placing and turning it is left to CreateNpc. Any value other
// than -1 selects record 1.
int ScriptProcessor::CreateCustomMonster(int which) {
  if (m_objects == nullptr) return -1;
  const CUSTOMMONSTER_PARAM* record = SynGame_GetCustomMonsterData(which == -1 ? 0 : 1);
  int parts[FieldCustomMonster::kPartIdNum];
  Vop::Mobile::FloatColor colours[FieldCustomMonster::kColourNum];
  for (int i = 0; i < FieldCustomMonster::kPartNum; ++i) parts[i] = CharacterID::GetCustomMonster_ChrId(record, i);
  // Entries 4 and 5 follow the part ids from the loop, in the order CreatePath_CustomMonster
  // receives them.
  parts[4] = CharacterID::GetCustomMonster_Effect_ChrId(record);
  parts[5] = CharacterID::GetCustomMonster_Motion_ChrId(record);
  for (int i = 0; i < FieldCustomMonster::kColourNum; ++i) {
    const tovix2d::Color4F c = CustomMonsterData::GetColor(record, i);
    colours[i] = Vop::Mobile::FloatColor(c.r, c.g, c.b, c.a);
  }
  return m_objects->CreatePath_CustomMonster(parts, colours);
}

// A point with a yaw of 90 degrees gives a direction of 270 degrees, about 4.712 radians; the sum
// is not wrapped.
int ScriptProcessor::CreateNpcFromArchive(int chara, int /*ignored*/, int number) {
  const SCRIPT_POS_DATA* p = SearchNpcPoint(number);
  if (p == nullptr) return -1;
  return CreateNpc(chara, p->pos[0], p->pos[1], p->pos[2], awayFrom(*p));
}

int ScriptProcessor::CreateObjectSurface(int number, float x, float y, float z, float direction) {
  if (m_objects == nullptr) return -1;
  FieldResManager* res = m_objects->GetResManager();
  const int resource = res != nullptr ? res->LoadObjectSurface(number) : -1;
  // Stops before the path table is touched, so a surface that does not load uses up no entry.
  if (resource == -1) return -1;
  return CreateObjectSetUp(m_objects->CreatePath_ObjectSurface(resource), x, y, z, direction);
}

int ScriptProcessor::CreateObjectSurfaceArchive(int number, int point) {
  const SCRIPT_POS_DATA* p = SearchObjectSurfacePoint(point);
  if (p == nullptr) return -1;
  return CreateObjectSurface(number, p->pos[0], p->pos[1], p->pos[2], awayFrom(*p));
}

// The path calls take the definition, not the gimmick id, so the id is converted first.
// CreateObjectSetUp is not used here: position and direction go along with the creation call.
int ScriptProcessor::CreateGimmick(int gimmick, float x, float y, float z, float direction) {
  if (m_objects == nullptr) return -1;
  const int definition = GimmickUtil::GimmickIDToDef(gimmick);
  FieldResManager* res = m_objects->GetResManager();
  const int resource = res != nullptr ? res->LoadGimmickResID(definition, true) : -1;
  if (resource == -1) return -1;
  return m_objects->CreatePath_Gimmick(definition, resource, x, y, z, direction);
}

int ScriptProcessor::CreateGimmickFromArchive(int gimmick, int group, int number) {
  const SCRIPT_POS_DATA* p = SearchObjectPoint(group, number);
  if (p == nullptr) return -1;
  return CreateGimmick(gimmick, p->pos[0], p->pos[1], p->pos[2], awayFrom(*p));
}

int ScriptProcessor::CreateItem(int symbol, float x, float y, float z, float direction, int a, int b, int c) {
  if (m_objects == nullptr) return -1;
  const float size = FieldItem::GetHitSize(symbol);
  // Path 0 is the player. Without a player object, or for a symbol with hit size 0, the distance
  // is not tested and the item is made anywhere.
  if (const FieldObject* player = m_objects->GetPathObject(0); player != nullptr && size != 0.0f) {
    const Vop::Mobile::Vector3 d = player->getPos() - Vop::Mobile::Vector3(x, y, z);
    const float reach = size + FieldPlayer::MOVE_HIT_RADIUS;
    // Squares are compared, which saves the root, and height counts too. If the two sizes add up
    // to 15, a distance of 14 is refused (196 < 225), while exactly 15 is allowed.
    if (d.x * d.x + d.y * d.y + d.z * d.z < reach * reach) return -1;
  }
  return m_objects->CreatePath_Item(symbol, a, b, c, x, y, z, direction);
}

int ScriptProcessor::CreateItemFromArchive(int symbol, int group, int number, int a, int b, int c) {
  const SCRIPT_POS_DATA* p = SearchItemPoint(group, number);
  if (p == nullptr) return -1;
  // The yaw is used as laid, without the half turn that NPCs, surfaces and gimmicks get from
  // awayFrom.
  return CreateItem(symbol, p->pos[0], p->pos[1], p->pos[2], Vop::Deg2Rad(p->rot[1]), a, b, c);
}

// Uses the first NPC point in arrange order, whatever its number. With that point at z 200, n = 0
// puts NPC 427 at z 50.
int ScriptProcessor::CreateBossMonsterEndContents(int n) {
  if (m_npc_point.empty()) return -1;
  const SCRIPT_POS_DATA& p = m_npc_point.front();
  return CreateNpc(n + 427, p.pos[0], p.pos[1], p.pos[2] - 150.0f, awayFrom(p));
}

// Needs no arrange point; n = 2 makes NPC 439.
int ScriptProcessor::CreateMiddleMonsterEndContents(int n) { return CreateNpc(n + 437, 0.0f, 3.045f, 50.0f, 0.0f); }

// Hands the box straight to the item generator, so the 0 it answers means success and is not a
// path ID.
int ScriptProcessor::CreateItemEndContents(int kind, int index, float x, float y, float z) {
  FieldItemGenerator* items = m_objects != nullptr ? m_objects->GetItemGenerator() : nullptr;
  if (items == nullptr) return -1;
  // m_objects cannot be null here, since the generator came from it. The prize is drawn before the
  // flag is looked at, so an emptied box draws one too.
  const std::pair<int, int> prize = m_objects->GetEndContentsItemData();
  FieldItemGenerator::ITEM_DATA d;
  d.symbol = 9;
  d.itemId = prize.first;
  d.value = prize.second;
  d.grade = 0;
  d.mapId = 233;
  d.section = -1;
  d.pointIndex = 0;
  d.createType = FieldItemGenerator::CREATE_FIX;
  d.deleteWithObject = 0;
  // Index 1 gives 855 for kind 4 and 852 for other kinds. Indexes 0-2 keep the ranges apart,
  // 854-856 and 851-853; index 3 of another kind would share 854 with kind 4.
  const int flag = kind == 4 ? 854 + index : 851 + index;
  if (SynGame_GetEvtBitFlg(flag) != 0) {
    d.itemId = -1;
    d.value = 0;
  }
  // The box of index 2 is turned by a quarter, -90 degrees; the others face direction 0.
  const float dir = index == 2 ? -kPi / 2.0f : 0.0f;
  FieldItem* item = items->CreateItem(d, 0, Vop::Mobile::Vector3(x, y, z), dir, false);
  if (item == nullptr) return -1;
  // The item carries the same flag that was tested above, which ties this box to its own emptied
  // state.
  item->SetEventFlag(static_cast<int16_t>(flag));
  return 0;
}

// Answers the path even when it has no object, so callers can nest a creator's result directly.
// Path 0 would move the player.
int ScriptProcessor::CreateObjectSetUp(int path, float x, float y, float z, float direction) {
  FieldObject* o = m_objects != nullptr ? m_objects->GetPathObject(path) : nullptr;
  if (o == nullptr) return path;
  o->setActive(true);
  o->initPos(Vop::Mobile::Vector3(x, y, z), true);
  o->setDir(direction);
  return path;
}

// The corners may come in any order, as OrderNoEntryCorners sorts them. The 6 counts vertices, two
// triangles of three.
int ScriptProcessor::CreateNoEntryObject(const Vop::Mobile::Vector3& p0, const Vop::Mobile::Vector3& p1,
                                         const Vop::Mobile::Vector3& p2, const Vop::Mobile::Vector3& p3, bool flag1,
                                         bool flag2) {
  FieldMapHit* hit = m_objects != nullptr ? m_objects->GetMapHit() : nullptr;
  if (hit == nullptr) return -1;
  const Vop::Mobile::Vector3 corners[4] = {p0, p1, p2, p3};
  Vop::Mobile::Vector3 triangles[6];
  OrderNoEntryCorners(corners, triangles);
  return hit->AddKeepOutList(triangles, 6, flag1, flag2);
}

// Takes the id that CreateNoEntryObject answered; without a map hit it does nothing.
void ScriptProcessor::ReleaseNoEntryObject(int id) {
  if (FieldMapHit* hit = m_objects != nullptr ? m_objects->GetMapHit() : nullptr) hit->RemoveKeepOutList(id);
}
