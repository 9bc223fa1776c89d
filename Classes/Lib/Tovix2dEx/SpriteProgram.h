#pragma once

#include "tovix2d/renderer/GLProgramState.h"

namespace Tovix2dEx {

// The vertex stage of a tinted, textured sprite, for fragment stages that only change the colour.
extern const char* const kSpriteVertexSource;

// The program registered in the engine's program cache under `key`, made from the sprite vertex
// stage and `fragmentSource` the first time, so every owner shares one program.
tovix2d::GLProgram* sharedSpriteProgram(const char* key, const char* fragmentSource);

}  // namespace Tovix2dEx
