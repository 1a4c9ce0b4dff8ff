/*
 * Turns script text into a list of commands, and single commands back into text. parseScript cuts
 * the text into lines, drops comments, splits each line into words and gives them to a fresh
 * LineParser, which fills one Command or returns a ParseError. The first error ends the parse, so
 * a result holds at most one error along with the commands read before it. The words are views
 * into the caller's text, while what a Command keeps is copied into its own strings, so the text
 * need not outlive the parse. formatCommand is the inverse and must follow every change to the
 * grammar.
 */
#include "hosts/common/Script.h"

#include "engine/base/NumberText.h"
#include "shared/GameState.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <system_error>

namespace host {

namespace {

// Runs of blanks count as one separator, so no empty word is ever produced, and a blank line gives
// an empty list. Treating '\r' as a blank lets files with CRLF line ends parse like the others.
// The returned views point into `line`.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The finite check matters to the range tests of the callers: NaN compares false with both bounds,
// so `out < 0 || out > 1e6` alone would let it through.
bool toDouble(std::string_view w, double& out) {
    return engine::parseNumber(w, out) && std::isfinite(out);
}

// Accepts a word only when from_chars consumes all of it: "12" passes, while "12x" stops early and
// is refused. A value too large for long sets `ec` and is refused too. A leading minus is
// accepted, so callers check the lower bound themselves.
bool toLong(std::string_view w, long& out) {
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out, 10);
    return ec == std::errc() && end == w.data() + w.size();
}

// Parses the words of one line and is used once. There must be at least one word, since parse()
// reads words_[0] unconditionally. When parse() returns an error, the Command may be partly filled
// and must be dropped, as parseScript does.
class LineParser {
public:
    LineParser(std::vector<std::string_view> words, int line) : words_(std::move(words)), line_(line) {}

    std::optional<ParseError> parse(Command& c) {
        c.line = line_;
        std::string_view verb = words_[0];
        // The kind is not set here because Wait is the default kind of a new Command.
        if (verb == "wait") return expectCount(1, 1) ? seconds(1, c.seconds) : err();
        if (verb == "frames") {
            if (!expectCount(1, 1)) return err();
            // `frames 0` is valid and steps nothing.
            if (!toLong(words_[1], c.frames) || c.frames < 0)
                return fail("frames: N must be a whole number >= 0");
            c.kind = CommandKind::Frames;
            return std::nullopt;
        }
        if (verb == "tap") {
            c.kind = CommandKind::Tap;
            return expectCount(2, 2) ? point(1, c.x, c.y) : err();
        }
        if (verb == "down" || verb == "move" || verb == "up") {
            c.kind = verb == "down"   ? CommandKind::Down
                     : verb == "move" ? CommandKind::Move
                                      : CommandKind::Up;
            // The arguments are counted before any word is indexed, here and in the other
            // branches; point() and seconds() do no bounds check of their own.
            if (!expectCount(2, 3)) return err();
            if (auto e = point(1, c.x, c.y)) return e;
            // Four words are the verb, X, Y and the ID. Without the fourth, the id stays at its
            // default of 0.
            if (words_.size() == 4) {
                long id = 0;
                // The upper limit also guarantees that the long fits the int it is cast to.
                if (!toLong(words_[3], id) || id < 0 || id > 1000000)
                    return fail("touch ID must be 0..1000000");
                c.id = static_cast<int>(id);
            }
            return std::nullopt;
        }
        // For `drag 10 20 30 40 0.5` the start is read from words 1 and 2, the end from words 3
        // and 4, and the duration from word 5.
        if (verb == "drag") {
            c.kind = CommandKind::Drag;
            if (!expectCount(5, 5)) return err();
            if (auto e = point(1, c.x, c.y)) return e;
            if (auto e = point(3, c.x2, c.y2)) return e;
            return seconds(5, c.seconds);
        }
        if (verb == "back" || verb == "background" || verb == "foreground") {
            if (!expectCount(0, 0)) return err();
            c.kind = verb == "back"         ? CommandKind::Back
                     : verb == "background" ? CommandKind::Background
                                            : CommandKind::Foreground;
            return std::nullopt;
        }
        if (verb == "surface") {
            c.kind = CommandKind::Surface;
            if (!expectCount(2, 2)) return err();
            long w = 0, h = 0;
            // Both numbers are bounded before the casts to int, so neither cast can lose digits.
            if (!toLong(words_[1], w) || !toLong(words_[2], h) || w < 1 || h < 1 || w > 16384 || h > 16384)
                return fail("surface: W and H must be whole numbers 1..16384");
            c.width = static_cast<int>(w);
            c.height = static_cast<int>(h);
            return std::nullopt;
        }
        if (verb == "host") return parseHost(c);
        if (verb == "screenshot") {
            c.kind = CommandKind::Screenshot;
            if (!expectCount(1, 1)) return err();
            c.text = words_[1];
            return std::nullopt;
        }
        if (verb == "expect") return parseExpect(c);
        if (verb == "http") {
            if (words_.size() < 2 || words_[1] != "wait" || words_.size() > 3)
                return fail("http: expected 'http wait [S]'");
            c.kind = CommandKind::HttpWait;
            // Ten seconds is the limit for a plain `http wait`; a third word replaces it.
            c.seconds = 10;
            return words_.size() == 3 ? seconds(2, c.seconds) : std::nullopt;
        }
        return fail("unknown command '" + std::string(verb) + "'");
    }

private:
    // Only `scale` and `parental-gate` take a text, and it is a single word because the line was
    // split at blanks. Leaving it out gives an empty string rather than an error.
    std::optional<ParseError> parseHost(Command& c) {
        if (words_.size() < 2)
            return fail(
                "host: expected scale, adcolony-available, adcolony-shown, share-done or parental-gate");
        std::string_view what = words_[1];
        if (what == "scale" || what == "parental-gate") {
            if (words_.size() > 3) return fail("host " + std::string(what) + ": at most one TEXT");
            c.kind = what == "scale" ? CommandKind::HostScale : CommandKind::HostParentalGate;
            c.text = words_.size() == 3 ? std::string(words_[2]) : std::string();
            return std::nullopt;
        }
        // The count is checked before the name, so an unknown callback followed by a further word
        // is reported as taking no arguments, not as unknown.
        if (words_.size() != 2) return fail("host " + std::string(what) + ": takes no arguments");
        if (what == "adcolony-available")
            c.kind = CommandKind::HostAdAvailable;
        else if (what == "adcolony-shown")
            c.kind = CommandKind::HostAdShown;
        else if (what == "share-done")
            c.kind = CommandKind::HostShareDone;
        else
            return fail("host: unknown callback '" + std::string(what) + "'");
        return std::nullopt;
    }

    // Handles `expect scene NAME` and `expect flag NAME INDEX VALUE`. Scene names are not checked
    // here, whereas flag names and indexes are, so a misspelt flag fails at parse time instead of
    // when the script runs.
    std::optional<ParseError> parseExpect(Command& c) {
        if (words_.size() >= 2 && words_[1] == "scene") {
            if (words_.size() != 3) return fail("expect scene: expected NAME");
            c.kind = CommandKind::ExpectScene;
            c.text = words_[2];
            return std::nullopt;
        }
        if (words_.size() >= 2 && words_[1] == "flag") {
            if (words_.size() != 5) return fail("expect flag: expected NAME INDEX VALUE");
            c.kind = CommandKind::ExpectFlag;
            c.text = words_[2];
            // A count of 0 stands for an unknown name. With a count of 5, for example, the indexes
            // 0 to 4 would pass; ScriptRunner relies on this bound when it reads the array.
            int count = finishFlagCount(c.text);
            if (count == 0) return fail("expect flag: unknown flag array '" + c.text + "'");
            long index = 0;
            if (!toLong(words_[3], index) || index < 0 || index >= count)
                return fail("expect flag: INDEX must be 0.." + std::to_string(count - 1));
            c.index = static_cast<int>(index);
            if (words_[4] == "1" || words_[4] == "true")
                c.value = true;
            else if (words_[4] == "0" || words_[4] == "false")
                c.value = false;
            else
                return fail("expect flag: VALUE must be 0, 1, true or false");
            return std::nullopt;
        }
        return fail("expect: expected 'scene' or 'flag'");
    }

    // Counts arguments without the verb. On a mismatch it stores the message in pending_ and
    // returns false, and the caller then returns err().
    bool expectCount(size_t minArgs, size_t maxArgs) {
        size_t n = words_.size() - 1;
        if (n >= minArgs && n <= maxArgs) return true;
        std::string want = minArgs == maxArgs ? std::to_string(minArgs)
                                              : std::to_string(minArgs) + " to " + std::to_string(maxArgs);
        pending_ = ParseError{line_, std::string(words_[0]) + ": expected " + want + " argument(s), got " +
                                         std::to_string(n)};
        return false;
    }
    // Meaningful only right after expectCount returned false. At other times pending_ is empty,
    // which callers would take as success.
    std::optional<ParseError> err() { return pending_; }
    std::optional<ParseError> fail(std::string message) { return ParseError{line_, std::move(message)}; }

    // On failure `out` may already hold the refused value, which does no harm because the whole
    // Command is dropped.
    std::optional<ParseError> seconds(size_t at, double& out) {
        if (!toDouble(words_[at], out) || out < 0 || out > 1e6)
            return fail(std::string(words_[0]) + ": S must be a number of seconds 0..1000000");
        return std::nullopt;
    }
    // Reads two neighbouring words, at `at` and `at + 1`. Both are parsed and checked as doubles
    // first, and x and y are written only when both pass.
    std::optional<ParseError> point(size_t at, float& x, float& y) {
        double dx = 0, dy = 0;
        if (!toDouble(words_[at], dx) || !toDouble(words_[at + 1], dy) || std::fabs(dx) > 1e6 ||
            std::fabs(dy) > 1e6)
            return fail(std::string(words_[0]) + ": X and Y must be numbers");
        x = static_cast<float>(dx);
        y = static_cast<float>(dy);
        return std::nullopt;
    }

    std::vector<std::string_view> words_;
    int line_;
    std::optional<ParseError> pending_;
};

// Shortest text that reads back as the same value: seconds are doubles, points floats.
template <class T> std::string number(T v) {
    return engine::shortestText(v);
}

} // namespace

// Line numbers start at 1 and count blank and comment lines too, so they match what an editor
// shows for this text.
Script parseScript(std::string_view text) {
    Script script;
    int lineNo = 0;
    size_t pos = 0;
    // `<=` lets an empty text and the empty piece after a final newline go through the loop once;
    // find and substr both accept a position equal to the size.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        ++lineNo;
        pos = end + 1;
        // The cut happens before the words are split, so '#' starts a comment even in the middle
        // of a word, and no name or text can contain it.
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto words = splitWords(line);
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        // A new Command for each line keeps fields such as id or text from leaking into the next
        // one.
        Command c;
        if (auto e = LineParser(std::move(words), lineNo).parse(c)) {
            script.error = e;
            return script;
        }
        script.commands.push_back(std::move(c));
        if (end == text.size()) break;
    }
    return script;
}

// The names must stay in step with flagArray in ScriptRunner.cpp. A name known only here would
// pass the parser and then read as false at run time.
int finishFlagCount(std::string_view name) {
    if (name == "Eye_Finish_Tool") return kEyeToolCount;
    if (name == "Face_Finish_Tool") return kFaceToolCount;
    if (name == "Lip_Finish_Tool") return kLipToolCount;
    if (name == "Nose_Finish_Tool") return kNoseToolCount;
    return 0;
}

// Round-tripping needs each text field to be a single word without '#', which holds for whatever
// parseScript produces. The line number is not written, and a tap's id is not either, as the
// grammar has no place for one.
std::string formatCommand(const Command& c) {
    auto pt = [](float x, float y) { return number(x) + " " + number(y); };
    // Id 0 is the parser's default, so leaving it out reads back the same.
    auto idSuffix = [&] { return c.id != 0 ? " " + std::to_string(c.id) : std::string(); };
    switch (c.kind) {
    case CommandKind::Wait:
        return "wait " + number(c.seconds);
    case CommandKind::Frames:
        return "frames " + std::to_string(c.frames);
    case CommandKind::Tap:
        return "tap " + pt(c.x, c.y);
    case CommandKind::Down:
        return "down " + pt(c.x, c.y) + idSuffix();
    case CommandKind::Move:
        return "move " + pt(c.x, c.y) + idSuffix();
    case CommandKind::Up:
        return "up " + pt(c.x, c.y) + idSuffix();
    case CommandKind::Drag:
        return "drag " + pt(c.x, c.y) + " " + pt(c.x2, c.y2) + " " + number(c.seconds);
    case CommandKind::Back:
        return "back";
    case CommandKind::Background:
        return "background";
    case CommandKind::Foreground:
        return "foreground";
    case CommandKind::Surface:
        return "surface " + std::to_string(c.width) + " " + std::to_string(c.height);
    case CommandKind::HostScale:
        return c.text.empty() ? "host scale" : "host scale " + c.text;
    case CommandKind::HostAdAvailable:
        return "host adcolony-available";
    case CommandKind::HostAdShown:
        return "host adcolony-shown";
    case CommandKind::HostShareDone:
        return "host share-done";
    case CommandKind::HostParentalGate:
        return c.text.empty() ? "host parental-gate" : "host parental-gate " + c.text;
    case CommandKind::Screenshot:
        return "screenshot " + c.text;
    case CommandKind::ExpectScene:
        return "expect scene " + c.text;
    case CommandKind::HttpWait:
        return "http wait " + number(c.seconds);
    case CommandKind::ExpectFlag:
        return "expect flag " + c.text + " " + std::to_string(c.index) + " " + (c.value ? "1" : "0");
    }
    // Reached only for a kind outside the enumerators; each of them returns above.
    return {};
}

} // namespace host
