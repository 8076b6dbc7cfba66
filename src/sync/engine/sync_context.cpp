/*
 * Builds the run's context by deriving the content key and the path key once from the notebook
 * key. blob_id is the path keyed with the path key. seal_file puts a version-1 header holding the
 * path, time, size and digest into an envelope sealed under the content key for that same blob id.
 */
#include "sync/engine/sync_context.h"

#include "sync/envelope/blob_id.h"
#include "sync/envelope/envelope.h"
#include "sync/envelope/sync_keys.h"

namespace pelmora::sync::engine {

Ctx::Ctx(SyncConfig config, api::SyncApi api, const crypto::SecretKey& notebook_key)
    : config_(std::move(config)), api_(std::move(api)) {
  // Both keys are copied into members, so the derived struct can go out of scope at the end of the
  // constructor.
  const envelope::SyncKeys keys = envelope::derive_sync_keys(notebook_key);
  content_key_ = keys.content_key;
  path_mac_key_ = keys.path_mac_key;
}

std::string Ctx::blob_id(std::string_view relative_path) const {
  return envelope::blob_id(path_mac_key_, relative_path);
}

SealedFile Ctx::seal_file(std::string_view relative_path, crypto::ByteView content, std::uint64_t mtime_ms) const {
  envelope::Header header;
  header.v = 1;
  header.path = std::string(relative_path);
  header.mtime_ms = mtime_ms;
  header.size = content.size();
  header.sha256 = envelope::content_sha256(content);
  // The same id both names the upload and is passed into seal, so the envelope is tied to the path
  // it was made for.
  std::string id = blob_id(relative_path);
  crypto::Bytes sealed = envelope::seal(content_key_, id, envelope::kFileKind, header, content);
  return {std::move(id), std::move(sealed)};
}

}  // namespace pelmora::sync::engine
