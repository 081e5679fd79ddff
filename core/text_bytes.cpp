// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/text_bytes.h"

#include <cstdint>

#include "core/core_state.h"

// Decides whether raw bytes are UTF-8 and turns them into UTF-8 for display, with Windows-1252 as
// the fallback reading. The checks rest on Utf8SequenceLength: callers pass an index inside the
// text, step ahead by the length returned, and treat 0 as malformed. NameText first looks for a
// character cut off at the end and otherwise hands over to DisplayText, which chooses between
// keeping and converting the bytes.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) return 1;
  size_t length;
  uint32_t code;
  uint32_t smallest;
  if ((c & 0xE0) == 0xC0) {
    length = 2, code = c & 0x1F, smallest = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3, code = c & 0x0F, smallest = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4, code = c & 0x07, smallest = 0x10000;
  } else {
    // A continuation byte (0x80..0xBF) or a byte from 0xF8 up cannot start a sequence.
    return 0;
  }
  // Must precede the loop, which would otherwise read past the end of s.
  if (i + length > s.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
    code = (code << 6) | (b & 0x3F);
  }
  // Rejects overlong forms, such as C0 AF, which decodes to 0x2F although two bytes must encode at
  // least 0x80, as well as surrogates and codes beyond Unicode's range.
  if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

bool IsUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    const size_t length = Utf8SequenceLength(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

size_t Utf8LengthBeforeCut(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const size_t length = Utf8SequenceLength(bytes, i);
    if (length > 0) {
      i += length;
      continue;
    }
    const auto c = static_cast<unsigned char>(bytes[i]);
    const size_t wanted = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    // If all the wanted bytes are present, the sequence is malformed rather than cut short.
    if (wanted == 0 || i + wanted <= bytes.size()) return std::string_view::npos;
    for (size_t k = i + 1; k < bytes.size(); ++k)
      if ((static_cast<unsigned char>(bytes[k]) & 0xC0) != 0x80) return std::string_view::npos;
    // For "Caf\xC3" this returns 3: the lead byte wants two bytes and only one is left.
    return i;
  }
  return std::string_view::npos;
}

std::string NameText(std::string_view name) {
  // Only a name of the full length can have been cut; a shorter one that ends
  // in a lone lead byte is Windows-1252 ("Caf\xE9").
  if (name.size() == static_cast<size_t>(MAXNAME)) {
    // A full-length name that is entirely valid UTF-8 also gives npos here, and DisplayText then
    // returns it unchanged.
    if (const size_t kept = Utf8LengthBeforeCut(name); kept != std::string_view::npos)
      return std::string(name.substr(0, kept));
  }
  return DisplayText(name);
}

std::string DisplayText(std::string_view bytes) {
  if (IsUtf8(bytes)) return std::string(bytes);
  return Windows1252ToUtf8(bytes);
}

std::string CutUtf8(std::string_view text, size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // text[end] is the first byte dropped. For 61 C3 A9 with limit 2 it is A9, a continuation byte,
  // so end moves back to 1 and only "a" remains.
  size_t end = limit;
  // Back over continuation bytes to the start of the character cut through.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end));
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  // Windows-1252 is Latin-1 except for 0x80..0x9F; its five unused bytes
  // become the replacement character.
  static const char16_t k80[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                   0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    const uint32_t code = (b >= 0x80 && b < 0xA0) ? k80[b - 0x80] : b;
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      // Byte 0x80 maps to 0x20AC and is written as E2 82 AC.
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return out;
}

std::string ShownText(std::string_view bytes, size_t limit) {
  std::string out;
  size_t i = 0;
  while (i < bytes.size()) {
    // The limit counts input bytes and is tested between characters, so a character that starts
    // before it is kept whole.
    if (limit > 0 && i >= limit) {
      out += "\u2026";
      break;
    }
    const size_t length = Utf8SequenceLength(bytes, i);
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (length == 0 || (length == 1 && (c < 32 || c == 127))) {
      // Advancing one byte at a time lets reading resume at the next valid character; a broken
      // sequence may yield several question marks.
      out += '?';
      ++i;
    } else {
      out.append(bytes.substr(i, length));
      i += length;
    }
  }
  return out;
}
