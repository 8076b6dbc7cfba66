/*
 * Decides which links may leave the app and hands a URI to the desktop's default handler through
 * GIO. A failure becomes a Status naming the URI and GIO's reason; open_link only prints that
 * failure on standard error.
 */
#include "lib/shell/link_opener.h"

#include <gio/gio.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace pelmora::shell {

bool is_openable_link(const char* uri) {
  if (uri == nullptr) return false;
  for (const char* scheme : {"http:", "https:", "mailto:", "tel:"}) {
    if (g_ascii_strncasecmp(uri, scheme, std::strlen(scheme)) == 0) return true;
  }
  return false;
}

Status launch_default_handler(const std::string& uri) {
  GError* error = nullptr;
  if (g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) return ok_status();
  const std::string reason = error->message;
  g_error_free(error);
  return fail("Failed to open " + uri + ": " + reason);
}

void open_link(const char* uri) {
  const Status opened = launch_default_handler(uri);
  if (!opened) std::fprintf(stderr, "could not open a link: %s\n", opened.error().c_str());
}

}  // namespace pelmora::shell
