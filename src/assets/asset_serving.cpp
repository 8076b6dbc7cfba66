/*
 * Turns a request path into a table key, picks a content type from the key's ending, and answers
 * with the decoded file. It falls back to the index page when the key is absent or does not
 * decode.
 */
#include "assets/asset_serving.h"

#include <array>
#include <utility>

namespace pelmora::assets {
namespace {

constexpr std::string_view kIndexKey = "/index.html";

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a "%" followed by two hex digits is decoded; "%zz", or a "%" too close to the end,
    // stays as written.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex_value(text[i + 1]);
      const int low = hex_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

bool ends_with(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::string key_for_request_path(std::string_view path) {
  // Example: "/assets/index%2DAb12Cd34.js?v=2#top" is cut at "?", then "%2D" decodes to "-",
  // giving "/assets/index-Ab12Cd34.js".
  const auto cut = path.find_first_of("?#");
  if (cut != std::string_view::npos) path = path.substr(0, cut);
  std::string key = percent_decode(path);
  if (key.empty() || key == "/") return std::string(kIndexKey);
  if (key.front() != '/') key.insert(key.begin(), '/');
  return key;
}

std::string content_type_for_key(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kTypes{{
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".css", "text/css"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".json", "application/json"},
      {".ico", "image/x-icon"},
      {".wav", "audio/wav"},
  }};
  // Suffixes are compared case-sensitively with the key's end, so "/logo.PNG" falls through to
  // application/octet-stream.
  for (const auto& [suffix, type] : kTypes) {
    if (ends_with(key, suffix)) return std::string(type);
  }
  return "application/octet-stream";
}

AssetResponse serve_asset(const AssetProvider& provider, std::string_view request_path) {
  std::string key = key_for_request_path(request_path);
  // An unknown key, such as "/settings", is answered with the index page and its text/html type.
  if (!provider.contains(key)) key = std::string(kIndexKey);
  auto bytes = provider.get(key);
  // A key that exists but fails to decode also falls back to the index; a failing index is not
  // retried.
  if (!bytes && key != kIndexKey) {
    key = std::string(kIndexKey);
    bytes = provider.get(key);
  }
  if (!bytes) return AssetResponse{500, "text/plain", {}};
  return AssetResponse{200, content_type_for_key(key), std::move(*bytes)};
}

}  // namespace pelmora::assets
