#include "sync/mod/sync_runtime.h"

#include <sodium.h>

namespace pelmora::sync {

SyncRuntime::~SyncRuntime() {
  // Key material never outlives its holder in readable form.
  if (notebook_key) sodium_memzero(notebook_key->data(), notebook_key->size());
}

}  // namespace pelmora::sync
