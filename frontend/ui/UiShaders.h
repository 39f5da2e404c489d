#pragma once
// GLSL ES 3.00 sources of the 2D canvas pass.

namespace frontend::shaders {

inline constexpr const char* kUiVertex = R"(#version 300 es
uniform vec2 uScreen;
in vec2 aPosition;  // pixels, origin top-left
in vec2 aUv;
out vec2 vUv;
out vec2 vPixel;
void main() {
    vUv = aUv;
    vPixel = aPosition;
    vec2 ndc = vec2(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// uMode 0: a rounded rectangle (uRect = centre and half size in pixels, uRadius);
// 1: a texture times the colour; 2: distance-field text with an optional outline.
// Fills cut the shape: uFill.x = method (0 none, 1 horizontal, 2 radial), .y = amount.
inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
uniform int uMode;
uniform vec4 uColor;
uniform vec4 uOutline;
uniform float uOutlineWidth;
uniform vec4 uRect;
uniform float uRadius;
uniform vec2 uFill;
uniform sampler2D uTexture;
in vec2 vUv;
in vec2 vPixel;
out vec4 fragColor;
void main() {
    vec2 local = vPixel - uRect.xy;
    if (uFill.x > 0.5 && uFill.x < 1.5) {
        if ((local.x + uRect.z) / (2.0 * uRect.z) > uFill.y) discard;
    } else if (uFill.x > 1.5) {
        float a = atan(local.x, -local.y);
        if (a < 0.0) a += 6.2831853;
        if (a / 6.2831853 > uFill.y) discard;
    }
    if (uMode == 0) {
        vec2 q = abs(local) - uRect.zw + vec2(uRadius);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
        float cover = clamp(0.5 - d, 0.0, 1.0);
        fragColor = vec4(uColor.rgb, uColor.a * cover);
    } else if (uMode == 1) {
        fragColor = texture(uTexture, vUv) * uColor;
    } else {
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d), 1e-4) * 0.7;
        float fill = smoothstep(0.5 - w, 0.5 + w, d);
        float edge = 0.5 - uOutlineWidth * 0.5;
        float outline = smoothstep(edge - w, edge + w, d) * step(0.001, uOutlineWidth);
        vec3 rgb = mix(uOutline.rgb, uColor.rgb, fill);
        float alpha = max(fill * uColor.a, outline * uOutline.a);
        fragColor = vec4(rgb, alpha);
    }
}
)";

}  // namespace frontend::shaders
