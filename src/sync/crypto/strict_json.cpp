/*
 * Builds a JSON document from nlohmann's SAX events instead of its own tree builder, so a key
 * repeated in one object can be refused as it arrives and a parse failure becomes a plain
 * sentence. StrictBuilder keeps a stack of open containers, each object with an index from key to
 * member position. key() finds or makes the member slot, and the value event that follows fills
 * that slot through place(). read_json runs the parse in strict mode; the field helpers then read
 * typed members and fail with sentences naming the field.
 */
#include "sync/crypto/strict_json.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pelmora::sync::crypto {
namespace {

// Builds the document from the parser's events, tracking the keys of every
// open object so that a repeat is seen at once and without a linear search.
class StrictBuilder final : public nlohmann::json_sax<Json> {
 public:
  // Only a reference is kept, so the rules must outlive the builder, as they do for read_json's
  // local builder.
  explicit StrictBuilder(const JsonReadRules& rules) : rules_(rules) {}

  Json& root() { return root_; }
  const std::string& error() const { return error_; }

  // Scalar events never fail; only key() and parse_error() can stop the parse.
  bool null() override { return put(Json(nullptr)); }
  bool boolean(bool value) override { return put(Json(value)); }
  bool number_integer(number_integer_t value) override { return put(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return put(Json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return put(Json(value)); }
  // The parser's string buffer is moved into the tree, not copied.
  bool string(string_t& value) override { return put(Json(std::move(value))); }
  bool binary(binary_t& value) override { return put(Json::binary(std::move(value))); }

  // The container is placed in its parent before it is pushed. Its pointer stays valid because the
  // parent gets no new member or item while this child is open.
  bool start_object(std::size_t) override {
    Json* object = put_container(Json::object());
    open_.push_back({object, {}});
    return true;
  }

  bool key(string_t& key) override {
    Open& top = open_.back();
    // Depth 1 means a key of the top-level object; it is remembered so repeats_allowed_here can
    // tell which member is being read.
    if (open_.size() == 1) top_member_ = key;
    // Members are addressed by position in the object's underlying container, the position the
    // index stores.
    auto& members = static_cast<Json::object_t::Container&>(top.value->get_ref<Json::object_t&>());
    if (auto known = top.index.find(key); known != top.index.end()) {
      if (rules_.refuse_duplicate_keys && !repeats_allowed_here()) {
        error_ = "duplicate field \"" + key + "\"";
        return false;
      }
      slot_ = &members[known->second].second;
      *slot_ = Json();
      return true;
    }
    // The size before emplace_back is the new member's position.
    top.index.emplace(key, members.size());
    members.emplace_back(std::move(key), Json());
    slot_ = &members.back().second;
    return true;
  }

  bool end_object() override {
    // Nothing to finish: the container's value was placed when it opened.
    open_.pop_back();
    return true;
  }

  bool start_array(std::size_t) override {
    Json* array = put_container(Json::array());
    open_.push_back({array, {}});
    return true;
  }

  bool end_array() override {
    open_.pop_back();
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& failure) override {
    // The library's messages open with a bracketed error id that means
    // nothing to a reader.
    std::string message = failure.what();
    // A message that begins "[id] " keeps only the text after it; one that does not begin with '['
    // is kept whole.
    if (const auto bracket = message.find("] "); message.rfind('[', 0) == 0 && bracket != std::string::npos) {
      message.erase(0, bracket + 2);
    }
    error_ = std::move(message);
    return false;
  }

 private:
  struct Open {
    // Points into root_ or into a parent container and is valid only while this entry is on the
    // stack.
    Json* value;
    std::unordered_map<std::string, std::size_t> index;  // only used for objects
  };

  bool repeats_allowed_here() const {
    // Depth 2 is exactly the object inside a top-level member. So {"files":{"s":1,"s":2}} passes,
    // a repeat one level deeper fails, and repeating "files" itself fails at depth 1. An empty
    // name allows no repeats anywhere.
    return !rules_.repeats_allowed_in.empty() && open_.size() == 2 && open_.front().value->is_object() &&
           top_member_ == rules_.repeats_allowed_in;
  }

  // Places a value where the parser stands: the root, the end of the open
  // array, or the member slot that the last key made.
  Json* place(Json value) {
    // With nothing open, the value is the whole document.
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& parent = *open_.back().value;
    if (parent.is_array()) {
      auto& items = parent.get_ref<Json::array_t&>();
      items.push_back(std::move(value));
      return &items.back();
    }
    *slot_ = std::move(value);
    return slot_;
  }

  bool put(Json value) {
    place(std::move(value));
    return true;
  }

  Json* put_container(Json empty) { return place(std::move(empty)); }

  const JsonReadRules& rules_;
  Json root_;
  std::vector<Open> open_;
  Json* slot_ = nullptr;
  std::string top_member_;
  std::string error_;
};

std::string quoted(std::string_view key) { return "\"" + std::string(key) + "\""; }

}  // namespace

Result<Json> read_json(std::string_view text, const JsonReadRules& rules) {
  StrictBuilder builder(rules);
  // Strict mode refuses anything after the value other than white space. The parse answers false
  // as soon as any callback does.
  if (!Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, /*strict=*/true)) {
    // Fallback for a parse that stops without a callback having recorded a sentence.
    return fail(builder.error().empty() ? "the text is not valid JSON" : builder.error());
  }
  return std::move(builder.root());
}

Result<const Json*> required_field(const Json& object, std::string_view key) {
  if (!object.is_object()) return fail("expected a JSON object");
  const auto found = object.find(key);
  if (found == object.end()) return fail("missing field " + quoted(key));
  // The pointer refers into `object` and is valid only as long as it is.
  return &*found;
}

Result<std::string> text_field(const Json& object, std::string_view key) {
  auto field = required_field(object, key);
  if (!field) return field.failure();
  if (!(*field)->is_string()) return fail("field " + quoted(key) + " must be a text");
  return (*field)->get<std::string>();
}

Result<std::uint64_t> unsigned_field(const Json& object, std::string_view key) {
  auto field = required_field(object, key);
  if (!field) return field.failure();
  // Only integers written without sign or fraction pass, so -1 and 1.0 are both refused.
  if (!(*field)->is_number_unsigned()) return fail("field " + quoted(key) + " must be an unsigned integer");
  return (*field)->get<std::uint64_t>();
}

Result<bool> bool_field(const Json& object, std::string_view key) {
  auto field = required_field(object, key);
  if (!field) return field.failure();
  if (!(*field)->is_boolean()) return fail("field " + quoted(key) + " must be true or false");
  return (*field)->get<bool>();
}

Result<std::optional<std::string>> optional_text_field(const Json& object, std::string_view key) {
  if (!object.is_object()) return fail("expected a JSON object");
  const auto found = object.find(key);
  // Missing and null read as none, but a non-object still fails, as it does for required fields.
  if (found == object.end() || found->is_null()) return std::optional<std::string>();
  if (!found->is_string()) return fail("field " + quoted(key) + " must be a text or null");
  return std::optional<std::string>(found->get<std::string>());
}

Result<std::optional<std::uint64_t>> optional_unsigned_field(const Json& object, std::string_view key) {
  if (!object.is_object()) return fail("expected a JSON object");
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return std::optional<std::uint64_t>();
  if (!found->is_number_unsigned()) return fail("field " + quoted(key) + " must be an unsigned integer or null");
  return std::optional<std::uint64_t>(found->get<std::uint64_t>());
}

}  // namespace pelmora::sync::crypto
