/*
 * Runs libjpeg so that its fatal errors come back as status codes: guardErrorExit keeps the
 * message and jumps to the setjmp of the running function. A decoder is created, given to
 * jpegGuardReadHeader, then to jpegGuardReadPixels, and finally destroyed; it carries the libjpeg
 * state and the error record between these calls. Encoding is a single call whose inner function
 * holds the setjmp, so that the outer one cleans up in one place after success or a jump.
 */
#include "JpegGuard.h"

#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <jerror.h>
#include <jpeglib.h>

typedef struct GuardError
{
    // Must stay the first member: libjpeg hands the callbacks a pointer to this part, and they
    // cast it to the whole GuardError.
    struct jpeg_error_mgr pub;
    // Refers to the stack frame that called setjmp and is useless once that function returns, so
    // each decoding step sets it again.
    jmp_buf jump;
    int status;
    int readingLines; // set by jpegGuardReadPixels
    char message[JMSG_LENGTH_MAX];
} GuardError;

static void guardErrorExit(j_common_ptr cinfo)
{
    GuardError *error = (GuardError *)cinfo->err;
    (*cinfo->err->format_message)(cinfo, error->message);
    // A status chosen earlier, such as the truncated one from guardEmitMessage, is kept; otherwise
    // the data counts as corrupt.
    if (error->status == JpegGuardOk)
        error->status = JpegGuardCorrupt;
    // libjpeg requires that its error handler does not return.
    longjmp(error->jump, 1);
}

// Whether the data ran out only in the last two block rows (the decoder
// reads one row ahead): a file that lacks just its end marker still loads.
static int nearLastLine(j_common_ptr common)
{
    // The handlers also serve the encoder, so the kind is checked before the cast. Data that ends
    // before pixel reading starts is never near the last line.
    if (!common->is_decompressor || !((GuardError *)common->err)->readingLines)
        return 0;
    const struct jpeg_decompress_struct *cinfo = (const struct jpeg_decompress_struct *)common;
    const long blockLines = 2L * cinfo->max_v_samp_factor * cinfo->min_DCT_scaled_size;
    return (long)cinfo->output_scanline + blockLines >= (long)cinfo->output_height;
}

// Warnings (a few stray bytes, a bad restart marker) still give a usable
// picture and are ignored; a file cut before its last lines is reported
// instead of showing a half-grey picture.
static void guardEmitMessage(j_common_ptr cinfo, int level)
{
    // Negative levels are warnings. libjpeg would carry on after running out of data, so the jump
    // made by guardErrorExit is what stops the decoding.
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF && !nearLastLine(cinfo)) {
        ((GuardError *)cinfo->err)->status = JpegGuardTruncated;
        guardErrorExit(cinfo);
    }
}

static void guardOutputMessage(j_common_ptr cinfo)
{
    (void)cinfo; // nothing goes to stderr
}

static struct jpeg_error_mgr *guardInit(GuardError *error)
{
    // This fills in the default handlers, so the replacements must come after it. The returned
    // pointer lies inside `error`, which has to outlive the libjpeg struct that uses it.
    jpeg_std_error(&error->pub);
    error->pub.error_exit = guardErrorExit;
    error->pub.emit_message = guardEmitMessage;
    error->pub.output_message = guardOutputMessage;
    error->status = JpegGuardOk;
    error->readingLines = 0;
    error->message[0] = '\0';
    return &error->pub;
}

struct JpegGuardDecoder
{
    struct jpeg_decompress_struct cinfo;
    GuardError error;
    unsigned char *cmykLine; // set when the picture is CMYK
    int invertedCmyk;        // Adobe writers store CMYK inverted
    int bgrx;                // colour lines written as BGRX instead of RGB
};

JpegGuardDecoder *jpegGuardDecoderCreate(void)
{
    JpegGuardDecoder *decoder = calloc(1, sizeof *decoder);
    // Set before jpeg_create_decompress runs, because creation itself reports errors through this
    // pointer.
    if (decoder)
        decoder->cinfo.err = guardInit(&decoder->error);
    return decoder;
}

void jpegGuardDecoderDestroy(JpegGuardDecoder *decoder)
{
    if (!decoder)
        return;
    // Safe on a zeroed or half-built struct: libjpeg checks its memory manager.
    jpeg_destroy_decompress(&decoder->cinfo);
    free(decoder->cmykLine);
    free(decoder);
}

const char *jpegGuardMessage(const JpegGuardDecoder *decoder)
{
    return decoder->error.message;
}

int jpegGuardReadHeader(JpegGuardDecoder *decoder, const unsigned char *data, size_t size,
                        long long maxPixels, int bgrx, JpegGuardInfo *info)
{
    struct jpeg_decompress_struct *cinfo = &decoder->cinfo;
    // An error in any libjpeg call below returns here with a nonzero value. The decoder stays
    // allocated for its owner to destroy.
    if (setjmp(decoder->error.jump))
        return decoder->error.status;

    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, data, (unsigned long)size);
    jpeg_read_header(cinfo, TRUE);
    // Widened before multiplying, so that a large width and height cannot wrap round and pass the
    // limit.
    if ((long long)cinfo->image_width * cinfo->image_height > maxPixels)
        return decoder->error.status = JpegGuardTooLarge;

    switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo->out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        // libjpeg can turn YCCK into CMYK but neither of them into RGB, so jpegGuardReadPixels
        // does that last step line by line.
        cinfo->out_color_space = JCS_CMYK;
        decoder->invertedCmyk = cinfo->saw_Adobe_marker;
        break;
    default:
        cinfo->out_color_space = bgrx ? JCS_EXT_BGRX : JCS_RGB;
        break;
    }
    decoder->bgrx = bgrx;
    jpeg_start_decompress(cinfo);
    if (cinfo->out_color_space == JCS_CMYK) {
        // Allocated after the start of decompression, which settles output_width.
        decoder->cmykLine = malloc((size_t)cinfo->output_width * 4);
        if (!decoder->cmykLine)
            return decoder->error.status = JpegGuardNoMemory;
    }

    info->width = (int)cinfo->output_width;
    info->height = (int)cinfo->output_height;
    // Describes the lines after conversion: a CMYK picture reports 3 or 4 channels according to
    // `bgrx`, as the caller sizes its memory by this.
    info->channels = cinfo->out_color_space == JCS_GRAYSCALE ? 1 : bgrx ? 4 : 3;
    // Without a JFIF marker the unit is reported as 0, so the density numbers carry no physical
    // scale.
    info->densityUnit = cinfo->saw_JFIF_marker ? cinfo->density_unit : 0;
    info->xDensity = cinfo->X_density;
    info->yDensity = cinfo->Y_density;
    return JpegGuardOk;
}

static void cmykToRgb(const unsigned char *cmyk, unsigned char *rgb, unsigned width, int inverted, int bgrx)
{
    for (unsigned x = 0; x < width; ++x, cmyk += 4, rgb += bgrx ? 4 : 3) {
        // Either way the values become amounts of light before they are multiplied. Plain ink of
        // 55 with black 127 gives 200 and 128, and 200 * 128 / 255 = 100; inverted data already
        // holds the 200 and 128.
        const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
        // For BGRX, 2 - c puts red in byte 2 and blue in byte 0.
        for (int c = 0; c < 3; ++c)
            rgb[bgrx ? 2 - c : c] = (unsigned char)((inverted ? cmyk[c] : 255u - cmyk[c]) * k / 255u);
        if (bgrx)
            rgb[3] = 0xFF;
    }
}

int jpegGuardReadPixels(JpegGuardDecoder *decoder, unsigned char *pixels, ptrdiff_t bytesPerLine)
{
    struct jpeg_decompress_struct *cinfo = &decoder->cinfo;
    if (setjmp(decoder->error.jump))
        return decoder->error.status;

    decoder->error.readingLines = 1;
    while (cinfo->output_scanline < cinfo->output_height) {
        unsigned char *line = pixels + (ptrdiff_t)cinfo->output_scanline * bytesPerLine;
        // A CMYK line takes 4 bytes per pixel, more than an RGB output line holds, so it is read
        // into its own buffer first.
        JSAMPROW row = decoder->cmykLine ? decoder->cmykLine : line;
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            return decoder->error.status = JpegGuardCorrupt;
        if (decoder->cmykLine)
            cmykToRgb(decoder->cmykLine, line, cinfo->output_width, decoder->invertedCmyk, decoder->bgrx);
    }
    // All lines are out and readingLines is still set, so a missing end marker met here is
    // ignored.
    jpeg_finish_decompress(cinfo);
    return JpegGuardOk;
}

typedef struct GuardEncoder
{
    struct jpeg_compress_struct cinfo;
    GuardError error;
    // Kept in the heap struct and not in local variables, whose values may be lost if they change
    // between setjmp and longjmp.
    unsigned char *buffer;
    unsigned long size;
} GuardEncoder;

static int encodeGuarded(GuardEncoder *encoder, const unsigned char *pixels, int width, int height,
                         ptrdiff_t bytesPerLine, int channels, int quality, int dotsPerInchX,
                         int dotsPerInchY)
{
    struct jpeg_compress_struct *cinfo = &encoder->cinfo;
    if (setjmp(encoder->error.jump))
        return encoder->error.status;

    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, &encoder->buffer, &encoder->size);
    cinfo->image_width = (JDIMENSION)width;
    cinfo->image_height = (JDIMENSION)height;
    cinfo->input_components = channels;
    cinfo->in_color_space = channels == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on the input colour space set above and overwrite quality and density,
    // so those two are set afterwards.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    if (dotsPerInchX > 0 && dotsPerInchY > 0) {
        cinfo->density_unit = 1;
        cinfo->X_density = (UINT16)dotsPerInchX;
        cinfo->Y_density = (UINT16)dotsPerInchY;
    }
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        // libjpeg only reads the line; its row type just is not const.
        JSAMPROW row = (JSAMPROW)(pixels + (ptrdiff_t)cinfo->next_scanline * bytesPerLine);
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return JpegGuardOk;
}

int jpegGuardEncode(const unsigned char *pixels, int width, int height, ptrdiff_t bytesPerLine,
                    int channels, int quality, int dotsPerInchX, int dotsPerInchY,
                    unsigned char **output, unsigned long *outputSize)
{
    GuardEncoder *encoder = calloc(1, sizeof *encoder);
    if (!encoder)
        return JpegGuardNoMemory;
    encoder->cinfo.err = guardInit(&encoder->error);
    const int status = encodeGuarded(encoder, pixels, width, height, bytesPerLine, channels,
                                     quality, dotsPerInchX, dotsPerInchY);
    // Releases libjpeg's own memory but not the output buffer, which passes to the caller on
    // success and is freed here on failure.
    jpeg_destroy_compress(&encoder->cinfo);
    if (status == JpegGuardOk) {
        *output = encoder->buffer;
        *outputSize = encoder->size;
    } else {
        free(encoder->buffer);
    }
    free(encoder);
    return status;
}
