/*
 * Builds a Standard MIDI File in memory as a byte string, and reads note names into key numbers. A
 * song becomes a header chunk, a track that holds just the tempo, and one track per part. Notes
 * are first laid out as events with absolute ticks, then sorted and written as gaps between
 * neighbours. All tracks get the same end tick.
 */
#include "tools/assetgen/Midi.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace assetgen {

namespace {

constexpr int kTicksPerBeat = 480;

void put_be(std::string& s, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        s.push_back(char((v >> (8 * i)) & 0xff));
}

// Seven bits a byte, high group first, with the top bit set on all but the last. The groups are
// collected from the low end and written in reverse: 480 becomes 0x83 0x60. Five bytes are enough
// for 32 bits.
void put_varlen(std::string& s, uint32_t v) {
    unsigned char buf[5];
    int n = 0;
    buf[n++] = v & 0x7f;
    while (v >>= 7)
        buf[n++] = 0x80 | (v & 0x7f);
    while (n)
        s.push_back(char(buf[--n]));
}

struct Event {
    uint32_t tick;
    int order; // at one tick: note-offs before controllers before note-ons
    std::string bytes;
};

std::string chunk(const char* id, const std::string& body) {
    std::string s = id;
    put_be(s, uint32_t(body.size()), 4);
    return s + body;
}

std::string track(std::vector<Event> events, uint32_t end_tick) {
    // The order field lets a repeated key end its old note before the new one starts on the same
    // tick. Equal events keep the order they were added in.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
    });
    std::string body;
    uint32_t now = 0;
    for (const Event& e : events) {
        put_varlen(body, e.tick - now);
        now = e.tick;
        body += e.bytes;
    }
    // The end marker waits until end_tick, or comes at once if the last event is already there or
    // later.
    put_varlen(body, std::max(end_tick, now) - now);
    // The length is given because the bytes end in a zero, which would otherwise end the string
    // early.
    body += std::string("\xff\x2f\x00", 3);
    return chunk("MTrk", body);
}

uint32_t ticks(double beats) {
    return uint32_t(std::lround(std::max(0.0, beats) * kTicksPerBeat));
}

std::string message(int status, int a, int b) {
    return {char(status), char(a & 0x7f), char(b & 0x7f)};
}

} // namespace

std::string midi_file(const MidiSong& song) {
    double end = song.end_beats;
    for (const MidiPart& p : song.parts)
        for (const MidiNote& n : p.notes)
            end = std::max(end, n.start + n.length);
    uint32_t end_tick = ticks(end);
    std::string header;
    put_be(header, 1, 2);
    put_be(header, uint32_t(song.parts.size() + 1), 2);
    put_be(header, kTicksPerBeat, 2);
    std::string out = chunk("MThd", header);
    std::string tempo = "\xff\x51\x03";
    // Microseconds per beat: 120 bpm gives 500000, written 07 a1 20. Three bytes hold it only for
    // tempos above about 3.6 bpm.
    put_be(tempo, uint32_t(std::lround(60e6 / song.bpm)), 3);
    out += track({{0, 0, tempo}}, end_tick);
    for (const MidiPart& p : song.parts) {
        int ch = std::clamp(p.channel, 0, 15);
        std::vector<Event> events = {{0, 1, message(0xb0 | ch, 7, p.volume)},
                                     {0, 1, message(0xb0 | ch, 91, p.reverb)},
                                     {0, 1, message(0xb0 | ch, 10, p.pan)},
                                     {0, 1, {char(0xc0 | ch), char(p.program & 0x7f)}}};
        for (const MidiNote& n : p.notes) {
            // Velocity is kept at 1 or more because MIDI reads a note-on with velocity 0 as a
            // note-off.
            events.push_back(
                {ticks(n.start), 2, message(0x90 | ch, n.pitch, std::clamp(n.velocity, 1, 127))});
            events.push_back({ticks(n.start + n.length), 0, message(0x80 | ch, n.pitch, 0)});
        }
        out += track(std::move(events), end_tick);
    }
    return out;
}

int midi_key(const std::string& name) {
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2) return -1;
    char letter = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return -1;
    int key = steps[letter - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        ++key, ++at;
    else if (name[at] == 'b')
        --key, ++at;
    if (at >= name.size()) return -1;
    int octave = 0;
    bool negative = name[at] == '-';
    if (negative) ++at;
    if (at >= name.size() || !std::isdigit(static_cast<unsigned char>(name[at]))) return -1;
    for (; at < name.size(); ++at) {
        if (!std::isdigit(static_cast<unsigned char>(name[at]))) return -1;
        octave = octave * 10 + (name[at] - '0');
    }
    // Octave -1 starts at key 0, so "C4" is (4 + 1) * 12 + 0 = 60 and "Bb5" is 72 + 10 = 82. "G9"
    // gives 127, the top; "G#9" gives 128 and is refused.
    int value = (negative ? -octave + 1 : octave + 1) * 12 + key;
    return value >= 0 && value <= 127 ? value : -1;
}

} // namespace assetgen
