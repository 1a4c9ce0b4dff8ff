#pragma once
// The old name of the shared loopback server, kept while bench/net_bench.cpp still includes it.

#include "tests/support/LoopbackHttpServer.h"

using LoopbackServer = testsupport::LoopbackHttpServer;
