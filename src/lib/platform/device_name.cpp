/*
 * Derives the computer's display name: default_device_name tries the machine-info pretty name,
 * then the host name, then the COMPUTERNAME and HOSTNAME variables, and takes the first that is
 * not blank after lossy UTF-8 repair. The chosen text goes through clean_device_name, which works
 * on decoded code points so trimming, the 60-character cap and dropping count characters rather
 * than bytes, and then re-encodes the result. The sources are injected through DeviceNameSources
 * so tests can replace the file, the host name and the environment.
 */
#include "lib/platform/device_name.h"

#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

#include "localfile/utf8_lossy.h"

namespace pelmora::platform {
namespace {

constexpr std::size_t kMaxCharacters = 60;

// Decodes valid UTF-8 (the input went through utf8_lossy first).
std::vector<char32_t> decode(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    // The lead byte alone gives the length and its payload bits; for example 0xC3 0xA9 is two
    // bytes and decodes to (0x03 << 6) | 0x29 = 0xE9.
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<std::uint8_t>(text[i + k]) & 0x3F);
    out.push_back(code);
    i += length;
  }
  return out;
}

void encode(char32_t code, std::string& out) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// Unicode White_Space.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool is_dropped(char32_t c) {
  // Applied after collapsing, so "left / right" keeps both blanks around the slash and becomes
  // "left  right"; white-space controls such as tab have already become blanks by then.
  return c == '(' || c == ')' || c == '/' || c == ':' || c == '\\' || c <= 0x1F || (c >= 0x7F && c <= 0x9F);
}

std::vector<char32_t> trim(std::vector<char32_t> text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && is_white_space(text[begin])) ++begin;
  while (end > begin && is_white_space(text[end - 1])) --end;
  return {text.begin() + static_cast<std::ptrdiff_t>(begin), text.begin() + static_cast<std::ptrdiff_t>(end)};
}

bool ends_with(const std::vector<char32_t>& text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    if (text[text.size() - suffix.size() + i] != static_cast<char32_t>(suffix[i])) return false;
  }
  return true;
}

std::optional<std::string> non_blank(std::optional<std::string> text) {
  if (!text) return std::nullopt;
  std::string clean = localfile::utf8_lossy(*text);
  // Blank means nothing left once white space is trimmed; a blank source counts as absent, so the
  // next source is tried.
  if (trim(decode(clean)).empty()) return std::nullopt;
  return clean;
}

// PRETTY_HOSTNAME from machine-info, which is written in shell assignment
// syntax: an optional pair of quotes and backslash escapes.
std::optional<std::string> pretty_host_name(const std::filesystem::path& machine_info) {
  std::ifstream in(machine_info);
  std::string line;
  while (std::getline(in, line)) {
    constexpr std::string_view kKey = "PRETTY_HOSTNAME=";
    // Only lines that start with the key count, and the first such line wins.
    if (line.rfind(kKey, 0) != 0) continue;
    std::string_view value = std::string_view(line).substr(kKey.size());
    // Strips one matching pair of outer quotes; then a backslash makes the next character literal,
    // so "Anna\'s" becomes Anna's, while a lone trailing backslash is kept.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      unescaped.push_back(value[i]);
    }
    return unescaped;
  }
  return std::nullopt;
}

}  // namespace

std::string clean_device_name(const std::string& raw) {
  std::vector<char32_t> name = trim(decode(localfile::utf8_lossy(raw)));
  // Only one suffix is removed and the match is case-sensitive: "box.lan.local" becomes "box.lan"
  // and "office.LOCAL" stays as it is.
  if (ends_with(name, ".local")) {
    name.resize(name.size() - 6);
  } else if (ends_with(name, ".lan")) {
    name.resize(name.size() - 4);
  }

  std::vector<char32_t> collapsed;
  bool pending_blank = false;
  for (char32_t c : name) {
    if (is_white_space(c)) {
      // A run of white space becomes one pending blank, written only before the next kept
      // character, so leading and trailing runs vanish.
      pending_blank = !collapsed.empty();
      continue;
    }
    if (pending_blank) collapsed.push_back(' ');
    pending_blank = false;
    collapsed.push_back(c);
  }

  std::vector<char32_t> kept;
  for (char32_t c : collapsed) {
    if (is_dropped(c)) continue;
    kept.push_back(c);
    // The cap counts kept characters, so dropped ones do not use it up; the trim below removes a
    // blank left at the cut, as with 59 'c' then " d".
    if (kept.size() == kMaxCharacters) break;
  }
  kept = trim(std::move(kept));
  if (kept.empty()) return kFallbackDeviceName;
  std::string out;
  for (char32_t c : kept) encode(c, out);
  return out;
}

DeviceNameSources system_device_name_sources() {
  DeviceNameSources sources;
  sources.host_name = []() -> std::optional<std::string> {
    char buffer[HOST_NAME_MAX + 1] = {};
    // One byte is held back so the zeroed buffer still ends in a terminator even when the name
    // fills the rest.
    if (gethostname(buffer, sizeof buffer - 1) != 0) return std::nullopt;
    return std::string(buffer);
  };
  sources.environment = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
  return sources;
}

std::string default_device_name(const DeviceNameSources& sources) {
  std::optional<std::string> raw = non_blank(pretty_host_name(sources.machine_info));
  if (!raw && sources.host_name) raw = non_blank(sources.host_name());
  if (!raw && sources.environment) raw = non_blank(sources.environment("COMPUTERNAME"));
  if (!raw && sources.environment) raw = non_blank(sources.environment("HOSTNAME"));
  return clean_device_name(raw.value_or(""));
}

std::string default_device_name() { return default_device_name(system_device_name_sources()); }

}  // namespace pelmora::platform
