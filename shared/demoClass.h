#pragma once
// The core's calls into the host shell (adverts, cross-promotion, share sheet, language). Static
// operations, named as the screens call them; each goes to HostShell::current().

#include <string>

class demoClass {
public:
    demoClass() = delete;

    static void NUVPromotion_ShowMoreButton();               // showMore
    static void NUVPromotion_HideMoreButton();               // hideMore
    static void NUVPromotion_ShowHomeScreenPopup(bool show); // mainScreenTrue / mainScreenFalse
    static void ShowFullScreenAd();                          // showInterstitialAd on the engine activity
    static void My_LanguageCodeIs(int code);                 // call_multilang with the code as text
    static void Open_Share_Sheet();                          // SaveImageAndroidJNI "Image_Save.png"
    static void Initialize_AdmobBanner();                    // nothing on this platform
    static void LoadNUVPromotion();                          // nothing on this platform
    // The title's back key: the host's getInstance.
    static void GetHostInstance();
    // The answer to the host's requestParentalGate: parentalGateResult(purpose, passed) on HostJniBridge.
    static void ParentalGateResult(const std::string& purpose, bool passed);
};
