#pragma once
// The window's pixel format on Mesa is blue, green, red, alpha; the software renderer
// fills a colour target of that format several times faster than an RGBA one. OpenGL ES
// offers it (GL_BGRA_EXT) for textures where the driver has the extension, never for
// renderbuffers. Reading such a target back with GL_RGBA still gives RGBA rows.

namespace frontend {

// Whether the driver offers textures of the window's format (needs a current context).
bool WindowFormatOffered();
// Gives the texture bound to GL_TEXTURE_2D storage of the window's format; false (with
// a log line, once) when the driver does not offer it or refuses, the texture then left
// for the caller to give RGBA storage.
bool AllocateWindowFormat(int width, int height);
// A framebuffer over such a texture came out incomplete: logs it, and from then on
// AllocateWindowFormat() declines so callers fall back to RGBA.
void WindowFormatIncomplete();

}  // namespace frontend
