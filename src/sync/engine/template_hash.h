#pragma once
// How the first pull recognises an untouched starter note: its text without
// the lines that record when it was updated, line breaks normalised.
#include <string>

#include "sync/crypto/bytes.h"

namespace pelmora::sync::engine {

// Lowercase hex SHA-256 of the text (invalid UTF-8 as U+FFFD) split at "\n"
// (a "\r" before it dropped, a final "\n" starting no line), without the
// lines that begin "updated:" after their leading white space, joined by "\n".
std::string normalized_template_hash(crypto::ByteView bytes);

}  // namespace pelmora::sync::engine
