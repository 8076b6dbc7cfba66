#pragma once
// The cryptography library picks its fastest routines and opens the system's
// random source once per process; every wrapper asks for that first.

namespace pelmora::sync::crypto {

void ensure_sodium_ready();

}  // namespace pelmora::sync::crypto
