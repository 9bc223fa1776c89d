#pragma once

#include <functional>
#include <string>

// The named easings that key frames of scene-file clips may give the segment after them. Each
// maps the linear progress through a segment to the shaped progress.
namespace creator {
namespace Easing {

using Function = std::function<float(float)>;

// The easing of that name; the linear easing for a name the table does not hold.
Function getFunction(const std::string& name);

// First half the second curve squeezed into [0, 0.5), second half the first curve in [0.5, 1].
Function makeOutIn(Function first, Function second);

float constant(float k);
float linear(float k);
float quadIn(float k);
float quadOut(float k);
float quadInOut(float k);
float cubicIn(float k);
float cubicOut(float k);
float cubicInOut(float k);
float quartIn(float k);
float quartOut(float k);
float quartInOut(float k);
float quintIn(float k);
float quintOut(float k);
float quintInOut(float k);
float sineIn(float k);
float sineOut(float k);
float sineInOut(float k);
float expoIn(float k);
float expoOut(float k);
float expoInOut(float k);
float circIn(float k);
float circOut(float k);
float circInOut(float k);
float elasticIn(float k);
float elasticOut(float k);
float elasticInOut(float k);
float backIn(float k);
float backOut(float k);
float backInOut(float k);
float bounceIn(float k);
float bounceOut(float k);
float bounceInOut(float k);
float smooth(float k);
float fade(float k);

}  // namespace Easing
}  // namespace creator
