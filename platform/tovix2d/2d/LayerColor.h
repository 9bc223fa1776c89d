#pragma once

#include "tovix2d/2d/Layer.h"

namespace tovix2d {

// A layer filled with one colour; its opacity is the colour's alpha.
class LayerColor : public Layer {
public:
  static LayerColor* create();
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);

  bool init() override;
  virtual bool initWithColor(const Color4B& color);
  virtual bool initWithColor(const Color4B& color, float width, float height);

  void changeWidth(float width);
  void changeHeight(float height);
  void changeWidthAndHeight(float width, float height);

  void draw(Renderer* renderer, const Mat4& transform, std::uint32_t flags) override;
};

}  // namespace tovix2d
