/*
 * Registers the app scheme on a WebKit context and answers each request from the asset provider.
 * The response body is moved into a heap buffer tied to a memory stream, and the status, content
 * type and security headers are set on the reply. The scheme is also registered as secure and
 * CORS-enabled with the context's security manager.
 */
#include "lib/shell/app_scheme.h"

#include <cstring>

#include "assets/asset_serving.h"

namespace pelmora::shell {
namespace {

void serve(WebKitURISchemeRequest* request, gpointer user_data) {
  const auto* provider = static_cast<const assets::AssetProvider*>(user_data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  // A request with no path is served as the empty path.
  assets::AssetResponse response = assets::serve_asset(*provider, path == nullptr ? "" : path);

  // The body is moved to the heap so that it outlives this function; the stream's own destroy
  // callback does nothing, because the buffer is freed through the object data set below.
  auto* bytes = new std::vector<std::uint8_t>(std::move(response.body));
  GInputStream* stream =
      g_memory_input_stream_new_from_data(bytes->data(), static_cast<gssize>(bytes->size()), [](gpointer) {});
  // The buffer lives as long as the stream.
  g_object_set_data_full(G_OBJECT(stream), "pelmora-bytes", bytes,
                         [](gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); });
  WebKitURISchemeResponse* reply = webkit_uri_scheme_response_new(stream, static_cast<gint64>(bytes->size()));
  webkit_uri_scheme_response_set_status(reply, static_cast<guint>(response.status), nullptr);
  webkit_uri_scheme_response_set_content_type(reply, response.content_type.c_str());
  // Setting the headers replaces the content type set above, so it goes in again.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", response.content_type.c_str());
  soup_message_headers_append(headers, "Content-Security-Policy", kContentSecurityPolicy);
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(reply, headers);
  webkit_uri_scheme_request_finish_with_response(request, reply);
  // Both local references are dropped once the request has been finished with the reply.
  g_object_unref(reply);
  g_object_unref(stream);
}

}  // namespace

void register_app_scheme(WebKitWebContext* context, const assets::AssetProvider* provider) {
  // No destroy notify is given, so the context never frees the provider, and the provider must
  // outlive the context; the const_cast only fits the gpointer parameter, because serve only reads
  // through it.
  webkit_web_context_register_uri_scheme(context, kAppScheme, serve, const_cast<assets::AssetProvider*>(provider),
                                         nullptr);
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAppScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAppScheme);
}

}  // namespace pelmora::shell
