#include "game/helpers/text_helpers.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <stdexcept>

namespace game::text {

namespace {

icu::UnicodeString fromUtf8(std::string_view text) {
  return icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t begin = 0;
  for (;;) {
    const std::size_t at = text.find(separator, begin);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(begin));
      return pieces;
    }
    pieces.emplace_back(text.substr(begin, at - begin));
    begin = at + 1;
  }
}

std::string removeAll(std::string_view text, std::string_view what) {
  if (what.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t begin = 0;
  for (std::size_t at; (at = text.find(what, begin)) != std::string_view::npos;) {
    out.append(text.substr(begin, at - begin));
    begin = at + what.size();
  }
  out.append(text.substr(begin));
  return out;
}

std::string toUpper(std::string_view text) {
  return toUtf8(fromUtf8(text).toUpper(icu::Locale::getRoot()));
}

std::string toLower(std::string_view text) {
  return toUtf8(fromUtf8(text).toLower(icu::Locale::getRoot()));
}

std::size_t utf8PrefixBytes(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80 && seen++ == count) return i;
  }
  return text.size();
}

std::string RemoveDiacritics(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("RemoveDiacritics: ICU has no normalisation data (") +
                             u_errorName(status) + "); reinstall the libicu package");
  }
  const icu::UnicodeString source = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  const icu::UnicodeString decomposed = nfd->normalize(source, status);
  icu::UnicodeString kept;
  for (int32_t i = 0; i < decomposed.length();) {
    const UChar32 c = decomposed.char32At(i);
    if (u_charType(c) != U_NON_SPACING_MARK) kept.append(c);
    i += U16_LENGTH(c);
  }
  const icu::UnicodeString composed = nfc->normalize(kept, status);
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("RemoveDiacritics: normalisation failed (") +
                             u_errorName(status) + ")");
  }
  std::string out;
  composed.toUTF8String(out);
  return out;
}

std::string FirstLetterToUpper(std::string_view str) {
  if (str.empty()) return {};
  const std::size_t firstBytes = utf8PrefixBytes(str, 1);
  if (firstBytes == str.size()) return toUpper(str);
  // The rest is appended byte for byte, as it came.
  return toUpper(str.substr(0, firstBytes)) + std::string(str.substr(firstBytes));
}

}  // namespace game::text
