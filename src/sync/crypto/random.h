/*
 * Declares the random helpers; random_array fills a fresh N-byte array in place, random_fill
 * overwriting all N of its uninitialised bytes before it is returned.
 */
#pragma once
// The system's secure random source.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "sync/crypto/secure_memory.h"

namespace pelmora::sync::crypto {

void random_fill(std::span<std::uint8_t> out);
std::uint8_t random_byte();
SecretKey random_key();

template <std::size_t N>
std::array<std::uint8_t, N> random_array() {
  std::array<std::uint8_t, N> out;
  random_fill(out);
  return out;
}

}  // namespace pelmora::sync::crypto
