#pragma once

#include <memory>

#include "Scene/SceneBase.h"

// The field: drives the field controller and picks the next scene by the code it returns.
class SceneField : public Vop::SceneBase {
public:
  static std::unique_ptr<Vop::SceneBase> Create();

  ~SceneField() override;
  bool OnInitialize() override;
  void OnUpdate() override;

  // The change a field code asks for; false when the code names no scene.
  static bool ChangeByFieldCode(int code);
  // A scene left with nothing to run goes back to the field instead of stalling the game.
  static void ReturnToFieldUnhandled(const char* what, int value);
};
