/*
 * Joins place and message into one line, logged once at error level.
 */
#include "engine/core/report_error.h"

namespace engine {

void reportStepError(Log& log, std::string_view where, std::string_view what) {
  std::string line = "Error in ";
  line += where;
  line += ": ";
  line += what;
  log.error(line);
}

}  // namespace engine
