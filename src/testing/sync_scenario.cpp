/*
 * Holds the helpers that scenario rows share: they arrange the two devices in common starting
 * states, read the fake's request record and the service's blobs, and plant sealed envelopes
 * directly on the service. Helpers that return void use fatal gtest assertions, while those
 * returning values use non-fatal expectations so they can still return.
 */
#include "testing/sync_scenario.h"

#include "sync/crypto/digest.h"
#include "sync/crypto/encoding.h"
#include "sync/engine/conflict_names.h"
#include "sync/envelope/blob_id.h"
#include "sync/envelope/envelope.h"
#include "sync/envelope/sync_keys.h"

namespace pelmora::testing {

namespace crypto = sync::crypto;
namespace envelope = sync::envelope;

// A fatal assertion here returns only from this helper, not from the test that called it.
// errors.front() is evaluated only when the list is not empty.
void sync_ok(const SyncDevice& device) {
  auto report = device.sync_now();
  ASSERT_TRUE(report.ok()) << report.error();
  ASSERT_TRUE(report->errors.empty()) << report->errors.front();
}

std::vector<std::string> no_errors(SyncWorld&) { return {}; }

// Uses the world's fixed clock, so the expected conflict copy name is the same on every run.
std::string copy_of(SyncWorld& w, const std::string& path, const std::string& label, int number) {
  return sync::engine::conflict_copy_path(path, label, w.clock(), number);
}

// A pushes "a.md" first, then B pulls it, so both devices end up holding the same revision.
void shared_note(SyncWorld& w) {
  w.a().write("a.md", "v1", T0);
  sync_ok(w.a());
  sync_ok(w.b());
}

// B's edit is left unsynced, so B's next run meets A's newer revision on the service.
void both_edit(SyncWorld& w, std::uint64_t a_time, std::uint64_t b_time) {
  shared_note(w);
  w.a().write("a.md", "from A", a_time);
  sync_ok(w.a());
  w.b().write("a.md", "from B", b_time);
}

// Reads through A's connection. A failed read is recorded as a test failure and gives none, as
// does a missing blob.
std::optional<std::uint64_t> service_rev(SyncWorld& w, const std::string& path) {
  auto read = w.a().api().get_blob(w.blob_id(path));
  EXPECT_TRUE(read.ok()) << read.error();
  if (!read.ok() || !read->has_value()) return std::nullopt;
  return (*read)->rev;
}

std::vector<std::string> methods_and_paths(const Json& requests) {
  std::vector<std::string> out;
  for (const auto& request : requests) {
    out.push_back(request["method"].get<std::string>() + " " + request["path"].get<std::string>());
  }
  return out;
}

bool any_blob_request(const Json& requests) {
  for (const auto& request : requests) {
    // A request counts as a blob request when its path starts with the blob route prefix.
    if (request["path"].get<std::string>().starts_with("/sync/blobs/")) return true;
  }
  return false;
}

// The header names `header_path`, but the blob is stored under the id derived from `id_path`, so a
// row can plant an envelope whose header disagrees with its location. The keys come from the
// world's notebook key, so either device can open the envelope.
void put_sealed(SyncWorld& w, const std::string& header_path, const std::string& id_path, const std::string& content) {
  const auto keys = envelope::derive_sync_keys(w.notebook_key());
  const crypto::ByteView bytes = crypto::as_bytes(content);
  const envelope::Header header{1, header_path, T0, bytes.size(), envelope::content_sha256(bytes)};
  const std::string id = w.blob_id(id_path);
  ASSERT_TRUE(w.a().api().put_blob(id, 0, envelope::seal(keys.content_key, id, 1, header, bytes)).ok());
}

// Gives the lowercase hex SHA-256 of the text exactly as passed; the caller must already have
// removed the "updated:" lines.
std::string starter_hash(const std::string& text_without_updated_lines) {
  return crypto::hex_encode(crypto::sha256(crypto::as_bytes(text_without_updated_lines)));
}

}  // namespace pelmora::testing
