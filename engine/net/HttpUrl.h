#pragma once
// The client only fetches plain web URLs: http:// or https:// followed by a host.

#include <string_view>

namespace engine {

bool isHttpUrl(std::string_view url);

} // namespace engine
