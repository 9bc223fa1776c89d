/*
 * Wraps a ground behaviour, given as Frame, so that it runs at a flying height kept by a
 * FieldMonsterSky helper. Each update steps the height, lets Frame act, then applies the vertical
 * move, and the whistle reaction is replaced by one shared gesture.
 */
#pragma once

#include <memory>

#include "Tarno/Field/FieldMonster.h"
#include "Tarno/Field/FieldMonsterMainAICircle.h"
#include "Tarno/Field/FieldMonsterMainAILoiter.h"
#include "Tarno/Field/FieldMonsterMainAIPathMoveLoop.h"
#include "Tarno/Field/FieldMonsterMainAIWait.h"
#include "Tarno/Field/FieldMonsterSky.h"

// A ground behaviour flown at the altitude of its type; a whistle makes the flyer dive.
template <class Frame, int BaseId>
class FieldMonsterMainAISkyOf : public Frame {
public:
  static constexpr int WHISTLE_GESTURE = 304;
  static constexpr float ALTITUDE_STEP = 0.0f;  // the default 0.1 a frame

  // The behaviour id is the base id plus the type: a loiterer with base 14 and type 1 gets 15.
  FieldMonsterMainAISkyOf(FieldMonster* monster, int type)
      : Frame(monster, BaseId + type), mSky(std::make_unique<FieldMonsterSky>(monster, type)) {
    mSky->SetTargetAltitude();
  }
  bool Init() override {
    Frame::Init();
    // Repeated after Frame::Init so that the flying altitude has the last word.
    mSky->SetTargetAltitude();
    return true;
  }
  void InitHeightOffset() override { mSky->SetOfsHeight(); }
  void Update() override {
    // Frame is a template parameter, so inherited members are found only through this->.
    this->mMonster->UpdateHightOffset(ALTITUDE_STEP);
    Frame::Update();
    this->mMonster->MovePosVertical();
  }
  bool CheckWhistle() override {
    if (!this->mMonster->IsMoveArea() || !this->IsAffectedWhistle()) return false;
    this->mMonster->EndMonsterNotHit();
    this->mMonster->SetGesture(true, WHISTLE_GESTURE);
    return true;
  }

  std::unique_ptr<FieldMonsterSky> mSky;
};

using FieldMonsterMainAISkyWait = FieldMonsterMainAISkyOf<FieldMonsterMainAIWait, 11>;
using FieldMonsterMainAISkyLoiter = FieldMonsterMainAISkyOf<FieldMonsterMainAILoiter, 14>;
using FieldMonsterMainAISkyPathMove = FieldMonsterMainAISkyOf<FieldMonsterMainAIPathMoveLoop, 44>;
using FieldMonsterMainAISkyCircle = FieldMonsterMainAISkyOf<FieldMonsterMainAICircle, 5>;
