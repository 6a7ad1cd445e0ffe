/*
 * Paints over areas of an image and stores the result in the same PDF object. An image is decoded
 * to grey or RGB samples, the areas are filled with their most frequent value, and the samples are
 * encoded again as JPEG or Deflate. The dictionary is then brought into line with the new bytes,
 * and MuPDF's cached copy is dropped last. Masks of the image go through the same steps, because
 * they can show the shapes of letters too.
 */
#include "doc/pdf/image_erasing.h"

#include <jpeglib.h>

#include <QByteArray>
#include <array>
#include <cstdlib>

namespace velmora::pdf {
namespace {

constexpr int JPEG_QUALITY = 85;

// Grey or RGB, a byte for each component, from the top row down.
struct Raster {
  int width = 0;
  int height = 0;
  int components = 1;
  std::vector<unsigned char> samples;

  unsigned char& at(int x, int y, int component) {
    // With a width of 4 and 3 components, the first component at x = 1, y = 2 is sample (2 × 4 +
    // 1) × 3 = 27.
    return samples[(static_cast<std::size_t>(y) * width + x) * components + component];
  }
};

Raster decode(const Document& document, fz_image* image) {
  auto pixels =
      document.make(fz_drop_pixmap, fz_get_pixmap_from_image, image, nullptr, nullptr, nullptr, nullptr);
  // Alpha is not a colour: grey with alpha stays grey, while the four components of CMYK become
  // RGB.
  const bool coloured = pixels->n - pixels->alpha > 1;
  if (pixels->colorspace) {
    fz_colorspace* const space = document.call(coloured ? fz_device_rgb : fz_device_gray);
    pixels = document.make(fz_drop_pixmap, fz_convert_pixmap, pixels.get(), space, nullptr, nullptr,
                           fz_default_color_params, 1);
  }
  Raster raster{pixels->w, pixels->h, coloured ? 3 : 1};
  raster.samples.reserve(static_cast<std::size_t>(raster.width) * raster.height * raster.components);
  for (int y = 0; y < raster.height; ++y) {
    // Rows are found by the stride and pixels by n, so padding and an alpha component are skipped.
    const unsigned char* pixel = pixels->samples + y * pixels->stride;
    for (int x = 0; x < raster.width; ++x, pixel += pixels->n) {
      // MuPDF gives a stencil's ink as 255, where the file has 0.
      for (int c = 0; c < raster.components; ++c)
        raster.samples.push_back(image->imagemask ? ~pixel[c] : pixel[c]);
    }
  }
  return raster;
}

void erase(Raster& raster, const fz_rect& area) {
  const auto width = static_cast<float>(raster.width);
  const auto height = static_cast<float>(raster.height);
  // Areas are given in the unit square of the image, with y upwards. In a raster of 200 by 100, x
  // and y from 0.25 to 0.5 become columns 50 to 100 and rows 50 to 75, the ends excluded. The
  // intersection keeps at() within the samples.
  const fz_irect box =
      fz_intersect_irect(fz_irect_from_rect(fz_transform_rect(area, {width, 0, 0, -height, 0, height})),
                         {0, 0, raster.width, raster.height});
  for (int component = 0; component < raster.components; ++component) {
    const auto for_each_sample = [&](const auto& visit) {
      for (int y = box.y0; y < box.y1; ++y) {
        for (int x = box.x0; x < box.x1; ++x) visit(raster.at(x, y, component));
      }
    };
    std::array<int, 256> counts{};
    for_each_sample([&](unsigned char sample) { ++counts[sample]; });
    // Text covers less of its area than the paper does: with 80 samples of 255 and 20 dark ones,
    // the area becomes 255. The lowest value wins a tie, and an empty box changes nothing.
    const auto paper = static_cast<unsigned char>(std::ranges::max_element(counts) - counts.begin());
    for_each_sample([&](unsigned char& sample) { sample = paper; });
  }
}

std::vector<unsigned char> one_bit_samples(Raster& raster) {
  // Rows start at a whole byte, so 10 pixels take 2 bytes. The leftmost pixel is the highest bit:
  // x = 9 sets 0x40 in the second byte if its sample is 128 or more.
  const std::size_t stride = (raster.width + 7) / 8;
  std::vector<unsigned char> bits(stride * raster.height);
  for (int y = 0; y < raster.height; ++y) {
    for (int x = 0; x < raster.width; ++x) bits[y * stride + x / 8] |= (raster.at(x, y, 0) & 0x80) >> (x % 8);
  }
  return bits;
}

std::string deflated(const std::vector<unsigned char>& bytes) {
  // Qt puts the length in front.
  return qCompress(bytes.data(), std::ssize(bytes)).sliced(4).toStdString();
}

std::string jpeg_encoded(Raster& raster) {
  jpeg_error_mgr errors;
  jpeg_compress_struct encoder{};
  encoder.err = jpeg_std_error(&errors);
  jpeg_create_compress(&encoder);
  const Handle<jpeg_compress_struct, jpeg_destroy_compress> owner(&encoder);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&encoder, &bytes, &size);
  encoder.image_width = raster.width;
  encoder.image_height = raster.height;
  encoder.input_components = raster.components;
  encoder.in_color_space = raster.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // Chooses the defaults by in_color_space, so it must come after that is set and before the
  // quality.
  jpeg_set_defaults(&encoder);
  jpeg_set_quality(&encoder, JPEG_QUALITY, TRUE);
  jpeg_start_compress(&encoder, TRUE);
  for (int y = 0; y < raster.height; ++y) {
    unsigned char* row = &raster.at(0, y, 0);
    jpeg_write_scanlines(&encoder, &row, 1);
  }
  jpeg_finish_compress(&encoder);
  // The library may replace the buffer as it grows, and `bytes` and `size` are final only after
  // jpeg_finish_compress(). The buffer comes from malloc and is the caller's to free.
  const Handle<unsigned char, std::free> result(bytes);
  return {reinterpret_cast<const char*>(bytes), size};
}

void erase_areas(Document& document, pdf_obj* object, const std::vector<fz_rect>& areas) {
  const auto image = document.make(fz_drop_image, pdf_load_image, document.get(), object);
  Raster raster = decode(document, image.get());
  for (const fz_rect& area : areas) erase(raster, area);

  // A photographic scan would grow tenfold if it were stored without loss.
  const fz_compressed_buffer* const stored = document.call(fz_compressed_image_buffer, image.get());
  const bool lossy =
      (stored && stored->params.type == FZ_IMAGE_JPEG) || document.call(pdf_is_jpx_image, object);
  // A side too long for JPEG falls back to lossless storage.
  const bool as_jpeg = lossy && std::max(raster.width, raster.height) <= JPEG_MAX_DIMENSION;
  // Scans in black and white stay at one bit for each pixel instead of growing to eight.
  const bool one_bit = !as_jpeg && image->bpc == 1 && raster.components == 1;
  const std::string bytes =
      as_jpeg ? jpeg_encoded(raster) : deflated(one_bit ? one_bit_samples(raster) : raster.samples);
  document.write_stream(object, bytes);

  // Decode maps the values of the old samples, and SMaskInData refers to opacity within JPEG 2000
  // data; neither fits the new bytes.
  for (const char* key : {"Decode", "SMaskInData"}) document.call(pdf_dict_dels, object, key);
  // As an array, Mask gives ranges of the old sample values that are transparent. As a stream it
  // is an image of its own and stays.
  if (document.call(pdf_is_array, document.member(object, "Mask")))
    document.call(pdf_dict_dels, object, "Mask");
  document.call(pdf_dict_put, object, PDF_NAME(Filter),
                as_jpeg ? PDF_NAME(DCTDecode) : PDF_NAME(FlateDecode));
  document.call(pdf_dict_put_int, object, PDF_NAME(Width), raster.width);
  document.call(pdf_dict_put_int, object, PDF_NAME(Height), raster.height);
  document.call(pdf_dict_put_int, object, PDF_NAME(BitsPerComponent), one_bit ? 1 : 8);
  // A stencil mask has no colour space.
  if (!image->imagemask) {
    document.call(pdf_dict_put, object, PDF_NAME(ColorSpace),
                  raster.components == 1 ? PDF_NAME(DeviceGray) : PDF_NAME(DeviceRGB));
  }
  // Otherwise a later load of this object could still get the image as it was before.
  document.call(pdf_remove_item, fz_drop_image_imp, object);
}

}  // namespace

void erase_image_areas(Document& document, int object_number, const std::vector<fz_rect>& areas) {
  const auto image = document.make(pdf_drop_obj, pdf_new_indirect, document.get(), object_number, 0);
  // Compact scans keep the shapes of the letters in a mask.
  for (pdf_obj* layer :
       {document.member(image.get(), "SMask"), document.member(image.get(), "Mask"), image.get()}) {
    if (document.call(pdf_is_stream, layer)) erase_areas(document, layer, areas);
  }
}

}  // namespace velmora::pdf
