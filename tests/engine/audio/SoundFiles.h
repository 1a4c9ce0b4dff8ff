#pragma once
// Real sound files for the mixer tests: a generated 16-bit mono WAV, and an MP3 encoded from it
// with `lame` when that is installed.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace soundfiles {

inline void put16(std::ofstream& out, uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
inline void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// A sine tone of `millis` milliseconds.
inline void writeSineWav(const std::filesystem::path& path, int millis, int rate = 22050) {
    const uint32_t samples = static_cast<uint32_t>(rate) * static_cast<uint32_t>(millis) / 1000;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        double s = std::sin(2 * 3.14159265358979 * 440.0 * i / rate);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(s * 12000)));
    }
}

inline bool haveLame() {
    return std::system("command -v lame >/dev/null 2>&1") == 0;
}

inline bool encodeMp3(const std::filesystem::path& wav, const std::filesystem::path& mp3) {
    std::string cmd = "lame --quiet '" + wav.string() + "' '" + mp3.string() + "'";
    return std::system(cmd.c_str()) == 0 && std::filesystem::exists(mp3);
}

} // namespace soundfiles
