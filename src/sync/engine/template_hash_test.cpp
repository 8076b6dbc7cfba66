#include "sync/engine/template_hash.h"

#include <gtest/gtest.h>

#include "sync/crypto/digest.h"
#include "sync/crypto/encoding.h"

namespace pelmora::sync::engine {
namespace {

std::string sha_of(const std::string& text) { return crypto::hex_encode(crypto::sha256(crypto::as_bytes(text))); }

// The page hashes the starter text split at "\n" without its "updated:"
// lines; a local note that still matches it is untouched.
TEST(SyncTemplateHash, MatchesTheStarterTextDespiteStampsAndLineEnds) {
  const std::string starter = sha_of("# Inbox\n\n- [ ] first");
  const std::string untouched[] = {
      "# Inbox\n\n- [ ] first",
      "# Inbox\nupdated: 2025-03-07\n\n- [ ] first",
      "# Inbox\n   updated: never\n\n- [ ] first\n",
      "# Inbox\r\n\r\n- [ ] first\r\n",
  };
  for (const auto& text : untouched) EXPECT_EQ(normalized_template_hash(crypto::as_bytes(text)), starter) << text;
  const std::string touched[] = {
      "# Inbox\n\n- [ ] first\n\n",
      "# Inbox\n\n- [x] first",
      "# Inbox\nUpdated: 2025\n\n- [ ] first",
      "# Inbox\n\n- [ ] first\r",
  };
  for (const auto& text : touched) EXPECT_NE(normalized_template_hash(crypto::as_bytes(text)), starter) << text;
  EXPECT_EQ(normalized_template_hash(crypto::as_bytes("")), sha_of(""));
  EXPECT_EQ(normalized_template_hash(crypto::as_bytes("a\xff")), sha_of("a\xEF\xBF\xBD"));
}

}  // namespace
}  // namespace pelmora::sync::engine
