#pragma once

#include <memory>

#include "BattleView/Battle2DEffects.h"

namespace tovix2d {
class Node;
}

// The scene-file forms of the battle's 2D effects (number pop-ups, the message window row with
// the chain multiplier, the scout gauge) on the HUD layer. Built with the application frame,
// which hands the battle this factory.
class Battle2DSceneFactory : public Battle2DEffectFactory {
public:
  // The layer the effects go onto; null takes the scene render tree's HUD layer.
  explicit Battle2DSceneFactory(tovix2d::Node* layer = nullptr) : m_layer(layer) {}
  std::unique_ptr<POPEffect> CreatePop(int kind) override;
  std::unique_ptr<StringWindowEffect> CreateStringWindow() override;
  std::unique_ptr<ScoutGuageEffect> CreateScoutGauge() override;

  tovix2d::Node* layer() const;

private:
  tovix2d::Node* m_layer;
};
