#pragma once
// The screen-view sender: an invisible layer that each screen adds to itself and asks for one hit.
// The HTTP request holds this object until its answer has been handled, so a screen that leaves early
// does not lose the callback.

#include "engine/scene/Layer.h"

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

class GoogleAnalytics : public engine::Layer {
public:
    // Touch on, createActor(); nothing else (the layer is deliberately not initialised further).
    GoogleAnalytics();

    void createActor() {}
    // Builds and sends one hit for `screenName` ("CPS_HelloWorld", ...) and returns at once.
    void call_google_analytics(const char* screenName);
    // The answer, on the main thread: logged only.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
};
