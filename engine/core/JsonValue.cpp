/*
 * Turns JSON values into typed C++ values and throws JsonValueError when the kind, size or range
 * does not fit. Errors start with an empty path, which outer readers fill in through Within.
 * Narrower integers are read as long long and then range checked, while float fields, vector
 * elements and numeric colours pass through ToFloat.
 */
#include "engine/core/JsonValue.h"

#include <cmath>
#include <limits>

namespace engine {

// The integer test must come before the general number test, which is true for integers too.
std::string JsonTypeName(const nlohmann::json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "a boolean";
    if (j.is_number_integer()) return "an integer";
    if (j.is_number()) return "a number";
    if (j.is_string()) return "a string";
    if (j.is_array()) return "an array";
    return "an object";
}

void FromJsonValue(const nlohmann::json& j, bool& out) {
    if (!j.is_boolean()) throw JsonValueError("", "a boolean, got " + JsonTypeName(j));
    out = j.get<bool>();
}

void FromJsonValue(const nlohmann::json& j, long long& out) {
    if (j.is_number_integer()) {
        out = j.get<long long>();
        return;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // A float without a fraction counts as an integer: 3.0 gives 3, while 3.5 falls through to
        // the error. The bound lies just under 2^53 (about 9.007e15), up to which a double holds
        // every integer exactly.
        if (std::floor(d) == d && std::abs(d) < 9.0e15) {
            out = static_cast<long long>(d);
            return;
        }
    }
    throw JsonValueError("", "an integer, got " + JsonTypeName(j));
}

void FromJsonValue(const nlohmann::json& j, int& out) {
    // Reading the wider type first lets the check see the real number: 3000000000 fits long long
    // and is refused here instead of being changed by the cast.
    long long v = 0;
    FromJsonValue(j, v);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw JsonValueError("", "a 32-bit integer, got " + std::to_string(v));
    out = static_cast<int>(v);
}

void FromJsonValue(const nlohmann::json& j, unsigned& out) {
    long long v = 0;
    FromJsonValue(j, v);
    if (v < 0 || v > std::numeric_limits<unsigned>::max())
        throw JsonValueError("", "an unsigned 32-bit integer, got " + std::to_string(v));
    out = static_cast<unsigned>(v);
}

void FromJsonValue(const nlohmann::json& j, unsigned long& out) {
    long long v = 0;
    FromJsonValue(j, v);
    if (v < 0) throw JsonValueError("", "a non-negative integer, got " + std::to_string(v));
    out = static_cast<unsigned long>(v);
}

void FromJsonValue(const nlohmann::json& j, double& out) {
    if (!j.is_number()) throw JsonValueError("", "a number, got " + JsonTypeName(j));
    out = j.get<double>();
}

namespace {

// A float field never holds an infinity: a designer's typo of a huge number is refused.
float ToFloat(const nlohmann::json& j, const std::string& expected) {
    const double d = j.get<double>();
    // The negated comparison also refuses NaN, for which <= is false. 1e39 is refused because the
    // largest float is about 3.4e38.
    if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
        throw JsonValueError("", expected + " a float can hold, got " + j.dump());
    return static_cast<float>(d);
}

}  // namespace

void FromJsonValue(const nlohmann::json& j, float& out) {
    if (!j.is_number()) throw JsonValueError("", "a number, got " + JsonTypeName(j));
    out = ToFloat(j, "a number");
}

// A stream prints 0 and 1 as they are, where std::to_string would give 0.000000 and 1.000000.
std::string RangeText(const Range& range) {
    std::ostringstream text;
    text << "a number from " << range.min << " to " << range.max;
    return text.str();
}

void FromJsonValue(const nlohmann::json& j, std::string& out) {
    if (!j.is_string()) throw JsonValueError("", "a string, got " + JsonTypeName(j));
    out = j.get<std::string>();
}

namespace {

// Takes an array of exactly N numbers, or an object with the first N of the keys x, y, z, w;
// further keys are ignored. Elements are stored as they are read, so an error part way leaves the
// earlier ones written.
template <int N, class V>
void ReadVector(const nlohmann::json& j, V& out) {
    static const char* names[] = {"x", "y", "z", "w"};
    const std::string expected = "an array of " + std::to_string(N) + " numbers";
    if (j.is_array()) {
        if (j.size() != N)
            throw JsonValueError("", expected + ", got " + std::to_string(j.size()) + " elements");
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number())
                throw JsonValueError(
                    "", expected + ", element " + std::to_string(i) + " is " + JsonTypeName(j[i]));
            out[i] = ToFloat(j[i], "numbers");
        }
        return;
    }
    if (j.is_object()) {
        for (int i = 0; i < N; ++i) {
            auto it = j.find(names[i]);
            if (it == j.end() || !it->is_number()) throw JsonValueError("", expected);
            out[i] = ToFloat(*it, "numbers");
        }
        return;
    }
    throw JsonValueError("", expected + ", got " + JsonTypeName(j));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void FromJsonValue(const nlohmann::json& j, Vec2& out) {
    ReadVector<2>(j, out);
}
void FromJsonValue(const nlohmann::json& j, Vec3& out) {
    ReadVector<3>(j, out);
}

// Colours may also be written "#rrggbb" or "#rrggbbaa".
void FromJsonValue(const nlohmann::json& j, Vec4& out) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float c[4] = {0, 0, 0, 1};
            bool ok = true;
            // Each step reads the two digits after position i: "#ff8000" gives ff, 80 and 00, so
            // about (1, 0.502, 0), with alpha left at 1. The nine-character form also fills c[3].
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                const int hi = HexDigit(s[i + 1]);
                const int lo = i + 2 < s.size() ? HexDigit(s[i + 2]) : -1;
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = Vec4(c[0], c[1], c[2], c[3]);
                return;
            }
        }
        throw JsonValueError("", "a colour \"#rrggbb\" or [r, g, b, a], got \"" + s + "\"");
    }
    // Three numbers make an opaque colour. The object form goes to ReadVector<4>, so it must
    // include w.
    if (j.is_array() && j.size() == 3) {
        Vec3 rgb;
        ReadVector<3>(j, rgb);
        out = Vec4(rgb, 1.0f);
        return;
    }
    ReadVector<4>(j, out);
}

void FromJsonValue(const nlohmann::json& j, Quat& out) {
    Vec3 euler;
    // The vector error is replaced so that the message speaks of Euler angles; a wrong element
    // count is then reported only as "an array".
    try {
        ReadVector<3>(j, euler);
    } catch (const JsonValueError&) {
        throw JsonValueError("", "Euler angles in degrees [x, y, z], got " + JsonTypeName(j));
    }
    out = QuatFromEulerDegrees(euler);
}

}  // namespace engine
