/*
 * Runs the static call helpers and the string conversions against a live VM and compares what the
 * Java probe recorded with the exact text expected. A table covers calls that must fail with one
 * log line and leave the VM usable, and a pair of tests uses the VM's own JNI checks to tell
 * released local references from leaked ones. The probe's native methods are defined here and
 * registered when the fixture starts the VM. The last test runs outside the fixture, with no VM
 * set.
 */
#include "engine/platform/jni/JniSupport.h"
#include "engine/platform/jni/JniStrings.h"
#include "engine/platform/jni/tests/JvmFixture.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

namespace engine::jni {
namespace {

using ::testing::HasSubstr;
using testsupport::LogCapture;

constexpr const char* kString = "(Ljava/lang/String;)V";

// Changes ASCII letters only; the bytes of longer UTF-8 sequences are all 0x80 or above and pass
// through. The result is released because the VM takes over the returned reference, which the
// LocalRef destructor would otherwise delete first.
jstring JNICALL nativeUpper(JNIEnv* env, jclass, jstring text) {
    auto s = toStdString(env, text);
    for (auto& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return toJString(env, s).release();
}

// Inside one native frame local references only go away when the frame ends, so any reference a
// helper forgets piles up here and -Xcheck:jni reports it.
void JNICALL nativeRepeat(JNIEnv*, jclass, jint times) {
    // Three calls reach Java and cover an object result, a string argument and both together. The
    // other two fail at the method and the class lookup and log one line each.
    for (jint i = 0; i < times; ++i) {
        callStaticMethod(kProbe, "instance", "()Lvelmoratest/JniProbe;");
        callStaticMethod(kProbe, "say", kString, "x");
        callStaticMethod(kProbe, "describe", "(Ljava/lang/String;)Ljava/lang/String;", "y");
        callStaticMethod(kProbe, "missing", "()V");
        callStaticMethod("velmoratest/Missing", "ping", "()V");
    }
}

} // namespace

// Sits between two anonymous namespaces because JvmFixture.h declares it with external linkage and
// calls it from there.
void registerProbeNatives(JNIEnv* env, jclass probe) {
    JNINativeMethod natives[] = {{const_cast<char*>("nativeUpper"),
                                  const_cast<char*>("(Ljava/lang/String;)Ljava/lang/String;"),
                                  reinterpret_cast<void*>(nativeUpper)},
                                 {const_cast<char*>("nativeRepeat"), const_cast<char*>("(I)V"),
                                  reinterpret_cast<void*>(nativeRepeat)}};
    // The count must match the array. A failed ASSERT returns from this function only, not from
    // the caller.
    ASSERT_EQ(env->RegisterNatives(probe, natives, 2), JNI_OK);
}

namespace {

TEST_F(JniTest, StaticMethodsWithoutArgumentsReachJava) {
    EXPECT_TRUE(callStaticMethod(kProbe, "ping", "()V"));
    EXPECT_TRUE(callStaticMethod(kProbe, "instance", "()Lvelmoratest/JniProbe;"));
    EXPECT_EQ(calls(), "ping;instance;");
}

TEST_F(JniTest, StringArgumentsArriveIntact) {
    // The text with the embedded NUL gives its length, since a string built from the plain literal
    // would end at the zero.
    const std::string texts[] = {"10",
                                 "",
                                 "Image_Save.png",
                                 "\u00e4\u00f6\u00fc \u65e5\u672c \U0001F600",
                                 std::string("nul\0in", 6),
                                 "line\nbreak"};
    for (const auto& text : texts) {
        // The probe appends to its record, so without this each comparison would also see the
        // earlier texts.
        setCalls("");
        EXPECT_TRUE(callStaticMethod(kProbe, "say", kString, text));
        EXPECT_EQ(calls(), "say:" + text + ";");
    }
    setCalls("");
    EXPECT_TRUE(callStaticMethod(kProbe, "describe", "(Ljava/lang/String;)Ljava/lang/String;", "\U0001F600"));
    EXPECT_EQ(calls(), "describe:2;"); // one character outside the BMP is two UTF-16 units
}

struct SkippedCall {
    const char* name;
    const char* className;
    const char* method;
    const char* signature;
    // Chooses the overload: true passes one String, false passes no argument.
    bool withString;
    // A part of the single log line expected.
    const char* logged;
    // The probe's exact record afterwards. It is empty unless the method ran, as it does before it
    // throws in the last row.
    const char* javaSaw;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failures instead
// of its raw bytes.
void PrintTo(const SkippedCall& row, std::ostream* out) {
    *out << row.name;
}

// The rows fail at different stages. A wrong argument list or a primitive result is refused from
// the signature text alone; FindClass rejects an unknown or dotted name, as it wants slashes; the
// method lookup compares the return type too, so ping with an object result is not found; and the
// last row fails inside Java.
const SkippedCall kSkipped[] = {
    {"missing_class", "velmoratest/Missing", "ping", "()V", false, "class velmoratest/Missing not found", ""},
    {"dotted_class_name", "velmoratest.JniProbe", "ping", "()V", false, "not found", ""},
    {"missing_method", kProbe, "showMore", "()V", false, "showMore()V not found", ""},
    {"other_signature", kProbe, "ping", "()Lvelmoratest/JniProbe;", false, "not found", ""},
    {"string_method_called_without", kProbe, "say", kString, false, "does not take ()", ""},
    {"plain_method_called_with_string", kProbe, "ping", "()V", true, "does not take (Ljava/lang/String;)",
     ""},
    {"primitive_result", kProbe, "number", "()I", false, "must return void or an object", ""},
    {"java_throws", kProbe, "fail", "()V", false, "threw an exception", "fail;"},
};

class JniSkippedCallTest : public JniTest, public ::testing::WithParamInterface<SkippedCall> {};

TEST_P(JniSkippedCallTest, IsLoggedAndLeavesNoPendingException) {
    const auto& c = GetParam();
    LogCapture log;
    bool called = c.withString ? callStaticMethod(c.className, c.method, c.signature, "10")
                               : callStaticMethod(c.className, c.method, c.signature);
    EXPECT_FALSE(called);
    EXPECT_FALSE(env->ExceptionCheck());
    // ASSERT rather than EXPECT, because the next line indexes the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr(c.logged));
    EXPECT_EQ(calls(), c.javaSaw);
    // The VM is still usable afterwards.
    EXPECT_TRUE(callStaticMethod(kProbe, "ping", "()V"));
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Calls, JniSkippedCallTest, ::testing::ValuesIn(kSkipped),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(JniTest, JavaCallsBackIntoNativeCodeWithStrings) {
    EXPECT_TRUE(callStaticMethod(kProbe, "roundTrip", kString, "abc \u00e9\U0001F600"));
    EXPECT_EQ(calls(), "native:ABC \u00e9\U0001F600;");
}

TEST_F(JniTest, CallHelpersReleaseTheirLocalReferences) {
    LogCapture log;
    LocalRef<jclass> probe(env, env->FindClass(kProbe));
    jmethodID repeat = env->GetStaticMethodID(probe.get(), "repeat", "(I)V");
    // All 200 passes run inside one call of nativeRepeat, so nothing but the helpers themselves
    // frees references between passes.
    env->CallStaticVoidMethod(probe.get(), repeat, 200);
    ASSERT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(log.lines().size(), 400u); // the two skipped calls of each pass
    EXPECT_THAT(takeVmOutput(), ::testing::Not(HasSubstr("local refs")));
}

// Shows that the check above can fail: a native frame that keeps its references is reported.
TEST_F(JniTest, TheVmReportsLeakedLocalReferences) {
    // The frame takes the leaked references away again, so later tests start clean.
    ASSERT_EQ(env->PushLocalFrame(16), JNI_OK);
    // release() gives up ownership without deleting, so 100 references stay in a frame that asked
    // for room for 16.
    for (int i = 0; i < 100; ++i)
        toJString(env, "leak").release();
    LocalRef<jclass> probe(env, env->FindClass(kProbe));
    env->CallStaticVoidMethod(probe.get(), env->GetStaticMethodID(probe.get(), "ping", "()V"));
    // PopLocalFrame frees this reference as well. Letting go of it first keeps the LocalRef
    // destructor from deleting it a second time.
    probe.release();
    env->PopLocalFrame(nullptr);
    EXPECT_THAT(takeVmOutput(), HasSubstr("local refs"));
}

TEST_F(JniTest, AnotherThreadIsAttachedOnFirstUse) {
    jint before = 0, after = 0;
    bool called = false;
    std::thread worker([&] {
        JNIEnv* unused = nullptr;
        // GetEnv does not attach, so this reads the state without changing it. The second reading
        // has to be taken inside the worker too, because the thread is detached when it ends.
        before = vm_->GetEnv(reinterpret_cast<void**>(&unused), JNI_VERSION_1_6);
        called = callStaticMethod(kProbe, "say", kString, "from a thread");
        after = vm_->GetEnv(reinterpret_cast<void**>(&unused), JNI_VERSION_1_6);
    });
    // The join makes the worker's results visible here, and they are checked only after it.
    worker.join();
    EXPECT_EQ(before, JNI_EDETACHED);
    EXPECT_TRUE(called);
    EXPECT_EQ(after, JNI_OK);
    // calls() uses the main thread's `env`; a JNIEnv is valid only on its own thread.
    EXPECT_EQ(calls(), "say:from a thread;");
}

TEST_F(JniTest, NullStringsAreEmpty) {
    EXPECT_EQ(toStdString(env, nullptr), "");
    EXPECT_EQ(toStdString(nullptr, nullptr), "");
    EXPECT_FALSE(toJString(nullptr, "x"));
}

TEST(JniWithoutVm, CallsAreSkippedWithALogLine) {
    setJavaVM(nullptr);
    LogCapture log;
    EXPECT_EQ(currentEnv(), nullptr);
    EXPECT_FALSE(callStaticMethod(kProbe, "ping", "()V"));
    // One line comes from the direct currentEnv call and one from the same function inside
    // callStaticMethod, which adds none of its own.
    EXPECT_EQ(log.lines().size(), 2u);
}

} // namespace
} // namespace engine::jni
