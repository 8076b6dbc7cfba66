#pragma once
// The client of the sync service. Notebook paths and contents reach the
// service only inside envelopes and as blob ids; this client moves those
// bytes, the enrollment slots, the recovery escrow and the device key. One
// is built per command; it holds no mutable state.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/json.h"
#include "core/result.h"
#include "lib/http/http_client.h"
#include "sync/api/changes_page.h"
#include "sync/crypto/bytes.h"

namespace pelmora::sync::api {

struct Stored {
  std::uint64_t rev = 0;
};
// The service holds a newer revision than the write was based on; 0 when it
// named none.
struct Conflict {
  std::uint64_t rev = 0;
};
using PutOutcome = std::variant<Stored, Conflict>;

struct BlobRead {
  std::uint64_t rev = 0;
  crypto::Bytes bytes;
};

struct EnrollSlot {
  crypto::Bytes salt;
  // None until a message was posted; an empty text gives empty bytes.
  std::optional<crypto::Bytes> ciphertext;
};

// The time-outs of every sync request (tests may shorten them).
http::Timeouts request_timeouts();

class SyncApi {
 public:
  SyncApi(std::string_view base, std::string token, http::Timeouts timeouts = request_timeouts());

  const std::string& base() const { return base_; }

  Result<Changes> changes(std::uint64_t cursor) const;
  // None when the service has no live blob of that id (404).
  Result<std::optional<BlobRead>> get_blob(std::string_view blob_id) const;
  Result<PutOutcome> put_blob(std::string_view blob_id, std::uint64_t base_rev, crypto::ByteView envelope) const;
  Result<PutOutcome> put_tombstone(std::string_view blob_id, std::uint64_t base_rev) const;

  Status enroll_create(std::string_view handle, crypto::ByteView salt) const;
  Result<std::optional<EnrollSlot>> enroll_get_request(std::string_view handle) const;
  // `path` is a slot's path below the base, such as the grant slot's.
  Result<std::optional<EnrollSlot>> enroll_get(std::string_view path) const;
  Status enroll_post(std::string_view handle, std::string_view slot, crypto::ByteView ciphertext) const;

  // None when the account has no escrow yet (404).
  Result<std::optional<crypto::Bytes>> get_recovery() const;
  Status put_recovery(crypto::ByteView escrow) const;
  Status put_device_key(crypto::ByteView public_key) const;

 private:
  Result<http::Response> send(std::string_view method, const std::string& path, std::string body = {},
                              std::string_view content_type = {}) const;
  Result<http::Response> send_json(std::string_view method, const std::string& path, const Json& body) const;
  Result<PutOutcome> put_result(const Result<http::Response>& response) const;

  std::string base_;
  std::string token_;
  http::Client client_;
};

// The common status rule: a 2xx status passes; any other fails with the
// reply's `error` text (else "request failed") and the status with its
// reason phrase in parentheses.
Status check(const http::Response& response);

}  // namespace pelmora::sync::api
