// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The texts of a population file are bytes; these helpers decide how to show them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Length of the well-formed UTF-8 sequence that starts at s[i], or 0.
size_t Utf8SequenceLength(std::string_view s, size_t i);

bool IsUtf8(std::string_view bytes);

// A text cut at a byte count may end inside a UTF-8 character. The length of
// `bytes` without that cut-off character when everything before it is UTF-8;
// std::string_view::npos when the bytes are not UTF-8 cut short that way.
size_t Utf8LengthBeforeCut(std::string_view bytes);

// The bytes as UTF-8: unchanged when they are valid UTF-8, otherwise read as
// Windows-1252 (the code page such files were usually written in).
std::string DisplayText(std::string_view bytes);

// The bytes read as Windows-1252, written as UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);

// At most `limit` bytes of UTF-8 text, cut before a character that would
// not fit whole.
std::string CutUtf8(std::string_view text, size_t limit);

// A variable name as shown. A name keeps only the first MAXNAME bytes of its
// line, which may end inside a UTF-8 character; such a name is shown as UTF-8
// without that fragment, as a cut title is. Any other name as DisplayText.
std::string NameText(std::string_view name);

// File bytes made fit for a UTF-8 message: well-formed UTF-8 stays, control
// characters and other bytes become "?", and text beyond `limit` bytes
// (0: no limit) is replaced by an ellipsis.
std::string ShownText(std::string_view bytes, size_t limit);
