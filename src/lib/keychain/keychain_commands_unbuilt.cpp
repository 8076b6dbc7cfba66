/*
 * Stands in for the three keychain commands in builds without the keychain; each call answers
 * not_built with its command name.
 */
#include "lib/dispatcher/not_built.h"
#include "lib/keychain/keychain_commands.h"

namespace pelmora::keychain {

using dispatcher::not_built;

Result<Json> keychain_get(const std::string&) { return not_built("keychain_get"); }
Result<Json> keychain_set(const std::string&, const std::string&) { return not_built("keychain_set"); }
Result<Json> keychain_delete(const std::string&) { return not_built("keychain_delete"); }

}  // namespace pelmora::keychain
