/*
 * Makes static Java calls from C++ and finds the JNIEnv they need. The public overloads only pack
 * their arguments; one shared routine checks the signature text before it touches the VM, looks up
 * the class and method, makes the Java string, calls, and clears what was thrown. The VM pointer
 * is a single process-wide atomic that setJavaVM has to fill first; until then each call logs a
 * line and returns false.
 */
#include "engine/platform/jni/JniSupport.h"

#include "engine/base/Log.h"
#include "engine/platform/jni/JniStrings.h"

#include <atomic>

namespace engine::jni {
namespace {

std::atomic<JavaVM*>& javaVM() {
    static std::atomic<JavaVM*> vm{nullptr};
    return vm;
}

// A thread the VM did not start must detach before it ends, or the VM cannot shut down.
struct AttachedThread {
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

// Tells whether an exception was pending. Most JNI functions must not be called while one is, so
// failed lookups come through here before they return.
bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

enum class Returns { nothing, object, unsupported };

// `argsEnd` is the length of the matched parameter part, so the rest is the return type:
// "()Lcom/example/Host;" with 2 leaves "Lcom/example/Host;", an object. A primitive such as "I" is
// unsupported because JNI has a separate call function for each primitive type.
Returns returnKind(const std::string& signature, size_t argsEnd) {
    auto result = signature.substr(argsEnd);
    if (result == "V") return Returns::nothing;
    if (result.size() > 2 && result.front() == 'L' && result.back() == ';') return Returns::object;
    if (result.size() > 1 && result.front() == '[') return Returns::object;
    return Returns::unsupported;
}

// The arguments the supported signatures take: none, one String, or one String and one boolean.
struct Arguments {
    const std::string* text = nullptr;
    const bool* flag = nullptr;
    std::string params() const {
        if (!text) return "()";
        return flag ? "(Ljava/lang/String;Z)" : "(Ljava/lang/String;)";
    }
};

bool callStatic(const std::string& className, const std::string& method, const std::string& signature,
                const Arguments& args) {
    const std::string params = args.params();
    const char* name = method.c_str();
    // The prefix includes the closing parenthesis, so "()" does not match "(I)V". JNI does not
    // check `values` against the method, so a mismatch let through here would make Java read wrong
    // arguments.
    if (signature.compare(0, params.size(), params) != 0) {
        log("jni: %s.%s%s does not take %s; call skipped", className.c_str(), name, signature.c_str(),
            params.c_str());
        return false;
    }
    auto returns = returnKind(signature, params.size());
    if (returns == Returns::unsupported) {
        log("jni: %s.%s%s must return void or an object; call skipped", className.c_str(), name,
            signature.c_str());
        return false;
    }
    JNIEnv* env = currentEnv();
    if (!env) return false;

    LocalRef<jclass> cls(env, env->FindClass(className.c_str()));
    if (!cls) {
        clearPendingException(env);
        log("jni: class %s not found; %s skipped", className.c_str(), name);
        return false;
    }
    jmethodID id = env->GetStaticMethodID(cls.get(), name, signature.c_str());
    if (!id) {
        clearPendingException(env);
        log("jni: static method %s.%s%s not found; skipped", className.c_str(), name, signature.c_str());
        return false;
    }
    // Declared outside the `if` because values[0] holds only the raw reference, which has to stay
    // valid until the call has returned.
    LocalRef<jstring> text;
    jvalue values[2] = {};
    if (args.text) {
        text = toJString(env, *args.text);
        if (!text) {
            log("jni: cannot make the string for %s.%s; skipped", className.c_str(), name);
            return false;
        }
        values[0].l = text.get();
    }
    if (args.flag) values[1].z = *args.flag ? JNI_TRUE : JNI_FALSE;
    if (returns == Returns::nothing) {
        env->CallStaticVoidMethodA(cls.get(), id, values);
    } else {
        // DeleteLocalRef is one of the few functions allowed while an exception is pending, so the
        // result can be dropped before the check below.
        LocalRef<jobject> ignored(env, env->CallStaticObjectMethodA(cls.get(), id, values));
    }
    if (clearPendingException(env)) {
        log("jni: %s.%s threw an exception; cleared", className.c_str(), name);
        return false;
    }
    return true;
}

} // namespace

void setJavaVM(JavaVM* vm) {
    javaVM().store(vm);
}
JavaVM* getJavaVM() {
    return javaVM().load();
}

JNIEnv* currentEnv() {
    JavaVM* vm = getJavaVM();
    if (!vm) {
        log("jni: no Java VM");
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint rc = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_OK) return env;
    // GetEnv only reports the state of the thread. Detached is the one failure that attaching can
    // cure; others, such as an unsupported version, end here.
    if (rc != JNI_EDETACHED) {
        log("jni: cannot get the JNIEnv (error %d)", static_cast<int>(rc));
        return nullptr;
    }
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, the JDK's as void**.
    rc = vm->AttachCurrentThread(&env, nullptr);
#else
    rc = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (rc != JNI_OK || !env) {
        log("jni: cannot attach this thread (error %d)", static_cast<int>(rc));
        return nullptr;
    }
    // Reached only when this function did the attaching, so only such threads get the object and
    // its detach at exit. A thread that was already attached returned above and is left attached.
    thread_local AttachedThread attached;
    attached.vm = vm;
    return env;
}

bool callStaticMethod(const std::string& className, const std::string& method, const std::string& signature) {
    return callStatic(className, method, signature, Arguments{});
}

bool callStaticMethod(const std::string& className, const std::string& method, const std::string& signature,
                      const std::string& argument) {
    return callStatic(className, method, signature, Arguments{&argument});
}

bool callStaticMethod(const std::string& className, const std::string& method, const std::string& signature,
                      const std::string& text, bool flag) {
    return callStatic(className, method, signature, Arguments{&text, &flag});
}

} // namespace engine::jni
