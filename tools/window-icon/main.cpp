// Rasterises an SVG icon to 32 x 32 straight (non-premultiplied) 8-bit RGBA and writes it as
// the definition of config::default_window_icon_rgba().
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

namespace {

constexpr int kSize = 32;

int fail(const std::string& message) {
    std::fprintf(stderr, "window-icon: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string svg;
    std::string out;
    // Arguments are read as flag and value pairs; an unknown flag is skipped along with its value,
    // and a repeated one overrides the earlier.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        if (flag == "--svg") svg = argv[i + 1];
        if (flag == "--out") out = argv[i + 1];
    }
    if (svg.empty() || out.empty()) return fail("usage: window-icon --svg ICON.svg --out FILE.cpp");

    GError* error = nullptr;
    // FALSE turns off aspect ratio preservation, so an icon that is not square is stretched to
    // fill 32 x 32.
    GdkPixbuf* loaded = gdk_pixbuf_new_from_file_at_scale(svg.c_str(), kSize, kSize, FALSE, &error);
    if (!loaded) {
        const std::string reason = error ? error->message : "unknown error";
        g_clear_error(&error);
        return fail("cannot load " + svg + ": " + reason);
    }
    // Returns a new pixbuf that has four channels whether or not the source had alpha, which the
    // byte loop below relies on. FALSE means no colour is turned transparent.
    GdkPixbuf* image = gdk_pixbuf_add_alpha(loaded, FALSE, 0, 0, 0);
    g_object_unref(loaded);
    if (gdk_pixbuf_get_width(image) != kSize || gdk_pixbuf_get_height(image) != kSize) {
        g_object_unref(image);
        return fail(svg + " did not rasterise to 32 x 32");
    }

    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << "// Generated from the product icon by window-icon.\n"
         << "#include \"config/window_icon.h\"\n\n"
         << "namespace config {\n\n"
         << "std::span<const std::uint8_t, kWindowIconBytes> default_window_icon_rgba() {\n"
         << "    static constexpr std::uint8_t kPixels[kWindowIconBytes] = {";
    // The pixels belong to image, so it is released only after the loop.
    const guchar* pixels = gdk_pixbuf_read_pixels(image);
    const int stride = gdk_pixbuf_get_rowstride(image);
    for (int y = 0; y < kSize; ++y) {
        file << "\n       ";
        // Rows are located by stride because they may be padded; only the 32 * 4 = 128 pixel bytes
        // of each are written. The cast prints numbers instead of characters.
        for (int x = 0; x < kSize * 4; ++x) file << ' ' << static_cast<int>(pixels[y * stride + x]) << ',';
    }
    file << "\n    };\n    return std::span<const std::uint8_t, kWindowIconBytes>(kPixels);\n}\n\n}  // namespace config\n";
    g_object_unref(image);
    if (!file) return fail("cannot write " + out);
    return 0;
}
