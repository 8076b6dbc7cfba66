/*
 * Decides whether an update address may be fetched, by parsing it with libcurl's URL API and
 * checking the parsed scheme and host rather than the raw text.
 */
#include "lib/updater/update_address.h"

#include <curl/curl.h>

#include <memory>
#include <string_view>

namespace pelmora::updater {

bool is_acceptable_update_url(const std::string& url) {
  // Parsed, not compared as text: "http://127.0.0.1:80@example.com/" names
  // another host.
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return false;
  char* scheme = nullptr;
  char* host = nullptr;
  bool acceptable = false;
  if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
      curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK) {
    const std::string_view scheme_text(scheme), host_text(host);
    const bool loopback = host_text == "127.0.0.1" || host_text == "localhost" || host_text == "[::1]";
    acceptable = scheme_text == "https" || (scheme_text == "http" && loopback);
  }
  curl_free(scheme);
  curl_free(host);
  return acceptable;
}

}  // namespace pelmora::updater
