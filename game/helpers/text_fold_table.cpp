/*
 * Folds UTF-8 text with a compiled-in table instead of a Unicode library. The text is decoded one
 * code point at a time, each is looked up by binary search, and either the row's replacement or
 * the re-encoded character goes to the output. Malformed bytes travel the same path as U+FFFD, so
 * decoding never fails.
 */
#include "game/helpers/text_fold_table.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace game::text {

namespace {

// A replacement is a UTF-8 string, so one character may become several; a null one leaves the
// character as it is.
struct FoldRow {
  char32_t codePoint;
  const char* upper;
  const char* lower;
  const char* bare;
};

// Rows must ascend by codePoint, because foldByTable searches them with lower_bound.
constexpr FoldRow kRows[] = {
#include "game/helpers/text_fold_table.inc"
};

constexpr char32_t kReplacement = 0xFFFD;

// The next code point of text from `at`, which moves past it; U+FFFD for a malformed
// sequence (one byte consumed).
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  int length = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++at;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    ++at;
    return kReplacement;
  }
  // A sequence cut off by the end of the text gives up one byte only; the bytes left are then
  // judged on their own.
  if (at + static_cast<std::size_t>(length) > text.size()) {
    ++at;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return kReplacement;
    }
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (next & 0x3F);
  }
  // Smallest value that needs each length, indexed by length. C0 80 decodes to 0, below 0x80, so
  // this overlong form is refused, as are surrogates and values past 0x10FFFF.
  constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[static_cast<std::size_t>(length)] || cp > 0x10FFFF ||
      (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++at;
    return kReplacement;
  }
  at += static_cast<std::size_t>(length);
  return cp;
}

// The reverse of nextCodePoint: U+20AC falls in the three-byte range and comes out as E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::string foldByTable(std::string_view text, Fold how) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const char32_t cp = nextCodePoint(text, at);
    const auto* row =
        std::lower_bound(std::begin(kRows), std::end(kRows), cp,
                         [](const FoldRow& r, char32_t c) { return r.codePoint < c; });
    const char* replacement = nullptr;
    if (row != std::end(kRows) && row->codePoint == cp) {
      replacement = how == Fold::Upper ? row->upper : how == Fold::Lower ? row->lower : row->bare;
    }
    if (replacement) {
      out += replacement;
    } else {
      appendUtf8(out, cp);
    }
  }
  return out;
}

}  // namespace game::text
