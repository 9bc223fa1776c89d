#pragma once

#include <memory>

#include "App/SceneDemoBase.h"

// The event scene that the field selects: plays a demo script on the field, then goes where
// the field's code sends it.
class SceneDemo : public SceneDemoBase {
public:
  static std::unique_ptr<Vop::SceneBase> Create();

  bool OnInitialize() override;
  void OnUpdate() override;

  // The confirmation of the skip button calls it.
  static void Skip();
  static void GotoBattle();
  static void GotoTitle();
  static void GotoField();
  // The change a field code asks for in a demo (8 field, 1 title, 0 battle); false for others.
  static bool ChangeByFieldCode(int code);
};
