/*
 * Builds the XML text of a particle property list from a manifest entry and writes it to disk. The
 * text is collected in one string stream: settings first, then the texture name, then an optional
 * picture that is drawn, packed and embedded as a string. make_plist opens the output after the
 * text is complete, so a failed recipe or compression leaves an existing file untouched. Failure
 * travels as an empty string plus a message in `error`.
 */
#include "tools/assetgen/Plists.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Encode.h"
#include "tools/assetgen/Recipes.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

// One pass over the input means the ampersands it inserts are not escaped again: a<b&c becomes
// a&lt;b&amp;c.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

void key_value(std::ostringstream& xml, const std::string& key, const nlohmann::json& v) {
    xml << "\t<key>" << escape(key) << "</key>\n";
    // Integers must be tested before is_number(), which is true for them as well and would write
    // them as reals.
    if (v.is_number_integer()) {
        xml << "\t<integer>" << v.get<long long>() << "</integer>\n";
    } else if (v.is_number()) {
        double d = v.get<double>();
        // Whole values go through an integer because the stream's default six digits would print
        // 1500000.0 as 1.5e+06.
        if (d == std::floor(d) && std::abs(d) < 1e9)
            xml << "\t<real>" << static_cast<long long>(d) << "</real>\n";
        else
            xml << "\t<real>" << d << "</real>\n";
    } else if (v.is_boolean()) {
        xml << (v.get<bool>() ? "\t<true/>\n" : "\t<false/>\n");
    } else if (v.is_string()) {
        xml << "\t<string>" << escape(v.get<std::string>()) << "</string>\n";
    }
}

} // namespace

std::string plist_text(const Entry& entry, std::string& error) {
    const nlohmann::json& p = entry.params;
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        << "<plist version=\"1.0\">\n<dict>\n";
    // Missing settings, or settings that are not an object, are passed over, and the plist then
    // holds just the texture keys.
    if (p.contains("settings") && p["settings"].is_object())
        for (const auto& [key, value] : p["settings"].items())
            key_value(xml, key, value);
    key_value(xml, "textureFileName", p.value("texture", std::string("particle.png")));
    if (p.contains("embed") && p["embed"].is_object()) {
        const auto& e = p["embed"];
        // Width and height in pixels, 32 by 32 when the entry gives none.
        auto size = e.value("size", nlohmann::json::array({32, 32}));
        Picture picture(size[0].get<int>(), size[1].get<int>());
        if (!render_picture(picture, e.value("recipe", std::string("particle")),
                            e.value("params", nlohmann::json::object()))) {
            error = "unknown recipe for the embedded texture";
            return {};
        }
        // The PNG bytes are compressed before base64, because the binary result has to travel
        // inside an XML string.
        std::vector<unsigned char> packed = gzip(picture.png_bytes());
        if (packed.empty()) {
            error = "gzip failed";
            return {};
        }
        key_value(xml, "textureImageData", base64(packed));
    }
    xml << "</dict>\n</plist>\n";
    return xml.str();
}

bool make_plist(const Entry& entry, const std::string& out_dir, std::string& error) {
    std::string text = plist_text(entry, error);
    // A successful text has at least the XML header, so empty can stand for failure; `error` is
    // already filled.
    if (text.empty()) return false;
    std::ofstream out(out_dir + "/" + entry.name, std::ios::binary);
    out << text;
    if (!out) {
        error = "cannot write " + entry.name;
        return false;
    }
    return true;
}

} // namespace assetgen
