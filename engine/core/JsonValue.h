#pragma once
// Reads typed values out of JSON for content fields, with errors that say what was
// expected. Supported: bool, integers, float, double, text, Vec2/3/4 ([x, y, z] or
// {"x":..}), Quat (Euler degrees [x, y, z]), enums with EnumNames (a name or a number),
// std::vector of any of these, Ref cells (their constant), and records that declare
// `template <class F> static void DescribeFields(F& f)` with RecordFields.
// A field may carry its sane range (Range): a value outside it is refused, with the range
// in the message. Numbers a float cannot hold are refused for every float field.
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Cell.h"
#include "engine/core/Math.h"

namespace engine {

class JsonValueError : public std::runtime_error {
  public:
    JsonValueError(std::string where, std::string expected)
        : std::runtime_error(where.empty() ? "expected " + expected
                                           : where + ": expected " + expected),
          where_(std::move(where)),
          expected_(std::move(expected)) {}
    const std::string& where() const { return where_; }
    const std::string& expected() const { return expected_; }
    // The same error one level further out ("items[2]" then "loot.items[2]").
    JsonValueError Within(const std::string& outer) const {
        return JsonValueError(
            where_.empty() ? outer : (where_[0] == '[' ? outer + where_ : outer + "." + where_),
            expected_);
    }

  private:
    std::string where_;
    std::string expected_;
};

// Specialise for an enum: a list of (value, name) pairs.
//   template <> struct EnumNames<Hand> { static const std::vector<std::pair<Hand, const char*>>&
//   Get(); };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::Get();
};

template <NamedEnum E>
const char* EnumToString(E value) {
    for (const auto& [v, n] : EnumNames<E>::Get())
        if (v == value) return n;
    return "";
}

template <NamedEnum E>
bool EnumFromString(const std::string& text, E& out) {
    for (const auto& [v, n] : EnumNames<E>::Get())
        if (text == n) {
            out = v;
            return true;
        }
    return false;
}

std::string JsonTypeName(const nlohmann::json& j);

void FromJsonValue(const nlohmann::json& j, bool& out);
void FromJsonValue(const nlohmann::json& j, int& out);
void FromJsonValue(const nlohmann::json& j, long long& out);
void FromJsonValue(const nlohmann::json& j, unsigned& out);
void FromJsonValue(const nlohmann::json& j, unsigned long& out);
void FromJsonValue(const nlohmann::json& j, float& out);
void FromJsonValue(const nlohmann::json& j, double& out);
void FromJsonValue(const nlohmann::json& j, std::string& out);
void FromJsonValue(const nlohmann::json& j, Vec2& out);
void FromJsonValue(const nlohmann::json& j, Vec3& out);
void FromJsonValue(const nlohmann::json& j, Vec4& out);
void FromJsonValue(const nlohmann::json& j, Quat& out);

template <class E>
requires std::is_enum_v<E>
void FromJsonValue(const nlohmann::json& j, E& out) {
    if (j.is_number_integer()) {
        out = static_cast<E>(j.get<long long>());
        return;
    }
    if constexpr (NamedEnum<E>) {
        if (j.is_string() && EnumFromString(j.get<std::string>(), out)) return;
        std::string names;
        for (const auto& [v, n] : EnumNames<E>::Get()) {
            if (names.size() > 120) {
                names += ", ...";
                break;
            }
            names += names.empty() ? n : std::string(", ") + n;
        }
        throw JsonValueError(
            "", "one of " + names + ", got " +
                    (j.is_string() ? "\"" + j.get<std::string>() + "\"" : JsonTypeName(j)));
    } else {
        throw JsonValueError("", "an integer, got " + JsonTypeName(j));
    }
}

template <class T>
void FromJsonValue(const nlohmann::json& j, Ref<T>& out) {
    T value{};
    FromJsonValue(j, value);
    out.SetValue(value);
}

template <class T>
void FromJsonValue(const nlohmann::json& j, std::vector<T>& out);

// The values a numeric field may take, both ends included. For a vector, every element.
struct Range {
    double min;
    double max;
};

std::string RangeText(const Range& range);

template <class T>
void CheckRange(const T& value, const Range& range) {
    if constexpr (std::is_arithmetic_v<T>) {
        const double v = static_cast<double>(value);
        if (!(v >= range.min && v <= range.max)) {
            std::ostringstream got;
            got << v;
            throw JsonValueError("", RangeText(range) + ", got " + got.str());
        }
    } else if constexpr (requires {
                             value.length();
                             value[0];
                         }) {
        for (int i = 0; i < static_cast<int>(value.length()); ++i) CheckRange(value[i], range);
    } else if constexpr (requires { value.Value(); }) {
        CheckRange(value.Value(), range);
    } else {
        for (std::size_t i = 0; i < value.size(); ++i) {
            try {
                CheckRange(value[i], range);
            } catch (const JsonValueError& e) {
                throw e.Within("[" + std::to_string(i) + "]");
            }
        }
    }
}

// Reads a value and refuses it outside the range.
template <class T>
void FromJsonValue(const nlohmann::json& j, T& out, const Range& range) {
    T value{};
    FromJsonValue(j, value);
    CheckRange(value, range);
    out = std::move(value);
}

// Reads the declared fields of a record type from a JSON object. Unknown members are an
// error; missing members keep their defaults.
template <class R>
class RecordFields {
  public:
    RecordFields(const nlohmann::json& j, R& r) : j_(j), r_(r) {}

    template <class V, class C>
    RecordFields& Field(const std::string& name, V C::*member) {
        return Read(name, [&](const nlohmann::json& v) { FromJsonValue(v, r_.*member); });
    }
    template <class V, class C>
    RecordFields& Field(const std::string& name, V C::*member, const Range& range) {
        return Read(name, [&](const nlohmann::json& v) { FromJsonValue(v, r_.*member, range); });
    }

    void CheckUnknown() const {
        for (auto it = j_.begin(); it != j_.end(); ++it) {
            bool found = false;
            for (const auto& k : known_) found = found || k == it.key();
            if (!found) throw JsonValueError(it.key(), "no such field");
        }
    }

  private:
    template <class Reader>
    RecordFields& Read(const std::string& name, const Reader& read) {
        known_.push_back(name);
        auto it = j_.find(name);
        if (it == j_.end()) return *this;
        try {
            read(*it);
        } catch (const JsonValueError& e) {
            throw e.Within(name);
        }
        return *this;
    }

    const nlohmann::json& j_;
    R& r_;
    std::vector<std::string> known_;
};

template <class R>
concept DescribedRecord = requires(RecordFields<R>& f) {
    R::DescribeFields(f);
};

template <DescribedRecord R>
void FromJsonValue(const nlohmann::json& j, R& out) {
    if (!j.is_object()) throw JsonValueError("", "an object, got " + JsonTypeName(j));
    RecordFields<R> f(j, out);
    R::DescribeFields(f);
    f.CheckUnknown();
}

template <class T>
void FromJsonValue(const nlohmann::json& j, std::vector<T>& out) {
    if (!j.is_array()) throw JsonValueError("", "an array, got " + JsonTypeName(j));
    std::vector<T> result;
    result.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        T value{};
        try {
            FromJsonValue(j[i], value);
        } catch (const JsonValueError& e) {
            throw e.Within("[" + std::to_string(i) + "]");
        }
        result.push_back(std::move(value));
    }
    out = std::move(result);
}

}  // namespace engine
