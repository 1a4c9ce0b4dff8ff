#pragma once
// The headless host shell: every call becomes the trace line "host METHOD [ARG]".

#include "app/HostShell.h"
#include "hosts/common/Trace.h"

namespace host {

class TraceHostShell : public HostShell {
public:
    explicit TraceHostShell(Trace& trace) : trace_(trace) {}
    void callStatic(const std::string&, const std::string& method, const std::string&,
                    const std::optional<std::string>& argument) override {
        trace_.write("host", argument ? method + " " + *argument : method);
    }

private:
    Trace& trace_;
};

} // namespace host
