// SPDX-License-Identifier: MIT
#include "host/transfer/dropped_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "host/transfer/arrival.h"
#include "pc/dos/host_fd.h"
#include "picture/c_file.h"
#include "picture/png_reader.h"

namespace transfer {
namespace {

// The most bytes one chunk other than the picture data may hold, as for
// vellomatic-convert.
constexpr std::size_t PNG_CHUNK_MAX_BYTES = 4 * 1024 * 1024;

[[noreturn]] void cannot_read() { throw TransferError(std::string("cannot read it: ") + std::strerror(errno)); }

// The file's bytes, read from one open of it; a TransferError for a
// folder, a device or a file larger than FILE_MAX_BYTES.
std::vector<uint8_t> read_whole(const pc::dos::HostFd& fd) {
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) cannot_read();
  if (S_ISDIR(st.st_mode)) throw TransferError("it is a folder; drop the files in it instead");
  if (!S_ISREG(st.st_mode)) throw TransferError("it is not a plain file");
  const auto too_large = [] { return TransferError("it is larger than 32 MB, more than a drive of the PC takes"); };
  if (uint64_t(st.st_size) > FILE_MAX_BYTES) throw too_large();
  // One byte more than the size said, to see a file that grew meanwhile.
  std::vector<uint8_t> bytes(std::size_t(st.st_size) + 1);
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) cannot_read();
    if (n == 0) break;
    got += std::size_t(n);
    if (got > FILE_MAX_BYTES) throw too_large();
    if (got == bytes.size()) bytes.resize(std::min<std::size_t>(bytes.size() * 2, FILE_MAX_BYTES + 1));
  }
  bytes.resize(got);
  return bytes;
}

// The PNG's pixels as grey and alpha pairs, from the bytes read.
std::vector<uint8_t> decoded(std::vector<uint8_t>& png, int& width, int& height) {
  std::vector<uint8_t> pixels;
  picture::PngReading reading;
  reading.header = [&](const picture::PngHeader& h) {
    width = h.width;
    height = 0;
    pixels.reserve(std::size_t(h.width) * std::size_t(h.height) * 2);
  };
  reading.row = [&](int y, const uint8_t* grey_alpha) {
    pixels.insert(pixels.end(), grey_alpha, grey_alpha + std::size_t(width) * 2);
    height = y + 1;
  };
  picture::CFile in(::fmemopen(png.data(), png.size(), "rb"));
  if (!in) cannot_read();
  try {
    picture::read_png(in.get(), picture::PngLimits{PICTURE_MAX_PIXELS, PNG_CHUNK_MAX_BYTES}, reading);
  } catch (const picture::PngError& e) {
    throw TransferError(std::string("the PNG picture cannot be read (") + e.what() + ")");
  }
  return pixels;
}

// The 8.3 name under which DOS already shows the file, when it lies in
// the drive's own folder: dropping it there again brings nothing new.
std::optional<std::string> already_there(const Destination& to, const std::filesystem::path& file,
                                         const pc::dos::HostFd& fd) {
  const auto name = pc::dos::dos_name(file.filename().string());
  if (!name) return std::nullopt;
  struct stat there {}, dropped {};
  if (::fstatat(to.folder->get(), file.filename().c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 ||
      ::fstat(fd.get(), &dropped) != 0 || there.st_dev != dropped.st_dev || there.st_ino != dropped.st_ino)
    return std::nullopt;
  return name;
}

Dropped arrived(const Arrival& a) { return {a.letter, true, a.name, arrival_note(a)}; }

Dropped bring_in(pc::dos::Dos& dos, char letter, const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  // Without waiting for a writer, should the path name a pipe.
  const pc::dos::HostFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!fd) cannot_read();
  std::vector<uint8_t> bytes = read_whole(fd);
  const Destination to = drive_destination(dos, letter);
  Arrival a;
  if (kind_of(name, bytes) == FileKind::Png) {
    int width = 0, height = 0;
    const std::vector<uint8_t> pixels = decoded(bytes, width, height);
    convert::PictureOptions options;
    options.fit = true;
    a = bring_in_picture(to, name, {width, height, convert::PixelLayout::GreyAlpha, pixels}, options);
  } else if (const auto shown = already_there(to, file, fd)) {
    return {letter, true, *shown, name + " is on " + std::string(1, letter) + ": already, as " + *shown};
  } else {
    a = bring_in_file(to, name, bytes);
  }
  dos.host_file_added(letter, a.bytes);
  return arrived(a);
}

}  // namespace

Dropped bring_in_dropped(pc::dos::Dos& dos, char letter, const std::filesystem::path& file) {
  try {
    return bring_in(dos, letter, file);
  } catch (const TransferError& e) {
    return {letter, false, {}, file.filename().string() + " did not arrive: " + e.what()};
  }
}

}  // namespace transfer
