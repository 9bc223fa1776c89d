// The expansion file on arbitrary bytes, found among the application's assets rather than on
// disk: its header and members read through the asset manager, as when the file is packed
// with the application. The game's own look-up for the file runs too, on what a small Java
// side of the target's own answers for the main file's path (picked by the input's length):
// no VM, the input's file on disk, the same file among the assets, a path that is not there,
// nothing. A file it takes is then read through the engine's file routes.
#include <jni.h>

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "../../ParamFolder.h"
#include "Expansion/ObbFile.h"
#include "Expansion/ObbFileUtils.h"
#include "android/AssetFolder.h"
#include "android/JniGlue.h"
#include "tovix2d/platform/FileUtils.h"

namespace {

// Just enough of a VM for one static call that answers a string: a class and a method that
// stand for themselves, strings that are the target's own std::string.
struct FakeJava {
  std::string answer;
  bool answerNull = false;
  char activity = 0;
  char method = 0;
  JNINativeInterface_ envFunctions{};
  JNIEnv env{};
  JNIInvokeInterface_ vmFunctions{};
  JavaVM vm{};

  FakeJava() {
    envFunctions.FindClass = [](JNIEnv*, const char* name) -> jclass {
      return std::strcmp(name, "org/tovix2dx/cpp/AppActivity") == 0 ? reinterpret_cast<jclass>(&java().activity)
                                                                      : nullptr;
    };
    envFunctions.NewGlobalRef = [](JNIEnv*, jobject o) { return o; };
    envFunctions.NewLocalRef = [](JNIEnv*, jobject o) { return o; };
    envFunctions.DeleteGlobalRef = [](JNIEnv*, jobject) {};
    envFunctions.DeleteLocalRef = [](JNIEnv*, jobject) {};
    envFunctions.ExceptionCheck = [](JNIEnv*) -> jboolean { return JNI_FALSE; };
    envFunctions.ExceptionClear = [](JNIEnv*) {};
    envFunctions.ExceptionDescribe = [](JNIEnv*) {};
    envFunctions.GetStaticMethodID = [](JNIEnv*, jclass, const char* name, const char* sig) -> jmethodID {
      const bool known = std::strcmp(name, "getDownloadMainFilePath") == 0 && std::strcmp(sig, "()Ljava/lang/String;") == 0;
      return known ? reinterpret_cast<jmethodID>(&java().method) : nullptr;
    };
    envFunctions.CallStaticObjectMethodV = [](JNIEnv*, jclass, jmethodID, va_list) -> jobject {
      return java().answerNull ? nullptr : reinterpret_cast<jobject>(&java().answer);
    };
    envFunctions.GetStringUTFChars = [](JNIEnv*, jstring s, jboolean*) -> const char* {
      return reinterpret_cast<std::string*>(s)->c_str();
    };
    envFunctions.ReleaseStringUTFChars = [](JNIEnv*, jstring, const char*) {};
    env.functions = &envFunctions;
    vmFunctions.GetEnv = [](JavaVM*, void** out, jint) -> jint {
      *out = &java().env;
      return JNI_OK;
    };
    vm.functions = &vmFunctions;
  }

  static FakeJava& java() {
    static FakeJava* const j = new FakeJava();  // kept for the process
    return *j;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static AAssetManager* const assets = [] {
    AAssetManager* a = tovix2d::createAssetManager(fuzzing::paramRoot());
    obb::setAssetManager(a);
    return a;
  }();
  const fuzzing::ParamInput file("main.obb", data, size);
  unsigned int s = 0;
  {
    obb::ObbFile reader;
    reader.setAAssetManager(assets);
    const bool sound = reader.setting("assets/Param/main.obb");
    if (sound) {
      for (const char* name : {"3D/a.json", "empty.bin", "", "readme.txt", "a"}) {
        std::vector<unsigned char> out;
        if (reader.readFile(name, out)) s += static_cast<unsigned int>(out.size());
        if (reader.open(name)) {
          if (void* buf = reader.readBuffer()) {
            s += reader.getSize();
            std::free(buf);
          }
          reader.close();
        }
      }
    }
    reader.releaseHeader();
    s += reader.readHeaderAsset() ? 1u : 0u;

    // The game's own look-up: a file it finds is taken when its header is sound.
    FakeJava& java = FakeJava::java();
    const int answer = static_cast<int>(size % 5);
    java.answerNull = answer == 4;
    if (answer == 1) java.answer = fuzzing::paramRoot() + "/Param/main.obb";
    if (answer == 2) java.answer = "assets/Param/main.obb";
    if (answer == 3) java.answer = fuzzing::paramRoot() + "/Param/missing.obb";
    tovix2d::JniGlue::setJavaVM(answer == 0 ? nullptr : &java.vm);
    const bool found = answer == 1 || answer == 2;
    if (obb::readObbFile() != (!found || sound)) __builtin_trap();
    if (obb::sharedObbFile().isObbSetting() != found) __builtin_trap();
    if (found && sound) {
      const tovix2d::Data member = tovix2d::FileUtils::getInstance()->getDataFromFile("3D/a.json");
      s += static_cast<unsigned int>(member.getSize());
    }
    obb::releaseObbFile();
  }
  return static_cast<int>(s & 0);
}
