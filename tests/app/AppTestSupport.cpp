/*
 * Forwards to runningSceneName, so the result is empty when nothing runs.
 */
#include "AppTestSupport.h"

#include "shared/SceneName.h"

namespace apptest {

std::string runningLayerClass() {
    return runningSceneName();
}

} // namespace apptest
