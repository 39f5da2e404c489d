#pragma once
// GLSL ES 3.00 sources of the frontend's programs.

namespace frontend::shaders {

// Lit vertex-coloured meshes: hemisphere ambient plus a soft-banded sun, a touch of rim
// light, and haze towards the sky colour in the distance.
inline constexpr const char* kSceneVertex = R"(#version 300 es
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
out vec3 vNormal;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormalMatrix) * aNormal;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kSceneFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uTint;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
uniform vec3 uHaze;
uniform float uUnlit;
in vec3 vNormal;
in vec4 vColor;
in vec3 vWorld;
out vec4 fragColor;
void main() {
    vec4 base = vColor * uTint;
    if (uUnlit > 0.5) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    float ndl = dot(n, -uSunDir);
    float sun = smoothstep(-0.05, 0.35, ndl) * 0.75 + max(ndl, 0.0) * 0.25;
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 view = normalize(uEye - vWorld);
    float rim = pow(1.0 - max(dot(n, view), 0.0), 3.0) * 0.22;
    vec3 lit = base.rgb * (ambient + uSunColor * sun * 0.62) + rim;
    float dist = length(uEye - vWorld);
    float haze = clamp((dist - 30.0) / 60.0, 0.0, 0.7);
    fragColor = vec4(mix(lit, uHaze, haze), base.a);
}
)";

}  // namespace frontend::shaders
