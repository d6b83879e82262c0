/*
 * Does nothing, as desktop files need no further step to last.
 */
#include "engine/core/data_folder_sync.h"

namespace engine {

void persistDataFolder() {}

}  // namespace engine
