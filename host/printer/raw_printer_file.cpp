// SPDX-License-Identifier: MIT
#include "host/printer/raw_printer_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace host {

namespace {

// Keeps the received bytes in pending_ and writes them out when the PC waits, on a flush or at the
// close. A failed write sets failed_, after which take() refuses bytes and ready() tries again at
// each status query. The system's error text is added only when errno is set, so callers clear
// errno before the call they report on.
std::string reason(const std::string& what) {
  return errno ? what + " (" + std::strerror(errno) + ")" : what;
}

}  // namespace

// Unbuffered, so that a short write says exactly what is still to be written.
RawPrinterFile::RawPrinterFile(const std::filesystem::path& file, FailureNote note)
    : PrinterFile(file, std::move(note)) {
  errno = 0;
  out_.reset(std::fopen(file.c_str(), "wb"));
  if (!out_) throw PrinterFileError(reason("cannot write the printer file " + file.string()));
  std::setvbuf(out_.get(), nullptr, _IONBF, 0);
}

bool RawPrinterFile::take(uint8_t byte) {
  if (failed_) return false;
  pending_.push_back(byte);
  return true;
}

void RawPrinterFile::write() {
  if (pending_.empty()) return;  // nothing printed since the last write
  errno = 0;
  const size_t done = std::fwrite(pending_.data(), 1, pending_.size(), out_.get());
  // Drops only what was written: with 10 bytes kept and 6 written, the last 4 stay in front for
  // the next attempt.
  pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(done));
  if (!pending_.empty()) throw std::runtime_error(reason("cannot write the printer file " + file().string()));
}

bool RawPrinterFile::attempt() {
  try {
    write();
  } catch (const std::exception& e) {
    // failed_ is still false at the first failure only, so repeated attempts stay silent until one
    // succeeds.
    if (!failed_) note(e.what());
    failed_ = true;
    return false;
  }
  failed_ = false;
  return true;
}

std::string RawPrinterFile::close() {
  try {
    write();
  } catch (const std::exception& e) {
    // At the close there is no later attempt, so the failure is thrown to the caller.
    throw PrinterFileError(e.what());
  }
  return {};
}

}  // namespace host
