#include "AppTestSupport.h"

#include "app/SceneName.h"

namespace apptest {

std::string runningLayerClass() {
    return runningSceneName();
}

} // namespace apptest
