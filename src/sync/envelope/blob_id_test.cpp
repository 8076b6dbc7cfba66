/*
 * Pins the sync keys derived from a fixed notebook key, the blob ids and their NFC behaviour, the
 * associated-data layout, and the empty-content digest.
 */
#include "sync/envelope/blob_id.h"

#include <gtest/gtest.h>

#include <numeric>

#include "sync/crypto/encoding.h"
#include "sync/envelope/envelope.h"
#include "sync/envelope/sync_keys.h"

namespace pelmora::sync::envelope {
namespace {

// The bytes 0 to 31 in order make a fixed key, so derived values can be pinned.
crypto::SecretKey counting_key() {
  std::array<std::uint8_t, 32> bytes;
  std::iota(bytes.begin(), bytes.end(), 0);
  return crypto::SecretKey(bytes);
}

TEST(EnvelopeSyncKeys, AreFixedByTheNotebookKey) {
  // Fixed values: every device and release must derive exactly these keys.
  const SyncKeys keys = derive_sync_keys(counting_key());
  EXPECT_EQ(crypto::hex_encode(keys.content_key.view()),
            "83d939d894880bb73d20d7172c8ab166a94c3a7ac29dfa3fa712d1e161b4d843");
  EXPECT_EQ(crypto::hex_encode(keys.path_mac_key.view()),
            "6724458c56a17c160769ae6f6cd900b0f2c1f8d7c9e897c5feac0109bb0e8df6");
}

TEST(EnvelopeBlobId, NamesThePathInComposedFormUnderThePathKey) {
  const crypto::SecretKey path_key = derive_sync_keys(counting_key()).path_mac_key;
  // é is stored here as one code point, while the next line uses e followed by a combining acute
  // accent.
  const std::string composed = "Journal/caf\xC3\xA9.md";
  const std::string decomposed = "Journal/cafe\xCC\x81.md";
  EXPECT_EQ(blob_id(path_key, composed), "665af26db076d944644b62c84c7eb0aa08a602fb7237fe7e006208d87978ed95");
  EXPECT_EQ(blob_id(path_key, decomposed), blob_id(path_key, composed));
  EXPECT_EQ(blob_id(path_key, ".orvel/devices"), "f2f26c65a6c19d1d9b32cd4857841f6fd54014e5084716a1aebe650962b6f347");
  // Case is not folded: a lower-case first letter gives a different id.
  EXPECT_NE(blob_id(path_key, "journal/caf\xC3\xA9.md"), blob_id(path_key, composed));
  // The same path under a different key must get a different id.
  EXPECT_NE(blob_id(crypto::SecretKey(), composed), blob_id(path_key, composed));
  EXPECT_EQ(blob_id(path_key, "bad \xFF name").size(), 64u) << "a name that is not UTF-8 still gets an id";
}

TEST(EnvelopeBlobId, AssociatedDataBindsBlobIdAndKind) {
  // The associated data is the 15-byte label, the 64-character blob id and one kind byte, making
  // 80 bytes.
  const crypto::Bytes data = aad(std::string(64, 'a'), 1);
  ASSERT_EQ(data.size(), 80u);
  EXPECT_EQ(std::string(data.begin(), data.begin() + 15), "pelmora-blob-v1");
  EXPECT_EQ(std::string(data.begin() + 15, data.end() - 1), std::string(64, 'a'));
  EXPECT_EQ(data.back(), 1);
}

TEST(EnvelopeBlobId, ContentDigestIsLowercaseSha256) {
  // The SHA-256 of empty input, in lowercase hex.
  EXPECT_EQ(content_sha256({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

}  // namespace
}  // namespace pelmora::sync::envelope
