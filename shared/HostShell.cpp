/*
 * Holds the one borrowed HostShell pointer that current() hands out.
 */
#include "shared/HostShell.h"

namespace {
HostShell* installed = nullptr;
}

HostShell* HostShell::current() {
    return installed;
}
void HostShell::setCurrent(HostShell* shell) {
    installed = shell;
}
