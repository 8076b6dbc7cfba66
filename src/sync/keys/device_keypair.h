#pragma once
// Each device's own X25519 key pair; its public half names the device in the
// roster and on the service.
#include <string>

#include "sync/crypto/secure_memory.h"
#include "sync/crypto/x25519.h"

namespace pelmora::sync::keys {

struct DeviceKeyPair {
  crypto::SecretKey secret;
  crypto::PublicKey public_key;
};

// A fresh secret from the secure random source and its public key.
DeviceKeyPair generate_device_keypair();

// How a public key leaves the device: Base64 of its 32 bytes (44 characters).
std::string public_key_text(const crypto::PublicKey& public_key);

}  // namespace pelmora::sync::keys
