/*
 * Wraps an SVG fragment in a complete document, renders it with librsvg onto a cairo surface and
 * copies only the alpha into a white image. A failed parse or render is logged and gives an empty
 * image.
 */
#include "platform/art/IconRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <spdlog/spdlog.h>

#include <memory>

namespace cryptmoor::platform {

RgbaImage IconRasterizer::Rasterize(const std::string& body, int size, int grid) {
  if (size <= 0 || size > 4096) return {};
  // The grid becomes the viewBox, so path coordinates scale to the requested size: with grid 512
  // and size 64, coordinate 256 lands on pixel 32.
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) +
                          "\" height=\"" + std::to_string(size) + "\" viewBox=\"0 0 " + std::to_string(grid) + " " +
                          std::to_string(grid) + "\" color=\"#ffffff\"><g fill=\"#ffffff\">" + body + "</g></svg>";
  GError* error = nullptr;
  // Without a base file, librsvg refuses every external reference, so the document can load nothing else.
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
  if (!handle) {
    spdlog::error("icons: cannot parse an icon: {}", error ? error->message : "?");
    if (error) g_error_free(error);
    return {};
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, double(size), double(size)};
  gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
  // Cairo may hold back drawing, so the surface is flushed before its memory is read directly.
  cairo_surface_flush(surface);
  RgbaImage out;
  if (ok) {
    out = RgbaImage(size, size);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < size; ++y) {
      const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
      for (int x = 0; x < size; ++x) {
        uint8_t* d = out.At(x, y);
        d[0] = d[1] = d[2] = 255;
        // ARGB32 pixels are native-endian 32-bit words, so the shift finds alpha on either byte
        // order.
        d[3] = static_cast<uint8_t>(row[x] >> 24);
      }
    }
  } else {
    spdlog::error("icons: cannot render an icon: {}", error ? error->message : "?");
  }
  // Both outcomes of the render reach this cleanup; only a failed parse returns earlier, before
  // the surface exists.
  if (error) g_error_free(error);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return out;
}

}  // namespace cryptmoor::platform
