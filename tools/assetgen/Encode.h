#pragma once
// Byte encodings for embedded textures: gzip (zlib) and base64.

#include <string>
#include <vector>

namespace assetgen {

std::vector<unsigned char> gzip(const std::vector<unsigned char>& data);
std::string base64(const std::vector<unsigned char>& data);

} // namespace assetgen
