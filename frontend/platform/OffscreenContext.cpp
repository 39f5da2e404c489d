/*
 * Creates an OpenGL ES 3.0 context through EGL with no window. Create tries up to two displays,
 * and Init does the work for each: it starts EGL, picks a config, creates the context, makes it
 * current and reads the renderer's name. An Init that fails undoes its own steps and leaves the
 * handles null, so the same object can serve the next try. The destructor releases whatever a
 * successful Init kept.
 */
#include "frontend/platform/OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "engine/core/Log.h"
#include "frontend/render/Gl.h"
#include "frontend/render/SoftwareThreads.h"

namespace frontend {
namespace {

bool HasClientExtension(const char* name) {
    // Without a display EGL lists its client extensions, which can be asked for before anything is
    // initialised. Null means it can't list them and counts as absent.
    const char* list = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    return list != nullptr && std::strstr(list, name) != nullptr;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create() {
    SetSoftwareRendererThreads();
    std::unique_ptr<OffscreenContext> ctx(new OffscreenContext());
    if (HasClientExtension("EGL_MESA_platform_surfaceless")) {
        // An extension function has to be looked up at run time, and the lookup may return null.
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay != nullptr) {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (display != EGL_NO_DISPLAY && ctx->Init(display, true)) {
                SpreadSoftwareRendererThreads();
                return ctx;
            }
        }
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display != EGL_NO_DISPLAY && ctx->Init(display, false)) {
        SpreadSoftwareRendererThreads();
        return ctx;
    }
    engine::Log::Warning("Offscreen: no EGL context for OpenGL ES 3.0 could be created");
    return nullptr;
}

bool OffscreenContext::Init(void* displayHandle, bool surfaceless) {
    EGLDisplay display = displayHandle;
    EGLint major = 0;
    EGLint minor = 0;
    if (!eglInitialize(display, &major, &minor)) return false;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        eglTerminate(display);
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE,
                                    EGL_OPENGL_ES3_BIT,
                                    EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    eglChooseConfig(display, configAttribs, &config, 1, &count);
    // A surfaceless context can go on without a config, using EGL_NO_CONFIG_KHR below; the pbuffer
    // path needs one for its surface.
    if (count == 0 && !surfaceless) {
        eglTerminate(display);
        return false;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                     EGL_NONE};
    EGLContext context = eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR,
                                          EGL_NO_CONTEXT, contextAttribs);
    if (context == EGL_NO_CONTEXT) {
        eglTerminate(display);
        return false;
    }
    EGLSurface surface = EGL_NO_SURFACE;
    if (!surfaceless) {
        // The pbuffer is there so the context has a surface to be made current with. If its
        // creation fails, surface equals EGL_NO_SURFACE and MakeCurrent decides whether the
        // context works without one.
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttribs);
    }
    // MakeCurrent reads these members, so they are set before it is known to succeed.
    display_ = display;
    context_ = context;
    surface_ = surface;
    if (!MakeCurrent()) {
        eglDestroyContext(display, context);
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        eglTerminate(display);
        // A null display_ tells the destructor that nothing is left to release.
        display_ = context_ = surface_ = nullptr;
        return false;
    }
    // glGetString needs a current context, hence its place after MakeCurrent.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    renderer_ = name != nullptr ? name : "unknown";
    engine::Log::Info("Offscreen: OpenGL ES context on " + renderer_);
    return true;
}

// One surface serves for both drawing and reading; on the surfaceless path it is EGL_NO_SURFACE.
bool OffscreenContext::MakeCurrent() {
    return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
}

OffscreenContext::~OffscreenContext() {
    if (display_ == nullptr) return;
    // EGL puts off destroying a context or surface that is still current, so both are let go
    // first, and the display is terminated last.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != nullptr) eglDestroySurface(display_, surface_);
    eglDestroyContext(display_, context_);
    eglTerminate(display_);
}

}  // namespace frontend
