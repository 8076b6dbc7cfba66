/*
 * Hashes a note so that only its lasting text counts. The bytes are read lossily as UTF-8 and
 * split at "\n". Lines beginning "updated:" are dropped, and the rest are joined by "\n" and
 * hashed as lowercase hex SHA-256.
 */
#include "sync/engine/template_hash.h"

#include <string_view>

#include "localfile/utf8_lossy.h"
#include "sync/crypto/digest.h"
#include "sync/crypto/encoding.h"

namespace pelmora::sync::engine {
namespace {

bool is_updated_line(std::string_view line) {
  // White space as the page's trimStart sees it in these notes: blanks,
  // tabs and the other ASCII spaces.
  const std::size_t first = line.find_first_not_of(" \t\v\f\r");
  return first != std::string_view::npos && line.substr(first).starts_with("updated:");
}

}  // namespace

std::string normalized_template_hash(crypto::ByteView bytes) {
  const std::string text = localfile::utf8_lossy(crypto::as_text(bytes));
  std::string kept;
  bool first = true;
  std::size_t start = 0;
  // Empty text still passes once, giving one empty line. For "a\n" the loop ends with start at 2,
  // equal to the size, so the final "\n" starts no line.
  while (start < text.size() || (start == text.size() && start == 0)) {
    std::size_t end = text.find('\n', start);
    const bool last = end == std::string::npos;
    if (last) end = text.size();
    std::string_view line(text.data() + start, end - start);
    // A "\r" is dropped only before a "\n". A last line ending in "\r" keeps it, so "first\r"
    // hashes differently.
    if (!last && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!is_updated_line(line)) {
      if (!first) kept.push_back('\n');
      kept.append(line);
      first = false;
    }
    if (last) break;
    start = end + 1;
  }
  return crypto::hex_encode(crypto::sha256(crypto::as_bytes(kept)));
}

}  // namespace pelmora::sync::engine
