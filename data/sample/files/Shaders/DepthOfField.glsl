// Depth of field: one text for both stages (VERTEX_SHADER, FRAGMENT_SHADER) and two variants.
// MASK draws a mesh into the mask buffer: the mask level is the depth seen from the mask
// camera, scaled by u_alpha for the near range. SKELETAL_ANIMATION skins the mesh first.
// BOKEH lays the reduced image over the target, weighted by the mask.

#ifdef MASK
#ifdef VERTEX_SHADER
attribute vec4 a_position;
uniform mat4 u_MVPMatrix;
#ifdef SKELETAL_ANIMATION
attribute vec4 a_blendWeight;
attribute vec4 a_blendIndex;
const int SKINNING_JOINT_COUNT = 60;
uniform vec4 u_matrixPalette[SKINNING_JOINT_COUNT * 3];
vec4 skinned(vec4 p) {
  vec4 result = vec4(0.0);
  for (int i = 0; i < 4; ++i) {
    int index = int(a_blendIndex[i]) * 3;
    float w = a_blendWeight[i];
    result.x += dot(p, u_matrixPalette[index]) * w;
    result.y += dot(p, u_matrixPalette[index + 1]) * w;
    result.z += dot(p, u_matrixPalette[index + 2]) * w;
  }
  result.w = p.w;
  return result;
}
#else
vec4 skinned(vec4 p) { return p; }
#endif
varying float v_depth;
void main() {
  gl_Position = u_MVPMatrix * skinned(a_position);
  v_depth = gl_Position.z / gl_Position.w * 0.5 + 0.5;
}
#endif
#ifdef FRAGMENT_SHADER
uniform float u_alpha;
varying float v_depth;
void main() {
  float level = max(v_depth, u_alpha);
  gl_FragColor = vec4(level, level, level, 1.0);
}
#endif
#endif

#ifdef BOKEH
#ifdef VERTEX_SHADER
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying vec2 v_texCoord;
void main() {
  gl_Position = u_MVPMatrix * a_position;
  v_texCoord = a_texCoord;
}
#endif
#ifdef FRAGMENT_SHADER
uniform sampler2D u_texture;
uniform sampler2D u_mask_texture;
varying vec2 v_texCoord;
void main() {
  vec4 reduced = texture2D(u_texture, v_texCoord);
  float level = texture2D(u_mask_texture, v_texCoord).r;
  gl_FragColor = vec4(reduced.rgb, level);
}
#endif
#endif
