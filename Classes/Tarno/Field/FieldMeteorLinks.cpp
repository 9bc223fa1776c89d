/*
 * Builds the table of callbacks through which the meteor stream reaches the running field, so that
 * the stream itself needs no field headers for them. MakeFieldMeteorLinks captures the field by
 * pointer, and the callbacks look up managers, player and camera when they are called, answering a
 * neutral value if one is absent. The crater callback is the exception in that it keeps state: it
 * caches the list that ReadMeteorCraters builds for the current map.
 */
#include "Tarno/Field/FieldMeteorLinks.h"

#include "App/MainSlots.h"
#include <cstring>
#include <memory>
#include <string>

#include "Corvane/Sound/SoundPlayer.h"
#include "Graphics/NullModel.h"
#include "Mobile/RenderNodeMobile.h"
#include "Tarno/Field/FieldCamera.h"
#include "Tarno/Field/FieldEffectManager.h"
#include "Tarno/Field/FieldEnvironment.h"
#include "Tarno/Field/FieldItem.h"
#include "Tarno/Field/FieldItemGenerator.h"
#include "Tarno/Field/FieldMain.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldMonsterGenerator.h"
#include "Tarno/Field/FieldMonsterResManager.h"
#include "Tarno/Field/FieldObjectManager.h"
#include "Tarno/Field/FieldPlayer.h"
#include "Tarno/Field/FieldResManager.h"

namespace {

// Walks from the field camera to the stereo camera and on to the camera the effects take; a gap at
// either of the first two steps gives null.
Vop::Mobile::Base::CameraBase* fieldCamera(const FieldMain& field) {
  Vop::Mobile::CameraStereo* stereo = field.GetCamera() != nullptr ? field.GetCamera()->GetCameraStereo() : nullptr;
  return stereo != nullptr ? stereo->GetCamera() : nullptr;
}

}  // namespace

std::vector<Vop::Mobile::Vector3> ReadMeteorCraters(const FieldResManager& res, const char* mapKey) {
  std::vector<Vop::Mobile::Vector3> craters;
  // Held until the function returns, because locators is created from its bytes; being declared
  // first, it is also destroyed after locators.
  const auto file = res.getMapNullData(mapKey);
  NullModel locators;
  // A missing or unreadable locator file gives an empty list, which CheckDoMeteor treats as a map
  // without meteors.
  if (file == nullptr || !locators.Create(file.get())) return craters;
  for (int i = 0; i < locators.GetCount(); ++i) {
    const char* name = locators.GetName(i);
    const Vop::Mobile::Matrix44* m = locators.GetMatrix(i);
    // The comparison covers two characters and is case-sensitive: "cr01" is taken, "Cr01" is not.
    if (name != nullptr && m != nullptr && std::strncmp(name, "cr", 2) == 0) craters.emplace_back(m->getTranslation());
  }
  return craters;
}

FieldMeteorStream::Links MakeFieldMeteorLinks(FieldMain& field) {
  FieldMeteorStream::Links l;
  // The lambdas copy this pointer, so the field must outlive the links and any copy of them.
  FieldMain* f = &field;
  l.mapKey = [] { return FieldMap::GetMapKey(FieldMap::GetCurrentMapId()); };
  l.demo = [f] { return f->mDemoFlag != 0; };
  // Read once per map; the stream keeps pointers into the list from floor set-up to floor exit.
  struct Craters {
    std::string key;
    std::vector<Vop::Mobile::Vector3> points;
  };
  // Shared ownership keeps the cache alive as long as the callback, and copies of the callback use
  // the same list.
  auto craters = std::make_shared<Craters>();
  l.craters = [f, craters]() -> const std::vector<Vop::Mobile::Vector3>* {
    const char* key = FieldMap::GetMapKey(FieldMap::GetCurrentMapId());
    if (key == nullptr || f->GetResMan() == nullptr) return nullptr;
    // The key is stored before the read, so a map with no craters is not read again on each query.
    // A new key replaces the points, which ends the validity of pointers into the former list.
    if (craters->key != key) {
      craters->key = key;
      craters->points = ReadMeteorCraters(*f->GetResMan(), key);
    }
    return &craters->points;
  };
  l.weatherState = [f] {
    const auto* map = dynamic_cast<FieldMap*>(f->GetTask(FieldMain::TASK_MAP));
    const FieldEnvironment* env = map != nullptr ? map->GetEnvironment() : nullptr;
    return env != nullptr ? env->GetWeatherState(env->GetWeatherEnabled(), 1) : 0;
  };
  l.objects = [f] { return f->GetObjMan(); };
  l.loadSurface = [f] { return f->GetResMan() != nullptr ? f->GetResMan()->LoadObjectSurface(0) : -1; };
  l.loadEffect = [f](int id) { return f->GetEffectManager() != nullptr && f->GetEffectManager()->loadRes(id); };
  // The handle answered is that of the camera effect, so the later isEffectEnd and deleteEffect
  // calls concern that one. The explosion is started even when the camera effect gives -1.
  l.startImpact = [f](const Vop::Mobile::Vector3& at) {
    FieldEffectManager* effects = f->GetEffectManager();
    if (effects == nullptr) return -1;
    const int handle = effects->setCameraEffect(FieldMeteorStream::kCameraEffect, 0.0f, f->GetGfxRoot(), fieldCamera(*f));
    if (handle != -1) effects->setEffectLoop(handle, false);
    effects->setWorldEffect(FieldMeteorStream::kExplosionEffect, f->GetGfxRoot(), at.x, at.y, at.z, fieldCamera(*f));
    return handle;
  };
  // Without an effect manager the effect counts as ended, which lets the stream drop its handle.
  l.isEffectEnd = [f](int handle) { return f->GetEffectManager() == nullptr || f->GetEffectManager()->isEffectEnd(handle); };
  l.deleteEffect = [f](int handle) {
    if (f->GetEffectManager() != nullptr) f->GetEffectManager()->deleteEffect(handle);
  };
  l.sePlay = [](uint32_t id) {
    if (SoundPlayer* player = Main::SoundPlayer()) player->sePlay(id);
  };
  l.playerPos = [f] {
    const FieldPlayer* p = f->GetPlayer();
    return p != nullptr ? p->getPos() : Vop::Mobile::Vector3();
  };
  l.playerDir = [f] { return f->GetPlayer() != nullptr ? f->GetPlayer()->GetDir() : 0.0f; };
  // Without a camera every crater counts as seen.
  l.visibleSphere = [f](const Vop::Mobile::Vector3& centre, float radius) {
    return f->GetCamera() == nullptr || f->GetCamera()->IsVisibleSphere(centre, radius);
  };
  l.addMonster = [f](const FieldMeteorStream::FallMonster& m) {
    FieldMonsterGenerator* gen = f->GetMonsterGen();
    if (gen == nullptr) return -1;
    FieldMonsterGenerator::ADDITIONAL_DATA d;
    d.groupMonsterId = m.groupId;
    d.pos = m.pos;
    d.dir = m.dir;
    d.appearType = m.appearType;
    d.mainAI = static_cast<int16_t>(m.mainAi);
    d.itemFlag = m.itemFlag;
    d.battleValue = m.battleValue;
    d.useEncountFlag = m.useEncountFlag;
    // The value answered is the encounter flag that monsterMet is asked with later.
    return gen->AddPlacementMonsterList(d);
  };
  // An item left in a crater: the meteor's own record, kept until it is picked up.
  l.createItem = [f](int itemId, const Vop::Mobile::Vector3& at) {
    FieldItemGenerator* items = f->GetItemGen();
    if (items == nullptr) return -1;
    FieldItemGenerator::ITEM_DATA data;
    data.symbol = 3;
    data.itemId = itemId;
    data.value = 1;
    data.grade = 0;
    data.createType = FieldItemGenerator::CREATE_NONE;
    data.deleteWithObject = 0;
    const FieldItem* item = items->CreateItem(data, 0, at, 0.0f, true);
    // The data index, not the pointer, goes back to the stream, so itemGone can ask about the item
    // after the object is gone.
    return item != nullptr ? item->GetDataIndex() : -1;
  };
  l.itemGone = [f](int dataId) {
    const FieldItemGenerator* items = f->GetItemGen();
    const FieldItemGenerator::ITEM_DATA* data = items != nullptr ? items->GetItemData(dataId) : nullptr;
    // A record that cannot be found counts as taken, just like one whose item id is -1; either way
    // the crater becomes free.
    return data == nullptr || data->itemId == -1;
  };
  l.monsterMet = [f](int flag) { return f->GetMonsterGen() != nullptr && f->GetMonsterGen()->IsEncountAddMonster(flag); };
  l.loadMonsterRes = [f](int kind) {
    FieldMonsterGenerator* gen = f->GetMonsterGen();
    if (gen != nullptr && gen->GetResManager() != nullptr) gen->GetResManager()->LoadMonster(kind);
  };
  l.deleteMonsterRes = [f](int kind) {
    FieldMonsterGenerator* gen = f->GetMonsterGen();
    if (gen != nullptr && gen->GetResManager() != nullptr) gen->GetResManager()->DeleteResource(kind);
  };
  return l;
}
