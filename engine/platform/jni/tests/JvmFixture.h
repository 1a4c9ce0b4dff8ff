/*
 * Suite set-up either creates the VM or records why it cannot, and static members carry that
 * outcome to later suites. Set-up of each test then skips, or publishes the VM through setJavaVM,
 * takes the thread's JNIEnv and empties the two records a test can read: the probe's list of
 * calls, kept in a Java static field, and the captured VM output. Teardown withdraws the VM
 * pointer but leaves the VM running.
 */
#pragma once
// A real Java VM for the JNI tests: started once per test program from the JDK's libjvm with
// -Xcheck:jni, on the classes compiled from jni/tests/*.java; skipped where there is no JDK.
// A test program registers its natives on JniProbe through `registerProbeNatives`.

#include "engine/platform/jni/JniStrings.h"
#include "engine/platform/jni/JniSupport.h"

#include <cstdarg>
#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

namespace engine::jni {

constexpr const char* kProbe = "velmoratest/JniProbe";

// Defined by the test program: the natives JniProbe declares.
void registerProbeNatives(JNIEnv* env, jclass probe);

// Everything the VM prints (warnings of -Xcheck:jni included) lands here.
inline std::mutex vmOutputMutex;
inline std::string vmOutput;

// The VM may print from its own threads, hence the lock around the shared string.
inline jint JNICALL captureVmOutput(FILE*, const char* format, va_list args) {
    char buf[4096];
    int n = std::vsnprintf(buf, sizeof buf, format, args);
    std::lock_guard lock(vmOutputMutex);
    // vsnprintf returns the length the whole text needed, not what it wrote: a message of 5000
    // characters is cut to the 4095 that fit. A negative result appends nothing.
    vmOutput.append(buf, n > 0 ? std::min<size_t>(static_cast<size_t>(n), sizeof buf - 1) : 0);
    return n;
}

inline std::string takeVmOutput() {
    std::lock_guard lock(vmOutputMutex);
    return std::exchange(vmOutput, {});
}

// The first candidate that is a regular file wins: the configured library, then JAVA_HOME from the
// environment, then the configured Java home. An empty result means none was found.
inline std::string jvmLibrary() {
    std::vector<std::filesystem::path> candidates = {VELMORA_JVM_LIBRARY};
    if (const char* home = std::getenv("JAVA_HOME"))
        candidates.push_back(std::filesystem::path(home) / "lib/server/libjvm.so");
    candidates.push_back(std::filesystem::path(VELMORA_JAVA_HOME) / "lib/server/libjvm.so");
    for (const auto& path : candidates)
        if (!path.empty() && std::filesystem::is_regular_file(path)) return path;
    return {};
}

class JniTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs again for each suite built on this class, such as a parameterized one. A process
        // can hold only one HotSpot VM, so a VM that exists, or a known reason to skip, ends it
        // here.
        if (vm_ || !skipReason_.empty()) return;
        auto library = jvmLibrary();
        std::filesystem::path classes = VELMORA_JNI_TEST_CLASSES;
        if (library.empty() || std::string(VELMORA_JAVAC).empty() ||
            !std::filesystem::exists(classes / "velmoratest/JniProbe.class")) {
            skipReason_ = "no JDK here (libjvm or javac not found): the JNI test needs OpenJDK 17";
            return;
        }
        // The handle is not closed, because the VM's code must stay loaded while the VM runs.
        void* handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_GLOBAL);
        auto create =
            handle ? reinterpret_cast<jint (*)(JavaVM**, void**, void*)>(::dlsym(handle, "JNI_CreateJavaVM"))
                   : nullptr;
        if (!create) {
            skipReason_ = "cannot load " + library + ": " + ::dlerror();
            return;
        }
        std::string classPath = "-Djava.class.path=" + classes.string();
        // The options point into `classPath`, which has to outlive the create call. The "vfprintf"
        // entry is a hook that sends the VM's output to captureVmOutput.
        JavaVMOption options[] = {{classPath.data(), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr},
                                  {const_cast<char*>("-Xmx64m"), nullptr},
                                  {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
                                  {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(captureVmOutput)}};
        // JNI_FALSE makes an unrecognized option fail the creation instead of being ignored.
        JavaVMInitArgs args{JNI_VERSION_1_8, static_cast<jint>(std::size(options)), options, JNI_FALSE};
        JNIEnv* env = nullptr;
        // Creating the VM also attaches the calling thread, so currentEnv later finds its JNIEnv
        // without attaching.
        ASSERT_EQ(create(&vm_, reinterpret_cast<void**>(&env), &args), JNI_OK);
        jclass probe = env->FindClass(kProbe);
        ASSERT_NE(probe, nullptr);
        registerProbeNatives(env, probe);
        env->DeleteLocalRef(probe);
    }

    void SetUp() override {
        if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
        ASSERT_NE(vm_, nullptr);
        // The order matters: currentEnv reads the pointer stored here, and setCalls needs the
        // `env` it returns.
        setJavaVM(vm_);
        env = currentEnv();
        ASSERT_NE(env, nullptr);
        setCalls("");
        takeVmOutput();
    }
    void TearDown() override { setJavaVM(nullptr); }

    void setCalls(const std::string& text) {
        LocalRef<jclass> probe(env, env->FindClass(kProbe));
        jfieldID field = env->GetStaticFieldID(probe.get(), "calls", "Ljava/lang/String;");
        // The temporary LocalRef lives until the end of the statement, long enough for the store;
        // after that the field keeps the string alive.
        env->SetStaticObjectField(probe.get(), field, toJString(env, text).get());
    }
    std::string calls() {
        LocalRef<jclass> probe(env, env->FindClass(kProbe));
        jfieldID field = env->GetStaticFieldID(probe.get(), "calls", "Ljava/lang/String;");
        LocalRef<jstring> value(env, static_cast<jstring>(env->GetStaticObjectField(probe.get(), field)));
        return toStdString(env, value.get());
    }

    JNIEnv* env = nullptr;
    static inline JavaVM* vm_ = nullptr;
    static inline std::string skipReason_;
};

} // namespace engine::jni
