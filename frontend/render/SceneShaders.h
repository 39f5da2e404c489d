#pragma once
// GLSL ES 3.00 sources of the scene program. The renderer compiles it twice: with FLAT
// defined, the colour is the triangle's last vertex's (for meshes of one colour per
// face, whose vertices are shared between faces); without, colours blend across faces.

namespace frontend::shaders {

// Faces are flat, so light is the same across a face: it is worked out per vertex and
// the fragment stage only writes a colour, which keeps software rendering fast.
// Hemisphere ambient, a soft-banded sun, a touch of rim light, haze in the distance.
// uMode: 0 lit, 1 unlit (effects, shadows), 2 water: the vertex colour laid over the
// open water's colour by its alpha, opaque, with the foam (alpha near 1) swelling.
inline constexpr const char* kSceneVertexBody = R"(
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform vec4 uTint;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
uniform vec3 uHaze;
uniform vec3 uWater;
uniform float uTime;
uniform float uMode;
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
#ifdef FLAT
flat out vec4 vColor;
#else
out vec4 vColor;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    vec4 base = aColor * uTint;
    if (uMode > 1.5) {
        float foam = smoothstep(0.75, 1.0, aColor.a);
        float swell = foam * 0.12 * sin(uTime * 1.6);
        vColor = vec4(mix(uWater, aColor.rgb, clamp(aColor.a + swell, 0.0, 1.0)), 1.0);
        return;
    }
    if (uMode > 0.5) {
        vColor = base;
        return;
    }
    vec3 n = normalize(mat3(uNormalMatrix) * aNormal);
    float ndl = dot(n, -uSunDir);
    float sun = smoothstep(-0.05, 0.35, ndl) * 0.75 + max(ndl, 0.0) * 0.25;
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 toEye = uEye - world.xyz;
    float dist = length(toEye);
    float facing = max(dot(n, toEye / max(dist, 1e-4)), 0.0);
    float rim = (1.0 - facing) * (1.0 - facing) * (1.0 - facing) * 0.22;
    vec3 lit = base.rgb * (ambient + uSunColor * sun * 0.62) + rim;
    float haze = clamp((dist - 30.0) / 60.0, 0.0, 0.7);
    vColor = vec4(mix(lit, uHaze, haze), base.a);
}
)";

inline constexpr const char* kSceneFragmentBody = R"(
precision mediump float;
#ifdef FLAT
flat in vec4 vColor;
#else
in vec4 vColor;
#endif
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

}  // namespace frontend::shaders
