// The settings file: whatever is on disk loads (or is set aside) and a write after it
// reads back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("kestro-settings-fuzz-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "settings.json";
  {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::Log log;
  {
    engine::SettingsStore store(file, log);
    (void)store.getInt("LENGUAGE");
    (void)store.getFloat("MenuYPos");
    store.setInt("fuzz", 1);
  }
  engine::SettingsStore again(file, log);
  if (again.getInt("fuzz") != 1) __builtin_trap();
  return 0;
}
