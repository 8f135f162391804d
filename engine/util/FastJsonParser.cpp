/*
 * Parses JSON text in one forward pass, either into a document or, for one narrow shape, into a
 * plain list of strings. Both entry points build a Reader over the text and return nothing as soon
 * as it refuses, so a half-built result never escapes. Inside the Reader, Value looks at the next
 * byte and hands over to Object, Array, String, Number or a fixed word, and the containers call
 * Value again for their contents. All of them share one cursor, which each moves past what it has
 * accepted.
 */
#include "engine/util/FastJsonParser.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Whether a string holds `c` as it stands: printable ASCII other than the quote and the
// backslash. One look-up per character, as most of a document's bytes are inside strings.
constexpr std::array<bool, 256> PLAIN = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

// The cast matters where char is signed: a byte of 0x80 or more would otherwise become a negative
// index.
bool IsPlain(char c) {
  return PLAIN[static_cast<unsigned char>(c)];
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The lead byte's high bits tell the sequence length, and each following byte carries six bits.
// For example 0x20AC takes the three-byte branch and becomes E2 82 AC. The caller has already
// ruled out lone surrogates.
void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The length of the UTF-8 sequence at `at` (a byte of 0x80 or more), or 0 when it is not one
// the standard allows: no overlong forms, no surrogates, nothing past U+10FFFF.
std::size_t Utf8Length(const unsigned char* at, const unsigned char* end) {
  // Checks the bound before the byte, so a sequence cut off by the end of the text is refused
  // without reading past it.
  auto follows = [&](std::size_t i, unsigned char low, unsigned char high) {
    return at + i < end && at[i] >= low && at[i] <= high;
  };
  unsigned char lead = at[0];
  // Leads 0xC0 and 0xC1 are left out because they could only spell ASCII in two bytes, an overlong
  // form.
  if (lead >= 0xC2 && lead <= 0xDF) return follows(1, 0x80, 0xBF) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    // Only the second byte's range depends on the lead: after E0 a value under A0 would be
    // overlong, and after ED one above 9F would be a surrogate. The four-byte case narrows F0 and
    // F4 in the same way.
    unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    return follows(1, low, high) && follows(2, 0x80, 0xBF) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return follows(1, low, high) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

// A cursor over text it does not own, so the text must outlive the reader. The text need not end
// in a null character, so reads are checked against _end. A false from any parsing step ends the
// whole parse: the cursor and the output may then be left part-way, and nothing backs up to try
// again.
template <class Json>
class Reader {
 public:
  Reader(std::string_view text, std::size_t maxDepth)
      : _at(text.data()), _end(text.data() + text.size()), _maxDepth(maxDepth) {}

  // Walks the fixed shape {"member": ["a", "b"]} directly. The key is compared after its escapes
  // are decoded. A comma must be followed by another string, so a trailing comma is refused, as is
  // anything but space after the closing brace.
  bool StringList(std::string_view member, std::vector<std::string>& out) {
    SkipSpace();
    if (!Take('{')) return false;
    SkipSpace();
    std::string key;
    if (!String(key) || key != member) return false;
    SkipSpace();
    if (!Take(':')) return false;
    SkipSpace();
    if (!Take('[')) return false;
    SkipSpace();
    if (!Take(']')) {
      do {
        SkipSpace();
        if (!String(out.emplace_back())) return false;
        SkipSpace();
      } while (Take(','));
      if (!Take(']')) return false;
    }
    SkipSpace();
    if (!Take('}')) return false;
    SkipSpace();
    return _at == _end;
  }

  // A valid value followed by more text is refused, so the cursor must reach the very end.
  bool Document(Json& out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    return _at == _end;
  }

 private:
  void SkipSpace() {
    while (_at < _end && IsSpace(*_at)) ++_at;
  }

  bool Take(char c) {
    if (_at < _end && *_at == c) {
      ++_at;
      return true;
    }
    return false;
  }

  bool Word(std::string_view word) {
    if (static_cast<std::size_t>(_end - _at) < word.size() ||
        std::string_view(_at, word.size()) != word) {
      return false;
    }
    _at += word.size();
    return true;
  }

  // The caller must have skipped space already. `depth` counts the containers around this value,
  // so the outermost array or object is level 1 and a limit of 256 allows exactly 256 nested
  // levels. The literals set `out` before the word is checked, which is harmless because a failure
  // discards the document.
  bool Value(Json& out, std::size_t depth) {
    if (_at == _end) return false;
    switch (*_at) {
      case '{':
        return Object(out, depth + 1);
      case '[':
        return Array(out, depth + 1);
      case '"':
        // Read straight into the document's own string.
        out = typename Json::string_t();
        return String(out.template get_ref<typename Json::string_t&>());
      case 't':
        out = true;
        return Word("true");
      case 'f':
        out = false;
        return Word("false");
      case 'n':
        out = nullptr;
        return Word("null");
      default:
        return Number(out);
    }
  }

  // Entered with the cursor on the brace, which Value has seen but not consumed. The depth check
  // comes before any member is read, which bounds the recursion.
  bool Object(Json& out, std::size_t depth) {
    if (depth > _maxDepth) return false;
    ++_at;
    out = Json::object();
    auto& members = out.template get_ref<typename Json::object_t&>();
    SkipSpace();
    if (Take('}')) return true;
    while (true) {
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (!Take(':')) return false;
      SkipSpace();
      Json value;
      if (!Value(value, depth)) return false;
      // A repeated key is the library's to settle.
      if (!members.emplace(std::move(key), std::move(value)).second) return false;
      SkipSpace();
      if (Take('}')) return true;
      if (!Take(',')) return false;
      SkipSpace();
    }
  }

  bool Array(Json& out, std::size_t depth) {
    if (depth > _maxDepth) return false;
    ++_at;
    out = Json::array();
    auto& elements = out.template get_ref<typename Json::array_t&>();
    SkipSpace();
    if (Take(']')) return true;
    while (true) {
      // The element is built in place to save a move. The reference from back() stays valid during
      // the nested call, since that call adds only to the element's own contents and not to this
      // vector.
      elements.emplace_back();
      if (!Value(elements.back(), depth)) return false;
      SkipSpace();
      if (Take(']')) return true;
      if (!Take(',')) return false;
      SkipSpace();
    }
  }

  // Appends to `out`, which callers pass empty. Runs of plain characters are copied in one go; the
  // loop stops only at a quote, a backslash, a control character, a byte of 0x80 or more, or the
  // end of the text, and the end means the string was never closed.
  bool String(std::string& out) {
    if (!Take('"')) return false;
    while (true) {
      const char* run = _at;
      while (_at < _end && IsPlain(*_at)) ++_at;
      out.append(run, static_cast<std::size_t>(_at - run));
      if (_at == _end) return false;
      unsigned char c = static_cast<unsigned char>(*_at);
      if (c == '"') {
        ++_at;
        return true;
      }
      // JSON requires control characters to be escaped. With these and the backslash dealt with,
      // what remains is 0x80 or more, as Utf8Length needs.
      if (c < 0x20) return false;
      if (c == '\\') {
        if (!Escape(out)) return false;
        continue;
      }
      std::size_t length = Utf8Length(reinterpret_cast<const unsigned char*>(_at),
                                      reinterpret_cast<const unsigned char*>(_end));
      if (length == 0) return false;
      out.append(_at, length);
      _at += length;
    }
  }

  // Reads exactly four hex digits and moves the cursor only when all four are good.
  bool Hex4(std::uint32_t& code) {
    if (_end - _at < 4) return false;
    code = 0;
    for (int i = 0; i < 4; ++i) {
      int digit = HexValue(_at[i]);
      if (digit < 0) return false;
      code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    _at += 4;
    return true;
  }

  // Starts on the backslash and leaves the cursor after the whole escape, so String can carry on
  // with the next run.
  bool Escape(std::string& out) {
    ++_at;
    if (_at == _end) return false;
    char c = *_at++;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        out += c;
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        return Unicode(out);
      default:
        return false;
    }
  }

  bool Unicode(std::string& out) {
    std::uint32_t code = 0;
    if (!Hex4(code)) return false;
    // A low surrogate is valid only as the second half of a pair, and the branch below consumes
    // those.
    if (code >= 0xDC00 && code <= 0xDFFF) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      std::uint32_t low = 0;
      if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, code);
    return true;
  }

  // JSON's grammar: a minus, then 0 or digits not starting with 0, a fraction, an exponent. A
  // whole number goes to the library's signed (negative) or unsigned type, any other to a double.
  bool Number(Json& out) {
    const char* start = _at;
    Take('-');
    // A leading zero ends the integer part at once. In "01" the number is therefore just 0, and
    // the caller then refuses the text because it finds a 1 where a comma, a bracket or the end
    // should be.
    if (Take('0')) {
    } else if (_at < _end && IsDigit(*_at)) {
      while (_at < _end && IsDigit(*_at)) ++_at;
    } else {
      return false;
    }
    bool whole = true;
    if (Take('.')) {
      whole = false;
      if (!Digits()) return false;
    }
    if (_at < _end && (*_at == 'e' || *_at == 'E')) {
      whole = false;
      ++_at;
      // Accepts one sign at most, since a minus is tried only when there was no plus.
      if (!Take('+')) Take('-');
      if (!Digits()) return false;
    }
    return whole ? Whole(start, out) : Fraction(start, out);
  }

  // The double nearest the number's text, as the library's strtod gives it. Most content numbers
  // (up to 15 digits, a power of ten up to 22) are computed exactly: the digits and the power are
  // both exact doubles, so one correctly rounded multiplication or division is the nearest double.
  // The rest go through strtod as the library's do, the point swapped for the locale's.
  bool Fraction(const char* start, Json& out) {
    if (std::optional<double> exact = ExactDecimal(start, _at)) {
      out = *exact;
      return true;
    }
    // strtod needs a terminated string, which the source text may not be. The buffer is
    // zero-filled and only shorter numbers are copied, so a terminator always follows; numbers of
    // 64 characters or more are refused.
    std::array<char, 64> text{};
    auto length = static_cast<std::size_t>(_at - start);
    if (length >= text.size()) return false;
    std::memcpy(text.data(), start, length);
    const char point = *std::localeconv()->decimal_point;
    if (point != '.') std::replace(text.begin(), text.begin() + length, '.', point);
    char* end = nullptr;
    double value = std::strtod(text.data(), &end);
    // A number too large for a double, such as 1e400, comes back from strtod as infinity and is
    // refused here.
    if (end != text.data() + length || !std::isfinite(value)) return false;
    out = value;
    return true;
  }

  // `text` is a number by JSON's grammar.
  static std::optional<double> ExactDecimal(const char* text, const char* end) {
    constexpr std::array<double, 23> POWERS{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int MOST_DIGITS = 15;
    bool negative = *text == '-';
    if (negative) ++text;
    // Gathers the digits as one integer and tracks the power of ten apart. "-12.50" gives digits
    // 1250 and exponent -2, so 1250 / 100 = 12.5, then the sign. "0.05e3" gives digits 5 and
    // exponent -2 + 3 = 1, so 5 * 10 = 50.
    std::uint64_t digits = 0;
    int significant = 0;
    int exponent = 0;
    bool fraction = false;
    for (; text < end && *text != 'e' && *text != 'E'; ++text) {
      if (*text == '.') {
        fraction = true;
        continue;
      }
      // Leading zeros do not use up the 15 digits, but those after the point still shift the
      // exponent.
      if (digits == 0 && *text == '0') {
        if (fraction) --exponent;
        continue;
      }
      if (++significant > MOST_DIGITS) return std::nullopt;
      digits = digits * 10 + static_cast<std::uint64_t>(*text - '0');
      if (fraction) --exponent;
    }
    if (text < end) {
      ++text;
      bool down = *text == '-';
      if (*text == '-' || *text == '+') ++text;
      int written = 0;
      for (; text < end; ++text) {
        // Testing before each step keeps `written` at 10009 or less, so a long exponent cannot
        // overflow the int.
        if (written > 1000) return std::nullopt;
        written = written * 10 + (*text - '0');
      }
      exponent += down ? -written : written;
    }
    double value = static_cast<double>(digits);
    // Zero needs no scaling, so its exponent is not limited to the table. The sign is still
    // applied below, which keeps -0.0 negative.
    if (digits != 0) {
      if (exponent < -22 || exponent > 22) return std::nullopt;
      value = exponent < 0 ? value / POWERS[static_cast<std::size_t>(-exponent)]
                           : value * POWERS[static_cast<std::size_t>(exponent)];
    }
    return negative ? -value : value;
  }

  bool Digits() {
    const char* start = _at;
    while (_at < _end && IsDigit(*_at)) ++_at;
    return _at != start;
  }

  // Number has already checked the grammar, so from_chars can fail here only on range. The minus
  // sign selects the type: "-5" is stored as signed and "5" as unsigned.
  bool Whole(const char* start, Json& out) {
    if (*start == '-') {
      std::int64_t value = 0;
      auto [end, problem] = std::from_chars(start, _at, value);
      if (problem != std::errc() || end != _at) return false;
      out = static_cast<typename Json::number_integer_t>(value);
      return true;
    }
    std::uint64_t value = 0;
    auto [end, problem] = std::from_chars(start, _at, value);
    if (problem != std::errc() || end != _at) return false;
    out = static_cast<typename Json::number_unsigned_t>(value);
    return true;
  }

  const char* _at;
  const char* _end;
  std::size_t _maxDepth;
};

}  // namespace

template <class Json>
std::optional<Json> FastJsonParser<Json>::Parse(std::string_view text, std::size_t maxDepth) {
  Json document;
  Reader<Json> reader(text, maxDepth);
  if (!reader.Document(document)) return std::nullopt;
  return document;
}

// The depth limit of 0 has no effect, because this path never enters Value, Object or Array.
template <class Json>
std::optional<std::vector<std::string>> FastJsonParser<Json>::StringList(std::string_view text,
                                                                         std::string_view member) {
  std::vector<std::string> strings;
  Reader<Json> reader(text, 0);
  if (!reader.StringList(member, strings)) return std::nullopt;
  return strings;
}

// The member definitions are in this source file, so other files can link only against the
// document types instantiated here.
template class FastJsonParser<nlohmann::json>;
template class FastJsonParser<nlohmann::ordered_json>;

}  // namespace engine
