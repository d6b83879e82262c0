/*
 * Picks the user's data folder from the environment or from SDL, with a relative folder as the
 * last resort.
 */
#include "engine/platform/data_folder.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>

namespace engine {

std::filesystem::path xdgDataFolder() {
  // A variable set to nothing counts as unset; joined as it is, it would give the relative path
  // "kestro".
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    return std::filesystem::path(xdg) / "kestro";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "kestro";
  }
  return ".kestro-data";
}

std::filesystem::path sdlPreferenceFolder() {
  char* path = SDL_GetPrefPath("Kestro", "kestro");
  if (!path) return {};
  std::filesystem::path folder(path);
  // SDL allocated the string, so SDL frees it, once `folder` holds a copy.
  SDL_free(path);
  return folder;
}

std::filesystem::path defaultDataFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
  // The documented default of the desktop build, kept where it was.
  return xdgDataFolder();
#else
  std::filesystem::path folder = sdlPreferenceFolder();
  return folder.empty() ? std::filesystem::path(".kestro-data") : folder;
#endif
}

}  // namespace engine
