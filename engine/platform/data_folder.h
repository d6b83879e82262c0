#pragma once

#include <filesystem>

namespace engine {

/// The user's data folder when neither --data-dir nor the app setting "dataDir" names one.
/// On a Linux desktop: $XDG_DATA_HOME/kestro, else ~/.local/share/kestro (else
/// ./.kestro-data). Elsewhere (Android, the web, other desktops): SDL's preference folder
/// for the app, the place the system gives it for its files.
std::filesystem::path defaultDataFolder();

/// The Linux desktop's folder: $XDG_DATA_HOME/kestro, ~/.local/share/kestro or
/// ./.kestro-data.
std::filesystem::path xdgDataFolder();

/// SDL's preference folder for org "Kestro" and app "kestro" (made if missing), or empty
/// when SDL cannot give one.
std::filesystem::path sdlPreferenceFolder();

}  // namespace engine
