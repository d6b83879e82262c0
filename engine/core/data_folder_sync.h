#pragma once

namespace engine {

/// Makes what was just written to the user's data folder last. On the desktop a written
/// file already has; in the browser the data folder is a copy in memory of one kept in
/// IndexedDB, which this writes through to (at once, without waiting for it), so that a
/// setting survives a reload or a closed tab. Call it after each save.
void persistDataFolder();

}  // namespace engine
