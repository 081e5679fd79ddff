// SPDX-FileCopyrightText: 2026 Kavrund developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/byte_scanner.h"

#include "core/text_bytes.h"
#include "core/texts.h"

namespace {

[[noreturn]] void Fail(const std::string& message) { throw TPopulationFileError(message); }

}  // namespace

// Returns whether unread bytes remain between pos_ and end_; once ended_ is set, the file is not
// read again.
bool TByteScanner::Fill() {
  if (ended_) return pos_ < end_;
  // Unread bytes move to the front to make room: pos_ 90 and end_ 100 become 0 and 10. The ranges
  // may overlap, hence memmove.
  if (pos_ > 0) {
    std::memmove(buffer_, buffer_ + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
  }
  if (bytesRead_ >= MAXFILEBYTES)
    Fail(TxArgs("Het bestand is te groot: na %1 MB is de populatie nog niet compleet.",
                {std::to_string(MAXFILEBYTES >> 20)}));
  const size_t wanted = kChunk - end_;
  size_t got = std::fread(buffer_ + end_, 1, wanted, file_);
  // A short read means an error or the end of the file; only ferror tells them apart.
  if (got < wanted) {
    if (std::ferror(file_)) Fail(TxArgs("Het bestand \"%1\" kan niet worden gelezen.", {ShownText(path_, 0)}));
    ended_ = true;
  }
  bytesRead_ += static_cast<int64_t>(got);
  // Byte 26 ends the input: it and everything after it are dropped, though bytesRead_ has counted
  // them.
  if (const void* stop = std::memchr(buffer_ + end_, 26, got)) {
    got = static_cast<size_t>(static_cast<const char*>(stop) - (buffer_ + end_));
    ended_ = true;
  }
  end_ += got;
  return pos_ < end_;
}
