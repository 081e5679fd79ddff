// The texts of a population file are bytes; these helpers decide how to show them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Length of the well-formed UTF-8 sequence that starts at s[i], or 0.
size_t Utf8SequenceLength(std::string_view s, size_t i);

bool IsUtf8(std::string_view bytes);

// The bytes as UTF-8: unchanged when they are valid UTF-8, otherwise read as
// Windows-1252 (the code page such files were usually written in).
std::string DisplayText(std::string_view bytes);

// The bytes read as Windows-1252, written as UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);

// At most `limit` bytes of UTF-8 text, cut before a character that would
// not fit whole.
std::string CutUtf8(std::string_view text, size_t limit);
