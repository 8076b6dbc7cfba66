#pragma once
// Serves the embedded web UI under the app's own URI scheme.
#include <webkit2/webkit2.h>

#include "assets/asset_provider.h"

namespace pelmora::shell {

inline constexpr const char* kAppScheme = "pelmora";
inline constexpr const char* kIndexUri = "pelmora://app/";

// Only the bundle's own scripts run; fetch may still reach any web address,
// which the companion's providers and tools need.
inline constexpr const char* kContentSecurityPolicy =
    "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; "
    "font-src 'self' data:; media-src 'self' data: blob:; connect-src 'self' http: https:; object-src 'none'; "
    "frame-src 'none'; base-uri 'none'; form-action 'none'";

void register_app_scheme(WebKitWebContext* context, const assets::AssetProvider* provider);

}  // namespace pelmora::shell
