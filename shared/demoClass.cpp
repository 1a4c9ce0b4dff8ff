/*
 * Each operation that does something picks a host class, a method name and a JNI signature and
 * hands them to one of two local helpers. The helpers ask for the current HostShell on every call
 * and drop the call when there is none, so no caller learns whether the host was reached. Two
 * operations have empty bodies and send nothing.
 */
#include "shared/demoClass.h"

#include "shared/HostShell.h"

#include <optional>
#include <string>

namespace {

// Leave argument out only for a signature without parameters.
void call(const char* cls, const char* method, const char* signature,
          const std::optional<std::string>& argument = std::nullopt) {
    if (HostShell* shell = HostShell::current()) shell->callStatic(cls, method, signature, argument);
}

void callWithFlag(const char* cls, const char* method, const char* signature, const std::string& text,
                  bool flag) {
    if (HostShell* shell = HostShell::current())
        shell->callStaticWithFlag(cls, method, signature, text, flag);
}

} // namespace

void demoClass::NUVPromotion_ShowMoreButton() {
    call(host_java::kHostActivity, "showMore", host_java::kReturnsHost);
}

void demoClass::NUVPromotion_HideMoreButton() {
    call(host_java::kHostActivity, "hideMore", host_java::kReturnsHost);
}

void demoClass::NUVPromotion_ShowHomeScreenPopup(bool show) {
    // The flag travels in the method's name, so the signature has no parameters.
    call(host_java::kHostActivity, show ? "mainScreenTrue" : "mainScreenFalse", host_java::kReturnsHost);
}

void demoClass::ShowFullScreenAd() {
    call(host_java::kEngineActivity, "showInterstitialAd", host_java::kVoid);
}

void demoClass::My_LanguageCodeIs(int code) {
    // Sent as decimal text, sign included: -3 goes out as "-3".
    call(host_java::kHostActivity, "call_multilang", host_java::kTakesString, std::to_string(code));
}

void demoClass::Open_Share_Sheet() {
    call(host_java::kBridge, "SaveImageAndroidJNI", host_java::kTakesString, std::string("Image_Save.png"));
}

void demoClass::Initialize_AdmobBanner() {}

void demoClass::LoadNUVPromotion() {}

void demoClass::ParentalGateResult(const std::string& purpose, bool passed) {
    callWithFlag(host_java::kBridge, "parentalGateResult", host_java::kTakesStringAndFlag, purpose, passed);
}

void demoClass::GetHostInstance() {
    call(host_java::kHostActivity, "getInstance", host_java::kReturnsHost);
}
