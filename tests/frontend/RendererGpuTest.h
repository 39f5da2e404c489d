// A frame renderer on the frontend tests' shared context, for tests that draw and read
// back pixels. Skipped where no EGL context for OpenGL ES 3.0 can be made.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "SharedGlContext.h"
#include "frontend/models/ArtCatalog.h"
#include "frontend/render/FrameRenderer.h"

namespace frontend {

class RendererGpuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (SharedGlContext() == nullptr) GTEST_SKIP() << "no EGL context for OpenGL ES 3.0";
        ASSERT_TRUE(SharedGlContext()->MakeCurrent());
        renderer = std::make_unique<FrameRenderer>(art);
        ASSERT_TRUE(renderer->Init());
    }
    ArtCatalog art;
    std::unique_ptr<FrameRenderer> renderer;
};

}  // namespace frontend
