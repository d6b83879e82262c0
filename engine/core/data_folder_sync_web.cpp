#include "engine/core/data_folder_sync.h"

// The page writes the data folder through to IndexedDB (web/library_kestro.js).
extern "C" void kestroPersistData();

namespace engine {

void persistDataFolder() {
  kestroPersistData();
}

}  // namespace engine
