#pragma once
// A linked GLSL ES 3.00 program with its uniform locations looked up once per name.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace frontend {

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure logs the compiler's message under `name` and
    // returns false.
    // Attributes get the locations of their order in `attributes`; without a list the
    // mesh layout (aPosition, aNormal, aColor) is used.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource,
               const std::vector<std::string>& attributes = {});
    bool Valid() const { return program_ != 0; }
    void Use() const;
    int AttribLocation(const char* attribute) const;

    void Set(const char* uniform, float value);
    void Set(const char* uniform, int value);
    void Set(const char* uniform, const engine::Vec2& value);
    void Set(const char* uniform, const engine::Vec3& value);
    void Set(const char* uniform, const engine::Vec4& value);
    void Set(const char* uniform, const engine::Mat4& value);

  private:
    int Location(const char* uniform);

    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace frontend
