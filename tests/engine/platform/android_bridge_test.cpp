/*
 * Checks the services that installPlatformServices puts into an engine: an HTTP client, and an
 * Android bridge that on the desktop throws AndroidUnavailableError for static, field and method
 * access alike. The last test needs no engine; it covers the helpers that unwrap a JavaValue.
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

// An empty JavaObject, enough to give the bridge and the value helpers an object of the right
// type.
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
  try {
    bridge.getStatic(kPlayerActivityClass, kCurrentActivityField);
    // FAIL records the failure and returns, so a call that does not throw cannot pass unnoticed.
    FAIL() << "the desktop bridge answered";
  } catch (const AndroidUnavailableError& error) {
    const std::string what = error.what();
    EXPECT_NE(what.find("not available"), std::string::npos) << what;
    EXPECT_NE(what.find(std::string(kPlayerActivityClass) + ".currentActivity"), std::string::npos)
        << what;
  }
  EXPECT_THROW(bridge.getField(object, "packageName"), AndroidUnavailableError);
  EXPECT_THROW(bridge.call(object, "runOnUiThread", {JavaRunnable([] {})}),
               AndroidUnavailableError);
}

TEST(JavaValues, ReadAsTheirKindOrFailNamingWhatWasRead) {
  EXPECT_EQ(javaIntOf(JavaValue(7), "size"), 7);
  EXPECT_EQ(javaStringOf(JavaValue(std::string("a.b")), "packageName"), "a.b");
  const auto object = std::make_shared<NoObject>();
  // Compares pointers: the very same object has to come back.
  EXPECT_EQ(javaObjectOf(JavaValue(std::shared_ptr<JavaObject>(object)), "list"), object);
  try {
    // A null pointer still has the object kind, yet reading it must fail.
    javaObjectOf(JavaValue(std::shared_ptr<JavaObject>()), "the package manager");
    FAIL() << "null read as an object";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("the package manager is null"), std::string::npos);
  }
  // Kinds are not converted: the text "7" is no int.
  EXPECT_THROW(javaIntOf(JavaValue(std::string("7")), "size"), std::runtime_error);
  EXPECT_THROW(javaStringOf(JavaValue(), "packageName"), std::runtime_error);
}

}  // namespace
