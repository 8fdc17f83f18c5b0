#pragma once

// Plain C wrappers around libjpeg. A libjpeg error longjmps back into the C
// function that set the jump, so the jump never crosses a C++ frame; the
// C++ side only sees status codes.

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

enum JpegGuardStatus {
    JpegGuardOk = 0,
    JpegGuardCorrupt,
    JpegGuardTruncated,
    JpegGuardTooLarge,
    JpegGuardNoMemory
};

typedef struct JpegGuardInfo
{
    int width;
    int height;
    int channels;    // 1 grey, 3 RGB or 4 BGRX, as jpegGuardReadPixels writes them
    int densityUnit; // 0 aspect ratio only, 1 dots per inch, 2 dots per cm
    int xDensity;
    int yDensity;
} JpegGuardInfo;

typedef struct JpegGuardDecoder JpegGuardDecoder;

// Returns null when out of memory.
JpegGuardDecoder *jpegGuardDecoderCreate(void);
void jpegGuardDecoderDestroy(JpegGuardDecoder *decoder);

// Reads the header and starts decompression; pictures with more than
// `maxPixels` pixels are refused before any pixel memory is allocated.
// Colour pictures come as RGB, or as BGRX (blue, green, red, 0xFF: a
// 32-bit RGB word in memory) when `bgrx` is set.
// `data` must stay valid until the decoder is destroyed.
int jpegGuardReadHeader(JpegGuardDecoder *decoder, const unsigned char *data, size_t size,
                        long long maxPixels, int bgrx, JpegGuardInfo *info);
// Writes info->height lines of info->width * info->channels bytes.
int jpegGuardReadPixels(JpegGuardDecoder *decoder, unsigned char *pixels, ptrdiff_t bytesPerLine);
// libjpeg's own text for the last error (English), empty when none.
const char *jpegGuardMessage(const JpegGuardDecoder *decoder);

// Encodes 1-channel grey or 3-channel RGB lines. On success `*output` holds
// `*outputSize` bytes allocated with malloc (the caller frees them).
int jpegGuardEncode(const unsigned char *pixels, int width, int height, ptrdiff_t bytesPerLine,
                    int channels, int quality, int dotsPerInchX, int dotsPerInchY,
                    unsigned char **output, unsigned long *outputSize);

#ifdef __cplusplus
}
#endif
