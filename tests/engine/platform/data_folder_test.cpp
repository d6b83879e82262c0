/*
 * Tests where the app keeps its data on a Linux desktop, by pointing XDG_DATA_HOME at a chosen
 * folder and asking for the resulting paths.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/test_engine.h"

namespace {

/// Sets XDG_DATA_HOME (or clears it) for one test and puts back what was there.
class XdgDataHome {
 public:
  // A null value clears the variable. The old text is copied first, because setenv may invalidate
  // the pointer getenv returned.
  explicit XdgDataHome(const char* value) {
    if (const char* v = std::getenv("XDG_DATA_HOME")) saved_ = v;
    value ? ::setenv("XDG_DATA_HOME", value, 1) : ::unsetenv("XDG_DATA_HOME");
  }
  ~XdgDataHome() {
    saved_ ? ::setenv("XDG_DATA_HOME", saved_->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
  }

 private:
  // Empty when the variable was unset, so the destructor unsets it again instead of leaving an
  // empty value.
  std::optional<std::string> saved_;
};

TEST(DataFolder, OnTheLinuxDesktopStaysInTheXdgDataFolder) {
  const XdgDataHome xdg("/tmp/kestro-xdg");
  EXPECT_EQ(engine::xdgDataFolder(), std::filesystem::path("/tmp/kestro-xdg/kestro"));
  EXPECT_EQ(engine::defaultDataFolder(), engine::xdgDataFolder());
}

TEST(DataFolder, SdlsPreferenceFolderIsTheAppsOwn) {
  kestro_test::TempDir home;
  const XdgDataHome xdg(home.path().c_str());
  const std::filesystem::path folder = engine::sdlPreferenceFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
  EXPECT_NE(folder.string().find("kestro"), std::string::npos) << folder;
}

}  // namespace
