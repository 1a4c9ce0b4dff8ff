/*
 * Wraps a JSON value that belongs to someone else and offers typed getters on it. Nothing is
 * checked when it is built, so a value that is not an object simply makes the getters return their
 * defaults or empty lists.
 */
#pragma once
// Typed reading of a recipe's parameters, with the recipe's defaults.

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Color.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace assetgen {

class Params {
public:
    explicit Params(const nlohmann::json& j) : j_(j) {}
    double num(const char* key, double fallback) const;
    int integer(const char* key, int fallback) const;
    bool flag(const char* key, bool fallback = false) const;
    std::string str(const char* key, const std::string& fallback = {}) const;
    Color color(const char* key, const Color& fallback) const;
    std::vector<double> nums(const char* key) const;
    Pt point(const char* key, Pt fallback) const;
    std::vector<Pt> points(const char* key) const;
    std::vector<std::string> strs(const char* key) const;
    const nlohmann::json& json() const { return j_; }
    Params child(const char* key) const;

private:
    // A reference, so the JSON must outlive this object and any child made from it; never build
    // one from a temporary that ends first.
    const nlohmann::json& j_;
};

} // namespace assetgen
