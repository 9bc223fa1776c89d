#pragma once

#include <memory>

#include "App/SceneMenuBase.h"

// The menu scenes that the field selects, each fixed to its two menu ids. Those whose menus
// nothing runs go back to the field rather than stall.
template <int Upper, int Lower>
class SceneMenuIdle : public SceneMenuBase {
public:
  SceneMenuIdle() : SceneMenuBase(Upper, Lower) {}
  static std::unique_ptr<Vop::SceneBase> Create() { return std::make_unique<SceneMenuIdle>(); }
  void OnUpdate() override {
    SceneMenuBase::OnUpdate();
    leaveUnhandled();
  }
};

using SceneCoupling = SceneMenuIdle<2, 4>;
using SceneMarriageMtg = SceneMenuIdle<6, 18>;
using SceneShopKeeping = SceneMenuIdle<62, 33>;
using SceneDeleteMemberList = SceneMenuIdle<74, 53>;
using SceneDeleteMemberListForce = SceneMenuIdle<74, 54>;
using SceneTrialEnd = SceneMenuIdle<2, 293>;
using SceneWifiMarriageMtg = SceneMenuIdle<7, 24>;
using SceneNetLobbyStartSave = SceneMenuIdle<2, 65>;
using SceneBossCheck = SceneMenuIdle<67, 301>;
using SceneSaveCheck = SceneMenuIdle<67, 300>;

// The profile scenes' base: the menu scene's behaviour, nothing of its own.
class SceneProfile : public SceneMenuBase {
public:
  using SceneMenuBase::SceneMenuBase;
};

class SceneProfileLobby : public SceneProfile {
public:
  SceneProfileLobby() : SceneProfile(68, 255) {}
  static std::unique_ptr<Vop::SceneBase> Create() { return std::make_unique<SceneProfileLobby>(); }
  void OnUpdate() override {
    SceneProfile::OnUpdate();
    leaveUnhandled();
  }
};

// The key-quest results, which leave once their menu closes.
template <int Upper, int Lower>
class SceneMissionResult : public SceneMenuBase {
public:
  SceneMissionResult() : SceneMenuBase(Upper, Lower) {}
  static std::unique_ptr<Vop::SceneBase> Create() { return std::make_unique<SceneMissionResult>(); }
};

using SceneResultMissionSuccess = SceneMissionResult<86, 3>;
using SceneResultMissionFailure = SceneMissionResult<87, 305>;

// The library fades the 3D screen in as it opens.
class SceneLibrary : public SceneMenuBase {
public:
  SceneLibrary() : SceneMenuBase(62, 144) {}
  static std::unique_ptr<Vop::SceneBase> Create();
  bool OnInitialize() override;
  void OnUpdate() override;
};
