#include "engine/util/JsonText.h"

#include "engine/util/FastJsonParser.h"

namespace engine {

namespace {

// The byte (from 1) of the first bracket that opens a level deeper than MAX_DEPTH, or 0. Exact
// for well-formed text; on malformed text it may stop at a different byte or none, and the
// parser then reports what is wrong.
std::size_t FirstTooDeep(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    char c = text[at];
    if (inString) {
      if (c == '\\') {
        ++at;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JsonText::MAX_DEPTH) return at + 1;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return 0;
}

// The library's message, less its "[json.exception.parse_error.101] " prefix (the file is named
// anyway) and less every piece of the text it quotes: a settings file holds secrets, and the
// text around a syntax error is as likely as not one of them. What stays is the library's own
// wording (where, and what it expected), never the file's.
std::string WithoutTextRead(std::string message) {
  if (std::size_t bracket = message.find("] "); bracket != std::string::npos) {
    message.erase(0, bracket + 2);
  }
  for (const char* quoting : {"; last read: '", " parsing '"}) {
    if (std::size_t quote = message.find(quoting); quote != std::string::npos) {
      message.erase(quote);
    }
  }
  return message;
}

// Finds where and why a text failed to parse: the DOM parser runs without exceptions and says
// only "discarded"; a second, event-only pass over the failed text reports the byte and reason.
class ParseErrorLocator final : public nlohmann::json_sax<nlohmann::json> {
 public:
  JsonText::Failure failure;

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t at, const std::string&,
                   const nlohmann::detail::exception& error) override {
    failure.byte = at;
    failure.reason = WithoutTextRead(error.what());
    return false;
  }
};

}  // namespace

std::string JsonText::Failure::Describe() const {
  return "not valid JSON at byte " + std::to_string(byte) + ": " + reason;
}

template <class Json>
std::optional<Json> JsonText::Parse(std::string_view text, Failure& failure) {
  if (std::optional<Json> document = FastJsonParser<Json>::Parse(text, MAX_DEPTH)) return document;
  if (std::size_t tooDeep = FirstTooDeep(text)) {
    failure = {tooDeep, "nested deeper than " + std::to_string(MAX_DEPTH) + " levels"};
    return std::nullopt;
  }
  Json document = Json::parse(text, nullptr, false);
  if (!document.is_discarded()) return document;
  ParseErrorLocator locator;
  nlohmann::json::sax_parse(text, &locator);
  failure = locator.failure;
  return std::nullopt;
}

template <class Json>
std::optional<Json> JsonText::Parse(std::string_view text, std::string& error) {
  Failure failure;
  std::optional<Json> document = Parse<Json>(text, failure);
  if (!document) error = failure.Describe();
  return document;
}

template std::optional<nlohmann::json> JsonText::Parse(std::string_view, Failure&);
template std::optional<nlohmann::json> JsonText::Parse(std::string_view, std::string&);
template std::optional<nlohmann::ordered_json> JsonText::Parse(std::string_view, Failure&);
template std::optional<nlohmann::ordered_json> JsonText::Parse(std::string_view, std::string&);

}  // namespace engine
