/*
 * Answers read_local_file with the dispatcher's not-built result, ignoring the path.
 */
#include "lib/dispatcher/not_built.h"
#include "localfile/localfile_commands.h"

namespace pelmora::localfile {

Result<Json> read_local_file(const std::string&) { return dispatcher::not_built("read_local_file"); }

}  // namespace pelmora::localfile
