#pragma once
// Everything one sync run works with besides its state: the configuration,
// the service client and the two keys derived from the notebook key.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "sync/api/sync_api.h"
#include "sync/crypto/bytes.h"
#include "sync/crypto/secure_memory.h"
#include "sync/engine/sync_config.h"

namespace pelmora::sync::engine {

struct SealedFile {
  std::string blob_id;
  crypto::Bytes envelope;
};

class Ctx {
 public:
  Ctx(SyncConfig config, api::SyncApi api, const crypto::SecretKey& notebook_key);

  const SyncConfig& config() const { return config_; }
  const api::SyncApi& api() const { return api_; }
  const crypto::SecretKey& content_key() const { return content_key_; }

  std::string blob_id(std::string_view relative_path) const;

  // A fresh envelope (new nonce every call) of one notebook file.
  SealedFile seal_file(std::string_view relative_path, crypto::ByteView content, std::uint64_t mtime_ms) const;

  // The time that names conflict copies; the wall clock unless a test fixes it.
  std::time_t now() const { return clock_(); }
  void set_clock(std::function<std::time_t()> clock) { clock_ = std::move(clock); }

 private:
  SyncConfig config_;
  api::SyncApi api_;
  crypto::SecretKey content_key_;
  crypto::SecretKey path_mac_key_;
  std::function<std::time_t()> clock_ = [] { return std::time(nullptr); };
};

}  // namespace pelmora::sync::engine
