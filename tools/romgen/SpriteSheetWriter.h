#pragma once

#include <string>
#include <vector>

namespace romgen {

// Writes the property list of a sprite sheet: a "frames" dictionary with each frame's place
// in the texture and a "metadata" dictionary naming the texture, in format 2 ("frame",
// "offset", "rotated", "sourceSize") or format 3 ("textureRect", "spriteOffset",
// "textureRotated", "spriteSourceSize", "spriteSize", "aliases").
class SpriteSheetWriter {
public:
  struct Frame {
    std::string name;
    float x = 0, y = 0, width = 0, height = 0;
    bool rotated = false;
    float offsetX = 0, offsetY = 0;
    // Untrimmed size; 0 takes the rectangle's.
    float sourceWidth = 0, sourceHeight = 0;
    std::vector<std::string> aliases;
  };

  explicit SpriteSheetWriter(std::string textureFileName, int format = 2);

  void add(const Frame& frame);
  // The size stored in the metadata.
  void setTextureSize(float width, float height);

  std::string text() const;

private:
  std::string m_texture;
  int m_format;
  float m_textureWidth = 0;
  float m_textureHeight = 0;
  std::vector<Frame> m_frames;
};

}  // namespace romgen
