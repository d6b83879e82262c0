// Text folding with ICU: case mapping and marks removed by Unicode normalisation. The web
// build folds with a table instead (text_folding_web.cpp).

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <stdexcept>

#include "game/helpers/text_helpers.h"

namespace game {

namespace text {

namespace {

// ICU puts U+FFFD in place of malformed UTF-8, so bad input does not fail here.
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

// The root locale keeps language-specific rules out: "i" becomes "I" even on a device set to
// Turkish. The result can be longer than the input.
std::string toUpper(std::string_view text) {
  return toUtf8(fromUtf8(text).toUpper(icu::Locale::getRoot()));
}

std::string toLower(std::string_view text) {
  return toUtf8(fromUtf8(text).toLower(icu::Locale::getRoot()));
}

}  // namespace text

// Splits each letter from its marks (NFD), drops the marks, then recomposes what is left (NFC).
// "é" becomes "e" plus U+0301, and only the "e" is kept.
std::string text::RemoveDiacritics(std::string_view text) {
  UErrorCode status = U_ZERO_ERROR;
  // Both normalizers are shared instances owned by ICU and must not be deleted. One status serves
  // both calls, since ICU calls do nothing once it holds a failure.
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
    // Only non-spacing marks go; spacing and enclosing marks stay.
    if (u_charType(c) != U_NON_SPACING_MARK) kept.append(c);
    // Steps over one or two UTF-16 units, so a surrogate pair is read as one character.
    i += U16_LENGTH(c);
  }
  // Recomposing matters for text that NFD split without losing a mark, such as Hangul syllables.
  const icu::UnicodeString composed = nfc->normalize(kept, status);
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("RemoveDiacritics: normalisation failed (") +
                             u_errorName(status) + ")");
  }
  std::string out;
  composed.toUTF8String(out);
  return out;
}

}  // namespace game
