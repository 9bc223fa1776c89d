/*
 * Provides a flat test world and a fixture that runs FieldPlayer in it without the rest of the
 * game. SetUp connects the player to the scene, to an initialised FieldPlace and to hooks that
 * either answer from a member of the fixture or record what they were asked. A test sets those
 * members, moves the player by update, frames or untilState, and then reads the records. The hooks
 * point back to the fixture, so they are valid as long as it lives.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GameData/RecordAccess.h"
#include "GameData/SaveData.h"
#include "Script/ScriptFieldStandIns.h"
#include "Tarno/Field/FieldMap.h"
#include "Tarno/Field/FieldPlace.h"
#include "Tarno/Field/FieldPlayer.h"

// Flat ground at height 0 (and water where asked) with traps where asked.
class PlayerGroundScene : public FreeFieldScene {
public:
  // The mask chooses what is looked for: bit 2 is water and bit 1 is ground. Water counts at any
  // height. Ground counts at or below groundHeight, so with height 0 a point at y 0 stands and one
  // at 0.1 does not.
  bool CheckStandPos(const Vop::Mobile::Vector3& p, uint32_t mask, FieldMapHitDefs::HIT_PRIM_ID*) override {
    if ((mask & 2u) != 0 && water) return true;
    return (mask & 1u) != 0 && ground && p.y <= groundHeight;
  }
  // Nothing blocks a move here: the whole distance is granted.
  bool MoveHit(const Vop::Mobile::Vector3& from, const Vop::Mobile::Vector3& move, uint32_t, Vop::Mobile::Vector3* out,
               FieldMapHitDefs::HIT_PRIM_ID*) override {
    if (out != nullptr) *out = from + move;
    return true;
  }
  int GetBadStatus(const FieldMapHitDefs::HIT_PRIM_ID&) const override { return trap; }
  void StopAutoRun(bool) override { ++autoRunStops; }

  bool ground = true;
  bool water = false;
  float groundHeight = 0.0f;
  int trap = 0;
  int autoRunStops = 0;
};

// A player on a map with every hook recording what it was asked.
class PlayerMovesTest : public ::testing::Test {
protected:
  using Vector3 = Vop::Mobile::Vector3;

  void SetUp() override {
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
    // The map has to be current before the tests place points on it; TearDown resets it because it
    // is static.
    FieldMap::SetCurrentMapId(FieldMap::GetMapId("MAA08"));
    place.InitMap();
    player.setScene(&scene);
    player.setHitSphere(0, Vector3(), FieldPlayer::MOVE_HIT_RADIUS);
    player.setMoveSpeed(FieldPlayer::MOVE_SPEED);
    FieldPlayer::Links& l = player.GetLinks();
    l.mapMoveAllowed = [this] { return !held; };
    l.fieldReady = [] { return true; };
    l.place = [this]() -> const FieldPlace* { return &place; };
    l.inputState = [this](int32_t s) { inputStates.push_back(s); };
    l.stick = [this] { return stick; };
    l.autoRun = [this] { return autoRun; };
    l.cameraDir = [] { return 0.0f; };
    l.cameraDirFrame = [this](float dir, int32_t n) {
      cameraDirs.push_back(dir);
      cameraDirFrames.push_back(n);
    };
    l.cameraSetDir = [this](float dir) { cameraDirs.push_back(dir); };
    l.cameraMode = [this](int32_t mode, int32_t) { cameraModes.push_back(mode); };
    l.cameraModeOnly = [this](int32_t mode) { cameraModes.push_back(mode); };
    l.cameraNormal = [this] { ++cameraNormals; };
    l.stop = [this](int32_t mode) { stops.push_back(mode); };
    l.fadeOut = [this] { calls.push_back("fade out"); };
    l.fadeIn = [this] { calls.push_back("fade in"); };
    l.fadeEnded = [this] { return fadeEnded; };
    l.playSe = [this](int32_t id) { sounds.push_back(id); };
    // The fixed 5 is what the player keeps to stop the sound later, so tests can look for it.
    l.playerSe = [this](int32_t id) {
      sounds.push_back(id);
      return 5;
    };
    l.playerSeStop = [this](int32_t channel) { calls.push_back("player se stop " + std::to_string(channel)); };
    l.floorSe = [this] { return floorSe; };
    // The handle returned is the number of effects so far, so the first one gets 1 and never 0.
    l.modelEffect = [this](int32_t effect, int32_t point, bool loop) {
      effects.push_back({effect, point, loop});
      return static_cast<int32_t>(effects.size());
    };
    l.effectDelete = [this](int32_t handle) { calls.push_back("effect delete " + std::to_string(handle)); };
    l.searchPress = [this] { return searchPress; };
  }
  void TearDown() override {
    FieldMap::SetCurrentMapId(-1);
    std::memset(static_cast<void*>(SynGame_GetSaveData()), 0, sizeof(SAVEDATA));
  }

  // A locator: position, forward length (the z axis) and side length (the x axis).
  static Vop::Mobile::Matrix44 locator(const Vector3& at, float length, float side = 1.0f) {
    Vop::Mobile::Matrix44 m;
    m.m[0] = side;
    m.m[10] = length;
    m.m[12] = at.x;
    m.m[13] = at.y;
    m.m[14] = at.z;
    return m;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) player.update();
  }
  // Runs frames until the state is reached (at most limit); answers the frames run.
  int untilState(int32_t state, int limit = 200) {
    int n = 0;
    while (player.mState != state && n < limit) {
      player.update();
      ++n;
    }
    return n;
  }

  struct Effect {
    int32_t id, point;
    bool loop;
  };

  PlayerGroundScene scene;
  FieldPlace place;
  FieldPlayer player;
  // True stops the field: mapMoveAllowed then answers false.
  bool held = false;
  bool autoRun = true;
  bool fadeEnded = false;
  bool searchPress = false;
  int32_t floorSe = 0;
  Vector3 stick;
  std::vector<int32_t> inputStates;
  std::vector<float> cameraDirs;
  std::vector<int32_t> cameraDirFrames;
  std::vector<int32_t> cameraModes;
  int cameraNormals = 0;
  std::vector<int32_t> stops;
  std::vector<std::string> calls;
  std::vector<int32_t> sounds;
  std::vector<Effect> effects;
};
