/*
 * Parses the line-based text atlas into pages and regions. The parser splits the text into lines
 * and tells names from fields by the colon: a name after a blank line, or at the start, opens a
 * page, and further names open regions of that page. Fields go to the open region, or to the
 * latest page if none is open. A region is collected in region_ and reaches the atlas only through
 * finishRegion(), which checks it. The first error stops the parse, and the result then carries
 * the message instead of an atlas.
 */
#include "engine/skeleton/Atlas.h"

#include <cstdlib>
#include <optional>

namespace engine {

// Linear search; when names repeat, the first region in file order wins.
int Atlas::findRegion(std::string_view name) const {
    for (size_t i = 0; i < regions.size(); ++i)
        if (regions[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // Lines are split at the newline alone, so files with CRLF endings leave a carriage return at
    // the back.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Comma-separated integers; null unless exactly `count` are present.
std::optional<std::vector<int>> integers(std::string_view value, size_t count) {
    std::vector<int> out;
    while (!value.empty()) {
        size_t comma = value.find(',');
        // strtol needs a terminated string, which a view into the text is not.
        std::string item(trim(value.substr(0, comma)));
        char* end = nullptr;
        long v = std::strtol(item.c_str(), &end, 10);
        // Anything left after the digits, as in "12px", is refused. An empty item needs its own
        // test, since strtol would stop right at its terminator and look successful.
        if (item.empty() || *end != '\0') return std::nullopt;
        out.push_back(static_cast<int>(v));
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

// Holds the state of one parse. run() moves the atlas out and does not reset the other members, so
// each text needs a new parser. The source name is only viewed and must outlive it.
class AtlasParser {
public:
    explicit AtlasParser(std::string_view source) : source_(source) {}

    AtlasResult run(std::string_view text) {
        bool pageStart = true; // the next name line opens a page
        size_t lineNo = 0;
        while (!text.empty() && error_.empty()) {
            size_t nl = text.find('\n');
            std::string_view line = text.substr(0, nl);
            // The last line may lack a newline; then the whole rest is consumed, which ends the
            // loop.
            text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
            ++lineNo;
            line_ = lineNo;
            std::string_view t = trim(line);
            if (t.empty()) {
                // A blank line closes the open region and makes the next name a page.
                if (!finishRegion()) break;
                pageStart = true;
                continue;
            }
            size_t colon = t.find(':');
            if (colon == std::string_view::npos) {
                // A name also closes the region before it, so regions need no blank line between
                // them.
                if (!finishRegion()) break;
                if (pageStart) {
                    atlas_.pages.push_back({});
                    atlas_.pages.back().name = std::string(t);
                    pageStart = false;
                } else {
                    region_ = AtlasRegion{};
                    region_->name = std::string(t);
                    // pageStart is cleared only once a page exists, so this index is never
                    // negative here.
                    region_->page = static_cast<int>(atlas_.pages.size()) - 1;
                }
                continue;
            }
            std::string_view key = trim(t.substr(0, colon));
            std::string_view value = trim(t.substr(colon + 1));
            if (atlas_.pages.empty()) {
                // Newer files may start with header fields before the first page; none matter here.
                continue;
            }
            // A field after a blank line still belongs to the latest page, so the name that
            // follows is a region and not a new page.
            pageStart = false;
            if (region_) {
                regionField(key, value);
            } else {
                pageField(key, value);
            }
        }
        // The text may end without a blank line, leaving the last region open.
        if (error_.empty()) finishRegion();
        AtlasResult result;
        if (error_.empty() && atlas_.pages.empty()) error_ = std::string(source_) + ": no atlas page";
        if (!error_.empty()) {
            result.error = error_;
            return result;
        }
        result.atlas = std::move(atlas_);
        return result;
    }

private:
    // Keeps only the first error. For a region that lacks fields, the line given is the one that
    // closed it, not the one with its name.
    void fail(const std::string& what) {
        if (error_.empty()) error_ = std::string(source_) + ":" + std::to_string(line_) + ": " + what;
    }

    // Reads exactly `count` integers or records an error and returns null. Callers assign only on
    // success; run() sees the error before it takes the next line.
    std::optional<std::vector<int>> need(std::string_view key, std::string_view value, size_t count) {
        auto v = integers(value, count);
        if (!v) {
            // Appended piecewise: GCC 12 at -O3 reports a false -Wrestrict on "literal" + string&&.
            std::string what(1, '"');
            what.append(key).append("\" needs ").append(std::to_string(count)).append(" integers");
            fail(what);
        }
        return v;
    }

    void pageField(std::string_view key, std::string_view value) {
        AtlasPage& page = atlas_.pages.back();
        if (key == "size") {
            if (auto v = need(key, value, 2)) {
                page.width = (*v)[0];
                page.height = (*v)[1];
            }
        } else if (key == "pma") {
            page.premultipliedAlpha = value == "true";
        } else if (key == "scale") {
            page.scale = std::strtof(std::string(value).c_str(), nullptr);
        }
        // "format", "filter" and "repeat" do not change how we draw.
    }

    // Both styles fill the same members: "bounds: 2,4,30,40" gives the same result as "xy: 2,4"
    // with "size: 30,40". The flags remember what was given, because zero is a valid coordinate
    // and cannot mark a missing field.
    void regionField(std::string_view key, std::string_view value) {
        AtlasRegion& r = *region_;
        if (key == "rotate") {
            r.rotated = value == "true" || value == "90";
        } else if (key == "xy") {
            if (auto v = need(key, value, 2)) {
                r.x = (*v)[0];
                r.y = (*v)[1];
                hasXY_ = true;
            }
        } else if (key == "size") {
            if (auto v = need(key, value, 2)) {
                r.width = (*v)[0];
                r.height = (*v)[1];
                hasSize_ = true;
            }
        } else if (key == "bounds") {
            if (auto v = need(key, value, 4)) {
                r.x = (*v)[0];
                r.y = (*v)[1];
                r.width = (*v)[2];
                r.height = (*v)[3];
                hasXY_ = hasSize_ = true;
            }
        } else if (key == "orig") {
            if (auto v = need(key, value, 2)) {
                r.originalWidth = (*v)[0];
                r.originalHeight = (*v)[1];
                hasOrig_ = true;
            }
        } else if (key == "offset") {
            if (auto v = need(key, value, 2)) {
                r.offsetX = (*v)[0];
                r.offsetY = (*v)[1];
            }
        } else if (key == "offsets") {
            if (auto v = need(key, value, 4)) {
                r.offsetX = (*v)[0];
                r.offsetY = (*v)[1];
                r.originalWidth = (*v)[2];
                r.originalHeight = (*v)[3];
                hasOrig_ = true;
            }
        } else if (key == "index") {
            if (auto v = need(key, value, 1)) r.index = (*v)[0];
        }
        // "split", "pad" and custom values are for other uses.
    }

    // Checks the open region and moves it into the atlas; without one it succeeds and does
    // nothing. It returns false only after recording an error.
    bool finishRegion() {
        if (!region_) return true;
        if (!hasXY_ || !hasSize_) {
            fail("region \"" + region_->name + "\" has no position or size");
            return false;
        }
        // Without an original size the picture counts as unstripped, so the packed size stands for
        // it.
        if (!hasOrig_) {
            region_->originalWidth = region_->width;
            region_->originalHeight = region_->height;
        }
        atlas_.regions.push_back(std::move(*region_));
        region_.reset();
        // The flags belong to one region; left set, they would let the next one pass without its
        // own position or size.
        hasXY_ = hasSize_ = hasOrig_ = false;
        return true;
    }

    std::string_view source_;
    Atlas atlas_;
    std::optional<AtlasRegion> region_;
    bool hasXY_ = false, hasSize_ = false, hasOrig_ = false;
    size_t line_ = 0;
    std::string error_;
};

} // namespace

// The atlas comes back with its directory empty, as the text does not name it.
AtlasResult parseAtlas(std::string_view text, std::string_view source) {
    return AtlasParser(source).run(text);
}

} // namespace engine
