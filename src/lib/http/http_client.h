#pragma once
// The one HTTP client of the native side, on libcurl. Every request is sent
// once, follows no redirect, and carries two time-outs: one for opening the
// connection and one for a transfer that stops moving, so a service that
// accepts a connection and then goes quiet cannot hold its caller for ever.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace pelmora::http {

struct Header {
  std::string name;
  std::string value;
};

struct Request {
  std::string method = "GET";
  std::string url;
  std::vector<Header> headers;
  // Sent as it is for PUT and POST; a PUT or POST with an empty body sends
  // "Content-Length: 0".
  std::string body;
};

struct Response {
  long status = 0;
  std::vector<Header> headers;
  std::string body;

  // The first header of that name, compared without regard to case.
  std::optional<std::string> header(std::string_view name) const;
};

struct Timeouts {
  std::chrono::milliseconds connect{15000};
  // Given up when no byte has moved in either direction for this long.
  std::chrono::milliseconds stall{60000};
};

class Client {
 public:
  explicit Client(Timeouts timeouts = {});
  // Fails, before any response arrives, with a sentence naming the URL and
  // what went wrong; any status, 200 or not, is a response.
  Result<Response> send(const Request& request) const;
  const Timeouts& timeouts() const { return timeouts_; }

 private:
  Timeouts timeouts_;
};

// The standard reason phrase of a status code, or "<unknown status code>".
std::string_view reason_phrase(long status);

}  // namespace pelmora::http
