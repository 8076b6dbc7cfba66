/*
 * Sends one HTTP request per call through a fresh libcurl easy handle and returns the status,
 * headers and body, or a failure sentence. libcurl's global setup runs once per process, when the
 * first client is built. The callbacks write into a Response and a StallWatch that live on send's
 * stack, so they are valid only during curl_easy_perform. Redirects are not followed, only http
 * and https are allowed, and a transfer is cut off when its byte counters stop moving for the
 * stall time.
 */
#include "lib/http/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <mutex>

namespace pelmora::http {
namespace {

using Clock = std::chrono::steady_clock;

void init_curl_once() {
  static std::once_flag once;
  // call_once makes concurrent first constructions run the global init only once.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast to unsigned char keeps tolower defined for bytes above 127.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // The trailing side also drops the CR and LF that end each header line.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

// Watches the transfer's byte counters; a transfer whose counters stand still
// for the stall time is aborted from here.
struct StallWatch {
  std::chrono::milliseconds limit;
  Clock::time_point last_move = Clock::now();
  curl_off_t last_down = 0;
  curl_off_t last_up = 0;
  bool stalled = false;
};

int on_progress(void* data, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
  auto* watch = static_cast<StallWatch*>(data);
  const auto now = Clock::now();
  // A change in either counter resets the clock, so an upload that is still sending is not stalled
  // even while nothing comes down.
  if (down != watch->last_down || up != watch->last_up) {
    watch->last_down = down;
    watch->last_up = up;
    watch->last_move = now;
    return 0;
  }
  if (now - watch->last_move >= watch->limit) {
    watch->stalled = true;
    // A nonzero return makes libcurl abort the transfer; stalled lets send tell this case apart
    // from other failures.
    return 1;
  }
  return 0;
}

size_t on_body(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  // Returning fewer bytes than were given would make libcurl abort the transfer.
  return size * count;
}

size_t on_header(char* data, size_t size, size_t count, void* target) {
  auto* response = static_cast<Response*>(target);
  const std::string_view line(data, size * count);
  // A new status line (after a 100 Continue, say) starts a new header block.
  if (line.rfind("HTTP/", 0) == 0) {
    response->headers.clear();
    return size * count;
  }
  const auto colon = line.find(':');
  // Lines without a colon, such as the blank line ending the block, are ignored.
  if (colon != std::string_view::npos) {
    response->headers.push_back({std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1)))});
  }
  return size * count;
}

std::string seconds_text(std::chrono::milliseconds duration) {
  char text[32];
  // %g drops trailing zeros, so 1500 ms prints "1.5 s" and 30000 ms prints "30 s".
  std::snprintf(text, sizeof text, "%g s", static_cast<double>(duration.count()) / 1000.0);
  return text;
}

struct CurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

}  // namespace

std::optional<std::string> Response::header(std::string_view name) const {
  for (const auto& header : headers) {
    // Names are compared without case, and the first match wins, so a repeated header yields only
    // its first value.
    if (same_name(header.name, name)) return header.value;
  }
  return std::nullopt;
}

Client::Client(Timeouts timeouts) : timeouts_(timeouts) { init_curl_once(); }

Result<Response> Client::send(const Request& request) const {
  std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
  if (!handle) return fail("could not start a request to " + request.url + ": the HTTP library is out of memory");
  CURL* curl = handle.get();

  std::unique_ptr<curl_slist, SlistDeleter> headers;
  auto add_header = [&headers](const std::string& line) {
    // release then reset passes the list's ownership through the append, which returns the list
    // head.
    headers.reset(curl_slist_append(headers.release(), line.c_str()));
  };
  for (const auto& header : request.headers) add_header(header.name + ": " + header.value);
  const bool sends_body = request.method == "PUT" || request.method == "POST";
  if (sends_body) {
    // Without a content type of the caller's, libcurl would claim a form.
    const bool typed = std::any_of(request.headers.begin(), request.headers.end(),
                                   [](const Header& h) { return same_name(h.name, "Content-Type"); });
    // A header with nothing after the colon makes libcurl send no Content-Type at all.
    if (!typed) add_header("Content-Type:");
    // An empty Expect header stops libcurl from sending Expect: 100-continue and waiting for an
    // interim reply.
    add_header("Expect:");
  }

  Response response;
  StallWatch watch{timeouts_.stall};
  char error_text[CURL_ERROR_SIZE] = {0};

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // NOSIGNAL keeps libcurl from using signals for its timeouts, which matters when requests run on
  // worker threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  // Only connection setup has a hard limit; the rest of the transfer is bounded by the stall
  // watch.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connect.count()));
  // Progress must be switched on for the stall callback to be called at all.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, on_progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &watch);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
  if (sends_body) {
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // POSTFIELDS does not copy the data, so request.body must stay unchanged until perform
    // returns, which holds because send keeps the request for the whole call.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    // PUT keeps the POST body settings and only changes the method name.
    if (request.method != "POST") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  } else if (request.method == "GET") {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  } else {
    // Any other method is sent by name, with no body.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  }
  if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());

  const CURLcode code = curl_easy_perform(curl);
  if (code != CURLE_OK) {
    // The stall check comes first because an abort from the callback also ends in an ordinary curl
    // error.
    if (watch.stalled) {
      return fail("the request to " + request.url + " was given up: nothing moved for " +
                  seconds_text(timeouts_.stall));
    }
    // The error buffer holds libcurl's detailed message when there is one; otherwise the code's
    // generic text is used.
    const std::string detail = error_text[0] != '\0' ? error_text : curl_easy_strerror(code);
    return fail("the request to " + request.url + " failed: " + detail);
  }
  // Any HTTP status, 4xx and 5xx included, counts as success here, so callers must read status
  // themselves.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  return response;
}

}  // namespace pelmora::http
