/*
 * Tries to give the bound texture storage in the window's channel order and tells the caller when
 * to use RGBA instead. The extension list is read once, at the first allocation, and one shared
 * flag turns every later attempt down after an incomplete framebuffer.
 */
#include "frontend/render/WindowFormat.h"

#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "frontend/render/Gl.h"

namespace frontend {
namespace {

constexpr GLenum kBgra = 0x80E1;  // GL_BGRA_EXT

bool& Declined() {
    static bool declined = false;
    return declined;
}

// Only the first reason in the process is logged; later ones are dropped.
void LogFallbackOnce(const char* why) {
    static bool logged = false;
    if (logged) return;
    logged = true;
    engine::Log::Info(std::string("WindowFormat: ") + why + "; colour targets stay RGBA");
}

}  // namespace

bool WindowFormatOffered() {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name =
            reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (name != nullptr && std::strcmp(name, "GL_EXT_texture_format_BGRA8888") == 0)
            return true;
    }
    return false;
}

bool AllocateWindowFormat(int width, int height) {
    static const bool offered = WindowFormatOffered();
    if (Declined()) return false;
    if (!offered) {
        LogFallbackOnce("the driver offers no GL_BGRA_EXT textures");
        return false;
    }
    // An error left by earlier calls would pass for a refusal of this texture.
    while (glGetError() != GL_NO_ERROR) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(kBgra), width, height, 0, kBgra,
                 GL_UNSIGNED_BYTE, nullptr);
    // Declined() stays unset here, so another size is tried afresh.
    if (glGetError() != GL_NO_ERROR) {
        LogFallbackOnce("the driver refuses a GL_BGRA_EXT texture");
        return false;
    }
    return true;
}

void WindowFormatIncomplete() {
    Declined() = true;
    LogFallbackOnce("a framebuffer over a GL_BGRA_EXT texture is incomplete");
}

}  // namespace frontend
