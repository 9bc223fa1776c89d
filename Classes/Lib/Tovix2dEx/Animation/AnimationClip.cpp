/*
 * Creates an empty clip, to be filled through its setters.
 */
#include "Tovix2dEx/Animation/AnimationClip.h"

namespace creator {

AnimationClip* AnimationClip::create() { return tovix2d::createAutoreleased<AnimationClip>(); }

}  // namespace creator
