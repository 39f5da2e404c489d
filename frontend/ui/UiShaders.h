#pragma once
// GLSL ES 3.00 sources of the 2D canvas pass. Every quad carries its whole style in its
// vertices, so runs of quads draw in one call. The fragment source is compiled once per
// kind of quad (the #define picked by UiRenderer): on a software renderer every
// instruction costs per pixel, so a plain panel must not pay for text or radial fills.

namespace frontend::shaders {

inline constexpr const char* kUiVertex = R"(#version 300 es
uniform vec2 uScreen;
in vec2 aPosition;  // pixels, origin top-left
in vec2 aUv;
in vec4 aColor;
in vec4 aRect;      // centre and half size in pixels
in vec4 aStyle;     // kind, corner radius, fill method, fill amount
in vec4 aOutline;   // outline colour
in float aOutlineWidth;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vRect;
flat out vec4 vStyle;
flat out vec4 vOutline;
flat out float vOutlineWidth;
flat out vec3 vRamp;  // text: coverage = clamp(distance * x + y), outline's: * x + z
void main() {
    vUv = aUv;
    vLocal = aPosition - aRect.xy;
    vColor = aColor;
    vRect = aRect;
    vStyle = aStyle;
    vOutline = aOutline;
    vOutlineWidth = aOutlineWidth;
    // Text's soft edge is a straight ramp across the band of distances one screen pixel
    // wide on each side of the edge (aStyle.y), worked out here once per glyph instead of
    // per pixel.
    float slope = 0.5 / max(aStyle.y, 1e-4);
    vRamp = vec3(slope, 0.5 - 0.5 * slope, 0.5 - (0.5 - aOutlineWidth * 0.5) * slope);
    vec2 ndc = vec2(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Appended after "#version 300 es" and one of: PLAIN, ROUNDED, IMAGE, TEXT, each
// optionally with HORIZONTAL or RADIAL (a cut shape: the discard costs even unused);
// TEXT optionally with OUTLINED instead.
inline constexpr const char* kUiFragmentBody = R"(
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vRect;
flat in vec4 vStyle;
flat in vec4 vOutline;
flat in float vOutlineWidth;
flat in vec3 vRamp;
out vec4 fragColor;
void main() {
#ifdef RADIAL
    float a = atan(vLocal.x, -vLocal.y);
    if (a < 0.0) a += 6.2831853;
    if (a > vStyle.w * 6.2831853) discard;
#elif defined(HORIZONTAL)
    if (vLocal.x + vRect.z > vStyle.w * 2.0 * vRect.z) discard;
#endif
#if defined(PLAIN)
    fragColor = vColor;
#elif defined(ROUNDED)
    float radius = vStyle.y;
    vec2 q = abs(vLocal) - vRect.zw + vec2(radius);
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - d, 0.0, 1.0));
#elif defined(IMAGE)
    fragColor = texture(uTexture, vUv) * vColor;
#elif defined(OUTLINED)
    float d = texture(uTexture, vUv).r;
    float fill = clamp(d * vRamp.x + vRamp.y, 0.0, 1.0);
    float outline = clamp(d * vRamp.x + vRamp.z, 0.0, 1.0);
    fragColor = vec4(mix(vOutline.rgb, vColor.rgb, fill), max(fill * vColor.a, outline * vOutline.a));
#else
    float fill = clamp(texture(uTexture, vUv).r * vRamp.x + vRamp.y, 0.0, 1.0);
    fragColor = vec4(vColor.rgb, fill * vColor.a);
#endif
}
)";

}  // namespace frontend::shaders
