#pragma once
// Calls from the engine into the host's Java side: the Java VM handed over at library load, the
// JNIEnv of the calling thread, and static method calls whose results are ignored.

#include <jni.h>
#include <string>

namespace engine::jni {

void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();

// The calling thread's JNIEnv, attaching the thread on first use (it is detached when the thread
// ends). Null, with a log line, when there is no VM or attaching fails.
JNIEnv* currentEnv();

// Calls the static method `method` of `className` ("com/example/Host") with `signature`, which must
// take no arguments ("()V", "()Lcom/example/Host;") or, in the second form, one String
// ("(Ljava/lang/String;)V"), and return void or an object. A missing class or method, a wrong
// signature or a Java exception is logged, the exception cleared, and false returned.
bool callStaticMethod(const std::string& className, const std::string& method, const std::string& signature);
bool callStaticMethod(const std::string& className, const std::string& method, const std::string& signature,
                      const std::string& argument);
// One String and one boolean ("(Ljava/lang/String;Z)V").
bool callStaticMethod(const std::string& className, const std::string& method, const std::string& signature,
                      const std::string& text, bool flag);

} // namespace engine::jni
