/*
 * Checks the Java bridge as it behaves on a desktop, where no Java runtime answers. Installing the
 * platform services provides a bridge whose calls throw an error naming what was asked. The
 * remaining tests need no engine: they cover reading a JavaValue as a given kind, and parsing JNI
 * signatures to find a call's result kind and whether its arguments fit.
 */
#include "engine/platform/android_bridge.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/platform/http_client.h"
#include "engine/platform/platform_services_install.h"
#include "tests/support/test_engine.h"

using namespace engine;

namespace {

// A concrete object with no behaviour, enough to be passed where the bridge expects a receiver.
class NoObject : public JavaObject {};

TEST(PlatformServices, InstallGivesAnHttpClientAndAnAndroidBridge) {
  kestro_test::TestEngine e;
  installPlatformServices(*e);
  EXPECT_NE(e->service<HttpClient>(), nullptr);
  EXPECT_NE(e->service<AndroidBridge>(), nullptr);
}

TEST(DesktopAndroidBridge, RefusesEveryCallNamingWhatWasAsked) {
  kestro_test::TestEngine e;
  installPlatformServices(*e);
  AndroidBridge& bridge = *e->service<AndroidBridge>();
  const NoObject object;
  // A try block instead of EXPECT_THROW, because the text is checked too; FAIL() covers the case
  // where nothing is thrown.
  try {
    bridge.getStatic(kPlayerActivityClass, java::kCurrentActivity);
    FAIL() << "the desktop bridge answered";
  } catch (const AndroidUnavailableError& error) {
    const std::string what = error.what();
    EXPECT_NE(what.find("not available"), std::string::npos) << what;
    EXPECT_NE(what.find(std::string(kPlayerActivityClass) + ".currentActivity"), std::string::npos)
        << what;
  }
  EXPECT_THROW(bridge.getField(object, java::kPackageName), AndroidUnavailableError);
  EXPECT_THROW(bridge.call(object, java::kRunOnUiThread, {JavaRunnable([] {})}),
               AndroidUnavailableError);
}

TEST(JavaValues, ReadAsTheirKindOrFailNamingWhatWasRead) {
  EXPECT_EQ(javaIntOf(JavaValue(7), "size"), 7);
  EXPECT_EQ(javaStringOf(JavaValue(std::string("a.b")), "packageName"), "a.b");
  const auto object = std::make_shared<NoObject>();
  // The conversion to shared_ptr<JavaObject> is spelled out so that the value holds the base
  // pointer type, and the same object must come back.
  EXPECT_EQ(javaObjectOf(JavaValue(std::shared_ptr<JavaObject>(object)), "list"), object);
  try {
    // A null reference is still of the object kind, so it needs its own error, which carries the
    // caller's description.
    javaObjectOf(JavaValue(std::shared_ptr<JavaObject>()), "the package manager");
    FAIL() << "null read as an object";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("the package manager is null"), std::string::npos);
  }
  // Kinds are not converted: the text "7" does not read as an int, and an empty value does not
  // read as a string.
  EXPECT_THROW(javaIntOf(JavaValue(std::string("7")), "size"), std::runtime_error);
  EXPECT_THROW(javaStringOf(JavaValue(), "packageName"), std::runtime_error);
}

TEST(JavaDescriptors, SayWhatEachCallOfTheGameReturns) {
  struct Case {
    JavaMember member;
    JavaKind result;
  };
  for (const Case& c :
       {Case{java::kCurrentActivity, JavaKind::Object}, Case{java::kRunOnUiThread, JavaKind::Void},
        Case{java::kGetPackageManager, JavaKind::Object},
        Case{java::kGetInstalledPackages, JavaKind::Object}, Case{java::kListSize, JavaKind::Int},
        Case{java::kListGet, JavaKind::Object}, Case{java::kPackageName, JavaKind::String}}) {
    EXPECT_EQ(javaResultKind(c.member.signature), c.result) << c.member.name;
  }
  // In order: nothing at all, an unclosed parameter list, no result type, a class name without its
  // semicolon, an unknown type letter, and text left over after the result.
  for (std::string_view broken : {"", "(I", "(I)", "()Ljava/lang/String", "()Q", "()VV"}) {
    EXPECT_EQ(javaResultKind(broken), JavaKind::Invalid) << broken;
  }
}

TEST(JavaDescriptors, TellWhetherArgumentsFitTheParameters) {
  const auto object = std::shared_ptr<JavaObject>(std::make_shared<NoObject>());
  struct Case {
    std::string_view signature;
    std::vector<JavaValue> arguments;
    bool fits;
  };
  const Case cases[] = {
      {java::kGetInstalledPackages.signature, {7}, true},
      {java::kGetInstalledPackages.signature, {std::int64_t{7}}, false},
      {java::kGetInstalledPackages.signature, {}, false},
      {java::kGetInstalledPackages.signature, {7, 8}, false},
      {java::kRunOnUiThread.signature, {JavaRunnable([] {})}, true},
      {java::kRunOnUiThread.signature, {object}, false},
      {java::kListSize.signature, {}, true},
      {"(ZJLjava/lang/String;Landroid/view/View;)V",
       {true, std::int64_t{1}, std::string("a"), object},
       true},
      {"(Landroid/view/View;)V", {std::shared_ptr<JavaObject>()}, true},  // null
      {java::kPackageName.signature, {}, false},                          // a field, not a method
  };
  for (const Case& c : cases) {
    EXPECT_EQ(javaArgumentsFit(c.signature, c.arguments), c.fits) << c.signature;
  }
}

}  // namespace
