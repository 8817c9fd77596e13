/*
 * Turns PNG and JPEG bytes into RGBA textures, and textures back into encoded bytes or a PNG on
 * disk. Decoding goes from the signature test in DecodeAny to libspng or libjpeg; a failing step
 * leaves one reason string, which Report logs and copies to the caller. Claimed sizes are checked
 * before pixel memory is reserved. The libjpeg work runs in RunJpegDecode and RunJpegEncode, where
 * library errors come back by longjmp; the job and state structs belong to their callers, so their
 * contents survive the jump.
 */
#include "engine/render/image_codec.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <jpeglib.h>
#include <spng.h>

#include "engine/core/log.h"

namespace vexa {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// One ancillary chunk (text, ICC profile...) may not exceed this; all of them together the cache limit.
constexpr size_t kPngChunkLimit = size_t{4} << 20;
constexpr size_t kPngChunkCacheLimit = size_t{16} << 20;
// Progressive JPEGs with thousands of tiny scans decode for minutes; real ones have about ten.
constexpr int kMaxJpegScans = 500;

bool IsPng(const uint8_t* data, size_t size) {
    return size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0;
}

// FF D8 is the start-of-image marker, and the third byte is the FF that opens the next marker.
bool IsJpeg(const uint8_t* data, size_t size) {
    return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// Each byte is widened before the shift, since a byte of 0x80 or more shifted by 24 would not fit
// in an int. The bytes 00 00 04 00 give 1024.
uint32_t ReadBigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Empty when the size is acceptable, otherwise the reason.
std::string CheckSize(const char* format, uint64_t width, uint64_t height, const DecodeLimits& limits) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width == 0 || height == 0) return std::string(format) + " has an empty size " + size;
    // Sides are bounded before they are multiplied: even two sides of INT_MAX times 4 bytes still
    // fit in 64 bits, so the product below cannot wrap.
    if (width > static_cast<uint64_t>(limits.maxSide) || height > static_cast<uint64_t>(limits.maxSide))
        return std::string(format) + " of " + size + " exceeds the " + std::to_string(limits.maxSide) +
               " px side limit";
    // Both limits matter. With the defaults, 8192x8192 passes the side check but needs 256 MiB and
    // is refused here, while 4096x4096 needs exactly 64 MiB and is accepted.
    if (width * height * sizeof(Rgba8) > limits.maxPixelBytes)
        return std::string(format) + " of " + size + " exceeds the pixel buffer limit of " +
               std::to_string(limits.maxPixelBytes) + " bytes";
    return {};
}

// The decoders only say why; the public entry points log it once, with the file name when there is one.
TexturePtr Fail(std::string* reasonOut, std::string reason) {
    *reasonOut = std::move(reason);
    return nullptr;
}

// A texture passes straight through and `error` stays untouched; only a null one is logged.
TexturePtr Report(TexturePtr texture, const std::string& reason, const std::string& source, std::string* error) {
    if (texture) return texture;
    const std::string text = source.empty() ? reason : source + ": " + reason;
    Log::Error("Image decode failed: " + text);
    if (error) *error = text;
    return nullptr;
}

// ---- PNG ----

struct SpngContextDeleter {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using SpngContext = std::unique_ptr<spng_ctx, SpngContextDeleter>;

std::string SpngReason(const char* step, int code) { return std::string("PNG ") + step + ": " + spng_strerror(code); }

TexturePtr DecodePng(const uint8_t* data, size_t size, std::string* reasonOut, const DecodeLimits& limits) {
    // IHDR is always the first chunk: look at the claimed size before libspng sets anything up.
    if (size < 33) return Fail(reasonOut, "PNG is truncated before the end of its header");
    // The 33 bytes are the signature (8), chunk length (4), type (4), IHDR data (13) and checksum
    // (4). That puts the type at offset 12, the width at 16 and the height at 20. With another
    // type here the check is left to the one after spng_get_ihdr.
    if (std::memcmp(data + 12, "IHDR", 4) == 0) {
        const std::string reason = CheckSize("PNG", ReadBigEndian32(data + 16), ReadBigEndian32(data + 20), limits);
        if (!reason.empty()) return Fail(reasonOut, reason);
    }

    SpngContext ctx(spng_ctx_new(0));
    if (!ctx) return Fail(reasonOut, "PNG decoder could not be created");
    spng_set_image_limits(ctx.get(), static_cast<uint32_t>(limits.maxSide), static_cast<uint32_t>(limits.maxSide));
    spng_set_chunk_limits(ctx.get(), kPngChunkLimit, kPngChunkCacheLimit);
    // The spng calls return 0 on success, so a non-zero r is an error code; the unique_ptr frees
    // the context on each early return.
    if (int r = spng_set_png_buffer(ctx.get(), data, size)) return Fail(reasonOut, SpngReason("input", r));

    spng_ihdr ihdr{};
    if (int r = spng_get_ihdr(ctx.get(), &ihdr)) return Fail(reasonOut, SpngReason("header", r));
    if (const std::string reason = CheckSize("PNG", ihdr.width, ihdr.height, limits); !reason.empty())
        return Fail(reasonOut, reason);

    size_t byteCount = 0;
    if (int r = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &byteCount)) return Fail(reasonOut, SpngReason("size", r));
    const size_t pixelCount = static_cast<size_t>(ihdr.width) * ihdr.height;
    // The decoder writes byteCount bytes into a vector of pixelCount pixels, so the two must agree
    // exactly.
    if (byteCount != pixelCount * sizeof(Rgba8)) return Fail(reasonOut, "PNG decoded size does not match its header");

    std::vector<Rgba8> pixels(pixelCount);
    // SPNG_DECODE_TRNS applies a tRNS chunk to the alpha channel; without it, pictures that carry
    // their transparency that way would come out opaque.
    if (int r = spng_decode_image(ctx.get(), pixels.data(), byteCount, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS))
        return Fail(reasonOut, SpngReason("data", r));
    return Texture::FromPixels(static_cast<int>(ihdr.width), static_cast<int>(ihdr.height), std::move(pixels));
}

// ---- JPEG ----
// libjpeg reports errors by calling error_exit, which must not return. We longjmp back out of the
// library. Everything with a destructor lives in the job, outside the frame that calls setjmp.

struct JpegErrorManager {
    // Must stay the first member: libjpeg only knows a pointer to base, and the handlers cast it
    // back to the whole struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Formats the message while the library's error state is still intact, then jumps to the setjmp in
// RunJpegDecode or RunJpegEncode, which destroys the codec object and returns false.
[[noreturn]] void JpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
    cinfo->err->format_message(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Level -1 is a warning about corrupt data (truncated file, bad Huffman code): libjpeg would carry on
// and paint grey, we would rather refuse the picture.
void JpegEmitMessage(j_common_ptr cinfo, int level) {
    if (level < 0) JpegErrorExit(cinfo);
}

// libjpeg calls this repeatedly while it works, which allows a decode to be stopped midway. Scan
// 501 of a progressive file ends it; files that are not progressive are not counted.
void JpegProgress(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return;
    auto* dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (dinfo->progressive_mode && dinfo->input_scan_number > kMaxJpegScans) {
        auto* err = reinterpret_cast<JpegErrorManager*>(cinfo->err);
        std::snprintf(err->message, sizeof err->message, "more than %d progressive scans", kMaxJpegScans);
        std::longjmp(err->jump, 1);
    }
}

void InstallJpegErrorManager(jpeg_error_mgr* base, JpegErrorManager& err) {
    // The standard handlers are filled in first, because this call would overwrite the two
    // replacements set after it.
    jpeg_std_error(base);
    base->error_exit = JpegErrorExit;
    base->emit_message = JpegEmitMessage;
    err.message[0] = '\0';
}

// Input and result of one decode. The size and pixels are filled in only after the header has been
// accepted.
struct JpegDecodeJob {
    JpegDecodeJob(const uint8_t* d, size_t n, const DecodeLimits& l) : data(d), size(n), limits(l) {}
    const uint8_t* data;
    size_t size;
    DecodeLimits limits;
    int width = 0;
    int height = 0;
    std::vector<Rgba8> pixels;
    std::string sizeProblem;  // set when the header is refused
};

struct JpegDecodeState {
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
    jpeg_progress_mgr progress;
};

// Returns false with state.err.message (library error) or job.sizeProblem set.
bool RunJpegDecode(JpegDecodeJob& job, JpegDecodeState& state) {
    jpeg_decompress_struct& cinfo = state.cinfo;
    cinfo.err = &state.err.base;
    InstallJpegErrorManager(&state.err.base, state.err);
    // Reached a second time, with a non-zero value, when a handler jumps. The handlers need
    // err.jump to be set, so this comes before the first library call that can fail.
    if (setjmp(state.err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // Creating the decompressor clears the struct apart from a few fields such as err, so progress
    // and the memory limit have to be set afterwards.
    state.progress.progress_monitor = JpegProgress;
    cinfo.progress = &state.progress;
    // Working memory (coefficient buffers of progressive files) is bounded like the pixels.
    cinfo.mem->max_memory_to_use = static_cast<long>(std::min<size_t>(job.limits.maxPixelBytes * 2, 1u << 30));
    jpeg_mem_src(&cinfo, job.data, static_cast<unsigned long>(job.size));
    jpeg_read_header(&cinfo, TRUE);

    job.sizeProblem = CheckSize("JPEG", cinfo.image_width, cinfo.image_height, job.limits);
    if (!job.sizeProblem.empty()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Reading the header picks a default output colour space, so the choice is made after it. Four
    // bytes per pixel let libjpeg write straight into the Rgba8 rows, with alpha set to opaque.
    cinfo.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);
    job.width = static_cast<int>(cinfo.output_width);
    job.height = static_cast<int>(cinfo.output_height);
    job.pixels.resize(static_cast<size_t>(job.width) * job.height);
    while (cinfo.output_scanline < cinfo.output_height) {
        // output_scanline is advanced by each read and so selects the next row: at width 640,
        // scanline 2 starts at pixel 1280.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(job.pixels.data() + static_cast<size_t>(cinfo.output_scanline) * job.width);
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    // A warning raised here still jumps back and refuses the picture, although its rows are
    // already filled.
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

TexturePtr DecodeJpeg(const uint8_t* data, size_t size, std::string* reasonOut, const DecodeLimits& limits) {
    JpegDecodeJob job(data, size, limits);
    // make_unique zeroes the state, and keeping it on the heap means its values do not depend on
    // what longjmp does to locals.
    auto state = std::make_unique<JpegDecodeState>();
    if (!RunJpegDecode(job, *state)) {
        // A non-empty sizeProblem means our own check refused the header; otherwise libjpeg failed
        // and left its text in err.message.
        if (!job.sizeProblem.empty()) return Fail(reasonOut, job.sizeProblem);
        return Fail(reasonOut, std::string("JPEG: ") + state->err.message);
    }
    return Texture::FromPixels(job.width, job.height, std::move(job.pixels));
}

struct JpegEncodeJob {
    const Texture* texture;
    int quality;
    unsigned char* output = nullptr;  // malloc'ed by libjpeg
    unsigned long outputSize = 0;
};

struct JpegEncodeState {
    jpeg_compress_struct cinfo;
    JpegErrorManager err;
};

bool RunJpegEncode(JpegEncodeJob& job, JpegEncodeState& state) {
    jpeg_compress_struct& cinfo = state.cinfo;
    cinfo.err = &state.err.base;
    InstallJpegErrorManager(&state.err.base, state.err);
    if (setjmp(state.err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &job.output, &job.outputSize);
    cinfo.image_width = static_cast<JDIMENSION>(job.texture->width());
    cinfo.image_height = static_cast<JDIMENSION>(job.texture->height());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_RGBA;
    // The defaults depend on in_color_space, so that is set before; they also reset the quality,
    // so that is set after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, job.quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const auto pixels = job.texture->pixels();
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg takes non-const rows but only reads them.
        JSAMPROW row = const_cast<JSAMPROW>(
            reinterpret_cast<const JSAMPLE*>(pixels.data() + static_cast<size_t>(cinfo.next_scanline) * job.texture->width()));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// The format is decided by the leading bytes alone, so a wrong file extension does no harm.
TexturePtr DecodeAny(const uint8_t* data, size_t size, std::string* reason, const DecodeLimits& limits) {
    if (!data || size == 0) return Fail(reason, "no image data");
    if (IsPng(data, size)) return DecodePng(data, size, reason, limits);
    if (IsJpeg(data, size)) return DecodeJpeg(data, size, reason, limits);
    return Fail(reason, "unknown image format (neither PNG nor JPEG)");
}

}  // namespace

namespace {

std::vector<uint8_t> EncodePngAs(const Texture& texture, int compressionLevel, bool withAlpha) {
    if (texture.empty()) {
        Log::Error("EncodePng: the texture '" + texture.name() + "' is empty");
        return {};
    }
    SpngContext ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return {};
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    const int level = std::clamp(compressionLevel, 0, 9);
    spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, level);
    // Trying all five row filters costs four times the time for a few percent; "up" suits UI pictures
    // (flat colours, vertical gradients). Only level 9 asks for the smallest file at any cost.
    spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, level == 9 ? SPNG_FILTER_CHOICE_ALL : SPNG_FILTER_CHOICE_UP);
    // Zeroed fields stand for the standard compression and filter methods and no interlacing.
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(texture.width());
    ihdr.height = static_cast<uint32_t>(texture.height());
    ihdr.bit_depth = 8;
    ihdr.color_type = withAlpha ? SPNG_COLOR_TYPE_TRUECOLOR_ALPHA : SPNG_COLOR_TYPE_TRUECOLOR;
    std::vector<uint8_t> rgb;
    if (!withAlpha) {
        rgb.reserve(texture.pixels().size() * 3);
        // Copies three of every four bytes: a pixel of 10, 20, 30, 128 is stored as 10, 20, 30,
        // with no blending by alpha.
        for (const Rgba8& p : texture.pixels()) rgb.insert(rgb.end(), {p.r, p.g, p.b});
    }
    const uint8_t* data = withAlpha ? texture.bytes() : rgb.data();
    const size_t size = withAlpha ? texture.byteSize() : rgb.size();
    int r = spng_set_ihdr(ctx.get(), &ihdr);
    if (!r) r = spng_encode_image(ctx.get(), data, size, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t length = 0;
    // Fetching the buffer hands its ownership to this function, hence the std::free after the
    // copy. It is only asked for when both earlier calls succeeded, so r keeps the first error.
    void* buffer = r ? nullptr : spng_get_png_buffer(ctx.get(), &length, &r);
    if (!buffer) {
        Log::Error(std::string("EncodePng: ") + spng_strerror(r));
        return {};
    }
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    std::vector<uint8_t> png(bytes, bytes + length);
    std::free(buffer);
    return png;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Texture& texture, int compressionLevel) { return EncodePngAs(texture, compressionLevel, true); }

std::vector<uint8_t> EncodePngRgb(const Texture& texture, int compressionLevel) {
    return EncodePngAs(texture, compressionLevel, false);
}

std::vector<uint8_t> EncodeJpeg(const Texture& texture, int quality) {
    if (texture.empty()) {
        Log::Error("EncodeJpeg: the texture '" + texture.name() + "' is empty");
        return {};
    }
    JpegEncodeJob job{&texture, std::clamp(quality, 1, 100)};
    auto state = std::make_unique<JpegEncodeState>();
    const bool ok = RunJpegEncode(job, *state);
    std::vector<uint8_t> jpeg;
    // The output pointer and size are final only once jpeg_finish_compress has run, so they are
    // read on success alone.
    if (ok) jpeg.assign(job.output, job.output + job.outputSize);
    else Log::Error(std::string("EncodeJpeg: ") + state->err.message);
    std::free(job.output);
    return jpeg;
}

TexturePtr DecodeImage(const uint8_t* data, size_t size, std::string* error, const DecodeLimits& limits) {
    std::string reason;
    // Report takes the reason by reference and reads it only after DecodeAny has returned, so the
    // order in which the arguments are evaluated does not matter.
    return Report(DecodeAny(data, size, &reason, limits), reason, {}, error);
}

TexturePtr LoadImageFile(const std::string& path, std::string* error, const DecodeLimits& limits) {
    std::string reason;
    TexturePtr texture;
    std::error_code ec;
    // The error_code form reports a missing file through ec instead of throwing. The size is
    // tested before the buffer is allocated.
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec) {
        reason = "cannot read the file: " + ec.message();
    } else if (fileSize > kMaxImageFileBytes) {
        reason = "the file has " + std::to_string(fileSize) + " bytes, over the " +
                 std::to_string(kMaxImageFileBytes) + " byte limit";
    } else {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes(static_cast<size_t>(fileSize));
        // A file that shrank after its size was taken gives a short read and fails here. An empty
        // file passes and is refused by DecodeAny as "no image data".
        if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
            reason = "cannot read the file";
        else
            texture = DecodeAny(bytes.data(), bytes.size(), &reason, limits);
    }
    if (texture) texture->SetName(std::filesystem::path(path).filename().string());
    return Report(std::move(texture), reason, path, error);
}

bool SavePng(const Texture& texture, const std::string& path, int compressionLevel) {
    // Encoding comes before opening, so a failed encode leaves an existing file untouched.
    const std::vector<uint8_t> png = EncodePng(texture, compressionLevel);
    if (png.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // A path that could not be opened also ends up here, since writing to a failed stream keeps it
    // failed.
    if (!out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()))) {
        Log::Error("SavePng: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace vexa
