/*
 * Tests the envelope by building plaintexts and envelopes by hand next to seal and open, which
 * pins down the exact byte layout, the padding rule and the order of open's checks. The helpers
 * seal any plaintext the way seal does, so the tests can make envelopes that seal never would,
 * with wrong lengths or unusual headers. Each failure case is built to pass every check before the
 * one it targets.
 */
#include "sync/envelope/envelope.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "sync/crypto/aead.h"
#include "sync/crypto/random.h"
#include "sync/envelope/blob_id.h"

namespace pelmora::sync::envelope {
namespace {

using crypto::Bytes;

Header header_for(std::string path, std::string_view content, std::uint64_t mtime_ms = 1700000000000) {
  // Version 1, with the size and digest taken from the content, so seal and open agree on them.
  return Header{1, std::move(path), mtime_ms, content.size(), content_sha256(crypto::as_bytes(content))};
}

// The padded plaintext laid out by hand: length, header text, content, zeros.
Bytes plaintext_of(std::string_view header_json, std::string_view content, std::size_t padded_to = 0) {
  Bytes plain(4);
  const auto length = static_cast<std::uint32_t>(header_json.size());
  std::memcpy(plain.data(), &length, 4);  // little-endian on this machine
  plain.insert(plain.end(), header_json.begin(), header_json.end());
  plain.insert(plain.end(), content.begin(), content.end());
  if (plain.size() < padded_to) plain.resize(padded_to, 0);
  return plain;
}

// An envelope around any plaintext, sealed exactly as `seal` seals.
Bytes envelope_around(const crypto::SecretKey& key, std::string_view id, crypto::ByteView plaintext,
                      std::uint8_t kind = kFileKind) {
  // Unlike seal, nothing is padded here: the plaintext is sealed as given, so its size may be
  // anything, including zero.
  Bytes out(kPrefixBytes + plaintext.size() + crypto::kTagBytes);
  std::memcpy(out.data(), kMagic.data(), 4);
  out[4] = kind;
  const crypto::Nonce nonce = crypto::random_nonce();
  std::memcpy(out.data() + 5, nonce.data(), nonce.size());
  crypto::aead_encrypt(key, nonce, aad(id, kind), plaintext, std::span(out).subspan(kPrefixBytes));
  return out;
}

Bytes decrypt(const crypto::SecretKey& key, std::string_view id, const Bytes& envelope) {
  crypto::Nonce nonce;
  std::memcpy(nonce.data(), envelope.data() + 5, nonce.size());
  // The plaintext is the envelope minus the 29-byte prefix and the tag.
  Bytes plain(envelope.size() - kPrefixBytes - crypto::kTagBytes);
  EXPECT_TRUE(
      crypto::aead_decrypt(key, nonce, aad(id, envelope[4]), crypto::ByteView(envelope).subspan(kPrefixBytes), plain));
  return plain;
}

class EnvelopeTest : public ::testing::Test {
 protected:
  const crypto::SecretKey key = crypto::random_key();
  // A random blob id for each test, derived under a throwaway key; the tests only need an id to
  // bind into the associated data.
  const std::string id = blob_id(crypto::random_key(), "Journal/today.md");
};

using EnvelopeSeal = EnvelopeTest;

TEST_F(EnvelopeSeal, LaysOutLengthHeaderContentAndZeroPadding) {
  // The non-ASCII bytes in the content and the path check that both pass through unchanged.
  const std::string content = "# Today\n\xC3\xA9t\xC3\xA9\n";
  const Header header = header_for("Journal/caf\xC3\xA9.md", content);
  const Bytes envelope = seal(key, id, kFileKind, header, crypto::as_bytes(content));

  // 29 bytes of magic, kind and nonce plus a 16-byte tag make 45; this short content and its
  // header fit in one 1024-byte unit.
  ASSERT_EQ(envelope.size(), 45u + 1024u);
  EXPECT_EQ(std::string(envelope.begin(), envelope.begin() + 4), "PSE1");
  EXPECT_EQ(envelope[4], kFileKind);

  const std::string header_json = header_text(header);
  // The keys come in the fixed order with no white space, and the path's UTF-8 bytes are kept as
  // they are.
  EXPECT_EQ(header_json, "{\"v\":1,\"path\":\"Journal/caf\xC3\xA9.md\",\"mtime_ms\":1700000000000,\"size\":" +
                             std::to_string(content.size()) + ",\"sha256\":\"" + header.sha256 + "\"}");
  // The decrypted bytes must match the hand-made layout byte for byte, zero padding included.
  EXPECT_EQ(decrypt(key, id, envelope), plaintext_of(header_json, content, 1024));

  auto opened = open(key, id, envelope);
  ASSERT_TRUE(opened.ok()) << opened.error();
  EXPECT_EQ(opened->header, header);
  EXPECT_EQ(crypto::as_text(opened->content), content);
}

TEST_F(EnvelopeSeal, PadsToMultiplesOf1024) {
  // The content length that makes 4 + header + content exactly `used`.
  auto content_filling = [](std::size_t used) {
    // The header grows with the digits of n, so some totals may have no matching n; that case is
    // reported as a failure.
    for (std::size_t n = 0; n < used; ++n) {
      std::string content(n, 'x');
      if (4 + header_text(header_for("a.md", content)).size() + n == used) return content;
    }
    ADD_FAILURE() << "no content fills " << used;
    return std::string();
  };
  struct Case {
    const char* name;
    std::string content;
    std::size_t plaintext;
  };
  // An empty file still pads to 1024 because the length and header take space; 1025 used bytes
  // spill into a second unit.
  const Case cases[] = {
      {"an empty file", "", 1024},
      {"exactly 1024 bytes used", content_filling(1024), 1024},
      {"one byte more", content_filling(1025), 2048},
      {"exactly 2048 bytes used", content_filling(2048), 2048},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes envelope = seal(key, id, kFileKind, header_for("a.md", c.content), crypto::as_bytes(c.content));
    // 45 bytes of prefix and tag, plus the padded plaintext.
    EXPECT_EQ(envelope.size(), 45 + c.plaintext);
    auto opened = open(key, id, envelope);
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_EQ(crypto::as_text(opened->content), c.content);
  }
}

TEST_F(EnvelopeSeal, EverySealingTakesAFreshNonce) {
  const Header header = header_for("a.md", "");
  const Bytes first = seal(key, id, kFileKind, header, {});
  const Bytes second = seal(key, id, kFileKind, header, {});
  ASSERT_EQ(first.size(), second.size());
  // Magic and kind match, while the nonce bytes 5 to 28 differ, and with them the ciphertext and
  // tag.
  EXPECT_EQ(Bytes(first.begin(), first.begin() + 5), Bytes(second.begin(), second.begin() + 5));
  EXPECT_NE(Bytes(first.begin() + 5, first.begin() + 29), Bytes(second.begin() + 5, second.begin() + 29));
  EXPECT_NE(Bytes(first.begin() + 29, first.end()), Bytes(second.begin() + 29, second.end()));
}

using EnvelopeOpen = EnvelopeTest;

TEST_F(EnvelopeOpen, FailsWithTheFirstCheckThatFails) {
  const std::string content = "hello";
  const std::string sha = content_sha256(crypto::as_bytes(content));
  const Bytes good = seal(key, id, kFileKind, header_for("a.md", content), crypto::as_bytes(content));
  // Flips the bits of mask in one byte of a copy of the good envelope.
  auto changed = [&](std::size_t at, std::uint8_t mask) {
    Bytes copy = good;
    copy[at] ^= mask;
    return copy;
  };
  auto around = [&](std::string_view header_json, std::string_view body, std::size_t padded_to = 1024) {
    return envelope_around(key, id, plaintext_of(header_json, body, padded_to));
  };
  auto header_json = [&](const std::string& size) {
    return R"({"v":1,"path":"a.md","mtime_ms":1,"size":)" + size + R"(,"sha256":")" + sha + "\"}";
  };
  // All four bytes are 0xff, read as the largest header length, yet the plaintext holds only these
  // 4 bytes.
  Bytes overrun_length(4, 0xff);  // a header length of 2^32 - 1
  const std::string fits = header_json("5");
  // The size whose header leaves exactly that many bytes of content and
  // padding in a 1024-byte plaintext.
  std::size_t room = 0;
  while (4 + header_json(std::to_string(room)).size() + room < 1024) ++room;
  // The loop above stops at the first total of at least 1024; this assert catches a digit change
  // that jumps past exactly 1024.
  ASSERT_EQ(4 + header_json(std::to_string(room)).size() + room, 1024u);
  // This size reaches exactly to the end of the padding, so the bound passes and the digest, taken
  // over the content plus zeros, fails.
  const std::string reaches_end = header_json(std::to_string(room));
  // One byte more than the remainder, so it is caught by the content bound.
  const std::string one_past_end = header_json(std::to_string(room + 1));
  // Unpadded, with the length byte raised by one, so the header claims one byte more than the
  // plaintext holds.
  Bytes header_longer_than_rest = plaintext_of(fits, "");
  header_longer_than_rest[0] += 1;
  Bytes other_key_bad_magic =
      seal(crypto::random_key(), id, kFileKind, header_for("a.md", content), crypto::as_bytes(content));
  // This envelope would fail decryption, so the expected magic error shows that the magic is
  // checked first.
  other_key_bad_magic[0] = 'X';

  struct Case {
    const char* name;
    Bytes envelope;
    const char* error;
  };
  // Flipping 0x20 in byte 0 lower-cases the P, and changed(3, 0x03) turns the trailing 1 into 2.
  // The row "no digest and a size past the end" shows that header parsing comes before the content
  // bound.
  const Case cases[] = {
      {"empty", {}, "envelope too short"},
      {"44 bytes", Bytes(good.begin(), good.begin() + 44), "envelope too short"},
      {"44 bytes of junk", Bytes(44, 0), "envelope too short"},
      {"lower-case magic", changed(0, 0x20), "bad envelope magic"},
      {"bad magic under another key", other_key_bad_magic, "bad envelope magic"},
      {"another format", changed(3, 0x03), "bad envelope magic"},
      {"a changed kind", changed(4, 0x02), "envelope authentication failed"},
      {"a changed nonce", changed(10, 0x01), "envelope authentication failed"},
      {"a changed ciphertext byte", changed(100, 0x80), "envelope authentication failed"},
      {"a changed tag", changed(good.size() - 1, 0x01), "envelope authentication failed"},
      {"cut short", Bytes(good.begin(), good.end() - 1), "envelope authentication failed"},
      {"sealed for another blob",
       seal(key, blob_id(crypto::random_key(), "b.md"), kFileKind, header_for("a.md", content),
            crypto::as_bytes(content)),
       "envelope authentication failed"},
      {"sealed under another key",
       seal(crypto::random_key(), id, kFileKind, header_for("a.md", content), crypto::as_bytes(content)),
       "envelope authentication failed"},
      {"45 bytes: an empty plaintext", envelope_around(key, id, {}), "envelope plaintext truncated"},
      {"a plaintext of 3 bytes", envelope_around(key, id, Bytes(3, 0)), "envelope plaintext truncated"},
      {"a header length past the end", envelope_around(key, id, overrun_length), "envelope header overruns plaintext"},
      {"a header one byte longer than what follows", envelope_around(key, id, header_longer_than_rest),
       "envelope header overruns plaintext"},
      {"no header fields", around("{}", content), "bad header: missing field \"v\""},
      {"no digest", around(R"({"v":1,"path":"a.md","mtime_ms":1,"size":5})", content),
       "bad header: missing field \"sha256\""},
      {"a repeated key",
       around(R"({"v":1,"v":1,"path":"a.md","mtime_ms":1,"size":5,"sha256":")" + sha + "\"}", content),
       "bad header: duplicate field \"v\""},
      {"no digest and a size past the end", around(R"({"v":1,"path":"a.md","mtime_ms":1,"size":99999})", content),
       "bad header: missing field \"sha256\""},
      {"text after the object", around(fits + "x", content), "bad header: parse error"},
      {"a version above 255",
       around(R"({"v":256,"path":"a.md","mtime_ms":1,"size":5,"sha256":")" + sha + "\"}", content),
       "bad header: field \"v\" must be an integer from 0 to 255"},
      {"a negative time", around(R"({"v":1,"path":"a.md","mtime_ms":-1,"size":5,"sha256":")" + sha + "\"}", content),
       "bad header: field \"mtime_ms\" must be an unsigned integer"},
      {"an array", around("[]", content), "bad header: expected a JSON object"},
      {"a size one past the padding", around(one_past_end, content), "envelope content overruns plaintext"},
      {"a size at the 64-bit limit", around(header_json("18446744073709551615"), content),
       "envelope content overruns plaintext"},
      {"a size that takes in the padding", around(reaches_end, content), "content hash mismatch"},
      {"a digest of other content", around(header_json("5"), "jello"), "content hash mismatch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto opened = open(key, id, c.envelope);
    ASSERT_FALSE(opened.ok());
    // Compared as a prefix, so any detail the reader adds after a message such as "parse error" is
    // allowed.
    EXPECT_EQ(opened.error().rfind(c.error, 0), 0u) << opened.error();
  }
}

TEST_F(EnvelopeOpen, AcceptsWhatTheFormatLeavesOpen) {
  const std::string content = "hello";
  const std::string sha = content_sha256(crypto::as_bytes(content));
  struct Case {
    const char* name;
    std::string header_json;
    std::uint8_t kind;
  };
  // Version 9 is accepted, since parse_header only limits v to 0 through 255.
  const Case cases[] = {
      {"an unknown key", R"({"v":1,"path":"a.md","mtime_ms":1,"size":5,"sha256":")" + sha + R"(","extra":[1,{}]})",
       kFileKind},
      {"white space after the object", R"({"v":1,"path":"a.md","mtime_ms":1,"size":5,"sha256":")" + sha + "\"}  \n",
       kFileKind},
      {"keys in another order", R"({"sha256":")" + sha + R"(","size":5,"mtime_ms":1,"path":"a.md","v":9})", kFileKind},
      {"another kind value", R"({"v":1,"path":"a.md","mtime_ms":1,"size":5,"sha256":")" + sha + "\"}", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // envelope_around binds the case's kind into the associated data, so kind 7 authenticates;
    // open makes no other check on the kind.
    auto opened = open(key, id, envelope_around(key, id, plaintext_of(c.header_json, content, 1024), c.kind));
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_EQ(crypto::as_text(opened->content), content);
    EXPECT_EQ(opened->header.path, "a.md");
  }
}

}  // namespace
}  // namespace pelmora::sync::envelope
