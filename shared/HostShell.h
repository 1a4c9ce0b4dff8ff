#pragma once
// The host shell as the core sees it: static Java methods called by class, name and signature, with
// no argument, one text, or one text and one boolean. Each host implements it: JNI on Android, log and local
// actions on the desktop, a trace line headless. Results are ignored; a method the host lacks is skipped.

#include <optional>
#include <string>

// JNI class paths and signatures of the host-side calls.
namespace host_java {
inline constexpr const char* kHostActivity = "com/Corvane/velmora/velmorahost";
inline constexpr const char* kBridge = "com/Corvane/velmora/HostJniBridge";
inline constexpr const char* kEngineActivity = "com/Corvane/velmora/engine/GameActivity";
inline constexpr const char* kReturnsHost = "()Lcom/Corvane/velmora/velmorahost;";
inline constexpr const char* kVoid = "()V";
inline constexpr const char* kTakesString = "(Ljava/lang/String;)V";
inline constexpr const char* kTakesStringAndFlag = "(Ljava/lang/String;Z)V";
} // namespace host_java

class HostShell {
public:
    virtual ~HostShell() = default;

    // `className` is a JNI class path ("com/Corvane/velmora/velmorahost"); `argument` is present
    // exactly when the signature takes one String.
    virtual void callStatic(const std::string& className, const std::string& method,
                            const std::string& signature, const std::optional<std::string>& argument) = 0;
    // The same with one String and one boolean ("(Ljava/lang/String;Z)V").
    virtual void callStaticWithFlag(const std::string& className, const std::string& method,
                                    const std::string& signature, const std::string& text, bool flag) = 0;

    // Borrowed, installed by the host; with none installed the calls are dropped.
    static HostShell* current();
    static void setCurrent(HostShell* shell);
};
