/*
 * Looks up one key of a JSON object and returns it as the wanted type. A missing key or a value of
 * the wrong type is not reported: single values give the caller's fallback, and lists drop the
 * items that do not fit.
 */
#include "tools/assetgen/Params.h"

namespace assetgen {

namespace {
// Static because Params keeps a reference; a local object would be gone when child returns.
const nlohmann::json& empty_object() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}
} // namespace

double Params::num(const char* key, double fallback) const {
    // The key is tested first because indexing a const JSON object with a missing key is
    // undefined.
    if (j_.is_object() && j_.contains(key) && j_[key].is_number()) return j_[key].get<double>();
    return fallback;
}

int Params::integer(const char* key, int fallback) const {
    // The cast cuts toward zero, so 2.9 reads as 2.
    return static_cast<int>(num(key, fallback));
}

bool Params::flag(const char* key, bool fallback) const {
    if (j_.is_object() && j_.contains(key) && j_[key].is_boolean()) return j_[key].get<bool>();
    return fallback;
}

std::string Params::str(const char* key, const std::string& fallback) const {
    if (j_.is_object() && j_.contains(key) && j_[key].is_string()) return j_[key].get<std::string>();
    return fallback;
}

Color Params::color(const char* key, const Color& fallback) const {
    std::string text = str(key);
    return text.empty() ? fallback : Color::hex(text);
}

std::vector<double> Params::nums(const char* key) const {
    std::vector<double> out;
    if (j_.is_object() && j_.contains(key) && j_[key].is_array())
        for (const auto& v : j_[key])
            if (v.is_number()) out.push_back(v.get<double>());
    return out;
}

Pt Params::point(const char* key, Pt fallback) const {
    auto v = nums(key);
    // Counts what nums kept, so [1, \"x\", 2] still gives the point (1, 2).
    return v.size() == 2 ? Pt{v[0], v[1]} : fallback;
}

std::vector<Pt> Params::points(const char* key) const {
    std::vector<Pt> out;
    if (j_.is_object() && j_.contains(key) && j_[key].is_array())
        for (const auto& v : j_[key])
            if (v.is_array() && v.size() >= 2 && v[0].is_number() && v[1].is_number())
                out.push_back({v[0].get<double>(), v[1].get<double>()});
    return out;
}

std::vector<std::string> Params::strs(const char* key) const {
    std::vector<std::string> out;
    if (j_.is_object() && j_.contains(key) && j_[key].is_array())
        for (const auto& v : j_[key])
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}

Params Params::child(const char* key) const {
    // The child refers into this object's JSON, not to a copy.
    if (j_.is_object() && j_.contains(key) && j_[key].is_object()) return Params(j_[key]);
    return Params(empty_object());
}

} // namespace assetgen
