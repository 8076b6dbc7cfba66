#pragma once
// Hexadecimal and Base64 (standard alphabet, padded) text of bytes. The
// decoders answer bytes that wipe themselves, since keys travel this way.
#include <string>
#include <string_view>

#include "core/result.h"
#include "sync/crypto/bytes.h"
#include "sync/crypto/secure_memory.h"

namespace pelmora::sync::crypto {

// Lowercase digits, two per byte.
std::string hex_encode(ByteView bytes);

// Digits of either case, nothing else; fails on an odd number of digits or a
// character that is no hex digit.
Result<SecretBytes> hex_decode(std::string_view text);

std::string base64_encode(ByteView bytes);

// Requires the standard alphabet with correct padding and no other
// characters.
Result<SecretBytes> base64_decode(std::string_view text);

}  // namespace pelmora::sync::crypto
