// SPDX-License-Identifier: MIT
#include "host/transfer/picture_page.h"

#include <string>

#include "host/transfer/transfer_error.h"
#include "tools/convert/errors.h"
#include "tools/convert/page_file.h"

namespace transfer {

// Turns decoded pixels into grey levels and these into the dots of a page, which picture_page_file
// then writes out as the bytes of a page file. The size is checked before any conversion, and a
// FileError or UsageError from making the dots comes out as a TransferError with the same text.
convert::Bitmap picture_page(const Raster& raster, const convert::PictureOptions& options) {
  if (raster.width <= 0 || raster.height <= 0) throw TransferError("the picture has no pixels");
  // Widened before multiplying: 70000 x 70000 is 4.9 billion, more than a 32-bit int holds.
  if (static_cast<long long>(raster.width) * raster.height > PICTURE_MAX_PIXELS)
    throw TransferError("the picture is " + std::to_string(raster.width) + " x " +
                        std::to_string(raster.height) + " pixels, more than can be read (64 million pixels)");
  try {
    const convert::Levels levels(convert::BLACK, convert::WHITE);
    convert::GreyPicture picture =
        convert::levels_of(raster.layout, raster.pixels, raster.width, raster.height, levels);
    return convert::dots_from_picture(std::move(picture), std::nullopt, convert::Kind::Page, options).bitmap;
  } catch (const convert::FileError& e) {
    throw TransferError(e.what());
  } catch (const convert::UsageError& e) {
    throw TransferError(e.what());
  }
}

std::vector<uint8_t> picture_page_file(const Raster& raster, const convert::PictureOptions& options) {
  return convert::write_page_file(picture_page(raster, options));
}

}  // namespace transfer
