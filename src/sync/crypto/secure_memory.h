#pragma once
// Key material that overwrites itself with zeros when it goes away, so the
// working copies made for one operation do not linger in freed memory.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "sync/crypto/bytes.h"

namespace pelmora::sync::crypto {

// Overwrites the bytes with zeros in a way the compiler cannot drop.
void secure_zero(void* data, std::size_t size) noexcept;

// Overwrites the text's characters with zeros and empties it.
void wipe(std::string& text) noexcept;

inline constexpr std::size_t kKeyBytes = 32;

// A 32-byte key. Every copy is its own array and wipes itself.
class SecretKey {
 public:
  SecretKey() = default;
  explicit SecretKey(const std::array<std::uint8_t, kKeyBytes>& bytes) : bytes_(bytes) {}
  explicit SecretKey(ByteView bytes);  // exactly 32 bytes
  SecretKey(const SecretKey&) = default;
  SecretKey& operator=(const SecretKey&) = default;
  ~SecretKey() { secure_zero(bytes_.data(), bytes_.size()); }

  std::uint8_t* data() { return bytes_.data(); }
  const std::uint8_t* data() const { return bytes_.data(); }
  static constexpr std::size_t size() { return kKeyBytes; }
  const std::array<std::uint8_t, kKeyBytes>& bytes() const { return bytes_; }
  ByteView view() const { return bytes_; }

  // Compared in constant time.
  friend bool operator==(const SecretKey& a, const SecretKey& b);

 private:
  std::array<std::uint8_t, kKeyBytes> bytes_{};
};

// An allocator that wipes every block it gives back, including the old
// blocks a growing vector leaves behind.
template <class T>
struct WipingAllocator {
  using value_type = T;
  WipingAllocator() = default;
  template <class U>
  WipingAllocator(const WipingAllocator<U>&) {}  // NOLINT(google-explicit-constructor)
  T* allocate(std::size_t n) { return std::allocator<T>().allocate(n); }
  void deallocate(T* block, std::size_t n) {
    secure_zero(block, n * sizeof(T));
    std::allocator<T>().deallocate(block, n);
  }
  template <class U>
  bool operator==(const WipingAllocator<U>&) const {
    return true;
  }
};

// Bytes that may hold key material: a plaintext that carries a key, a decoded
// key before its length is checked.
using SecretBytes = std::vector<std::uint8_t, WipingAllocator<std::uint8_t>>;

inline ByteView view_of(const SecretBytes& bytes) { return {bytes.data(), bytes.size()}; }

}  // namespace pelmora::sync::crypto
