/*
 * Formats events as single lines stamped with the virtual time last set; write joins kind and
 * details, and writeLine does the output.
 */
#include "hosts/common/Trace.h"

#include <cinttypes>
#include <cstring>

namespace host {

void Trace::write(std::string_view kind, std::string_view details) {
    if (details.empty()) {
        writeLine(kind);
        return;
    }
    std::string line(kind);
    line += ' ';
    line += details;
    writeLine(line);
}

void Trace::writeLine(std::string_view kindAndDetails) {
    if (out_ == nullptr) return;
    std::string line = std::to_string(ms_);
    line += ' ';
    for (char c : kindAndDetails)
        line += (c == '\n' || c == '\r') ? ' ' : c;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), out_);
    std::fflush(out_);
}

std::string traceBool(bool v) {
    return v ? "true" : "false";
}

std::string traceFloat(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    std::string s = buf;
    // "%.6g" prints 1.0 as "1", which becomes "1.0"; "1e+06", "inf" and "nan" already hold one of
    // these characters and stay as they are.
    if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
    return s;
}

} // namespace host
