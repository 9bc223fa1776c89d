// Shadow casters: the light camera draws each caster's depth into an RGBA8888 target.
// SHADOW_MAP_VERTEX_SHADER / SHADOW_MAP_FRAGMENT_SHADER pick the stage, SKELETAL_ANIMATION
// skins the mesh first. DEPTH_ACCURACY_HIGH packs the depth into all four channels,
// DEPTH_ACCURACY_LOW keeps it in red; receivers read it back with the same encoding.

#ifdef SHADOW_MAP_VERTEX_SHADER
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

#ifdef SHADOW_MAP_FRAGMENT_SHADER
varying float v_depth;
void main() {
#ifdef DEPTH_ACCURACY_HIGH
  vec4 packed = fract(v_depth * vec4(1.0, 255.0, 65025.0, 16581375.0));
  packed -= packed.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
  gl_FragColor = packed;
#else
  gl_FragColor = vec4(v_depth, 0.0, 0.0, 1.0);
#endif
}
#endif
