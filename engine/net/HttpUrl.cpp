/*
 * Accepts a URL only by its start: an http or https scheme, then at least one character that is
 * not a slash.
 */
#include "engine/net/HttpUrl.h"

#include <cctype>

namespace engine {
namespace {
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
} // namespace

bool isHttpUrl(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (!startsWithNoCase(url, scheme)) continue;
        std::string_view rest = url.substr(scheme.size());
        return !rest.empty() && rest[0] != '/';
    }
    return false;
}

} // namespace engine
