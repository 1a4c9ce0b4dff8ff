#pragma once
// The headless host shell: every call becomes the trace line "host METHOD [ARG]" (a text and a
// boolean: "host METHOD TEXT true|false").

#include "hosts/common/Trace.h"
#include "shared/HostShell.h"

namespace host {

class TraceHostShell : public HostShell {
public:
    explicit TraceHostShell(Trace& trace) : trace_(trace) {}
    void callStatic(const std::string&, const std::string& method, const std::string&,
                    const std::optional<std::string>& argument) override {
        trace_.write("host", argument ? method + " " + *argument : method);
    }
    void callStaticWithFlag(const std::string&, const std::string& method, const std::string&,
                            const std::string& text, bool flag) override {
        trace_.write("host", method + " " + text + (flag ? " true" : " false"));
    }

private:
    Trace& trace_;
};

} // namespace host
