/*
 * Tests DDSImage::parse on byte buffers built with DdsTestFile, and loadDDS on files in the test
 * data folder. Parse gives DDSError::None for the DXT1, DXT3 and DXT5 families, named by FourCC or
 * through the DX10 extension. It gives UnsupportedFormat for other pixel formats and other
 * containers, and Unreadable for short buffers or extents that yield no usable byte count. Every
 * rejection must come back as an empty image. loadDDS must print nothing on success and one line
 * naming the path on failure.
 */
#include "framework/DDSImage.h"

#include "../support/DdsTestFile.h"
#include "../support/FileContents.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

namespace {

// Passes pointer and length, so the parser sees exactly the vector's bytes and no more. The error
// comes back through the out-parameter.
DDSImage parseBytes(const std::vector<std::uint8_t>& file, DDSError& error) {
    return DDSImage::parse(file.data(), file.size(), error);
}

// What every rejected parse must look like: no data, and every size and format field zero.
void expectEmpty(const DDSImage& image) {
    EXPECT_TRUE(image.empty());
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_EQ(image.size, 0);
    EXPECT_EQ(image.format, 0u);
}

// An empty name yields the dds folder itself, which the failure test loads as a directory.
std::string dataPath(const std::string& name) {
    return std::string(VEXA_TEST_DATA_DIR) + "/dds/" + name;
}

} // namespace

// Level 0 comes out with exactly `size` bytes from the block count, taken from right after the
// header (or the DX10 extension), whatever the linear-size field says and whatever follows.
TEST(DDSImage, AcceptsDxtFamiliesWithSizeFromBlockCount) {
    struct Case {
        const char* fourCC;
        std::uint32_t dxgiFormat;
        std::uint32_t width, height;
        std::uint32_t linearSize;
        GLenum format;
        std::int32_t size;
    };
    // The size is the number of 4×4 blocks times the block bytes: 8 for DXT1, 16 for DXT3 and
    // DXT5. For example, 5×3 DXT5 is 2 × 1 blocks × 16 = 32, and 1×1 DXT1 is one block of 8. 8×4
    // DXT5 is 32 although the linear size says 7, and 12×4 is 3 × 1 × 16 = 48.
    const Case cases[] = {
        {"DXT1", 0, 256, 256, 32768, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 32768},
        {"DXT5", 0, 256, 256, 65536, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 65536},
        {"DXT5", 0, 5, 3, 32, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 32},
        {"DXT3", 0, 4, 4, 16, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16},
        {"DXT1", 0, 1, 1, 8, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8},
        // Writers that leave the linear size at 0, or put a wrong value there.
        {"DXT1", 0, 8, 8, 0, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 32},
        {"DXT5", 0, 8, 4, 7, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 32},
        {"DXT5", 0, 4, 4, 1000, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16},
        // DX10 extension: UNORM and SRGB use their family's plain RGBA enumerant.
        {"DX10", 71, 8, 8, 32, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 32},
        {"DX10", 72, 8, 8, 32, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 32},
        {"DX10", 74, 8, 8, 64, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 64},
        {"DX10", 75, 8, 8, 64, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 64},
        {"DX10", 77, 12, 4, 48, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 48},
        {"DX10", 78, 8, 8, 0, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fourCC << " dxgi " << c.dxgiFormat << " " << c.width << "x"
                                        << c.height << " linear size " << c.linearSize);
        DdsTestFile file;
        file.fourCC = c.fourCC;
        file.dxgiFormat = c.dxgiFormat;
        file.width = c.width;
        file.height = c.height;
        file.linearSize = c.linearSize;
        const std::vector<std::uint8_t> level0 = DdsTestFile::pattern(static_cast<std::size_t>(c.size));
        // A following mip level, which must not leak into level 0.
        const std::vector<std::uint8_t> level1 = DdsTestFile::pattern(16, 200);
        file.pixels = level0;
        file.pixels.insert(file.pixels.end(), level1.begin(), level1.end());

        // Starts as Unreadable, so the check proves parse wrote None rather than leaving it unset.
        DDSError error = DDSError::Unreadable;
        const DDSImage image = parseBytes(file.bytes(), error);
        EXPECT_EQ(error, DDSError::None);
        EXPECT_EQ(image.format, c.format);
        EXPECT_EQ(image.width, static_cast<std::int32_t>(c.width));
        EXPECT_EQ(image.height, static_cast<std::int32_t>(c.height));
        EXPECT_EQ(image.size, c.size);
        EXPECT_EQ(image.image_data, level0);
    }
}

TEST(DDSImage, AcceptsAFileThatEndsRightAfterLevel0) {
    DdsTestFile file;
    file.fourCC = "DX10";
    file.dxgiFormat = 77;
    // The 16 pixel bytes end the buffer, so parse must need nothing after level 0.
    file.pixels = DdsTestFile::pattern(16);
    DDSError error = DDSError::Unreadable;
    const DDSImage image = parseBytes(file.bytes(), error);
    EXPECT_EQ(error, DDSError::None);
    EXPECT_EQ(image.image_data, file.pixels);
}

TEST(DDSImage, RejectsOtherFormatsAsUnsupported) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
    };
    auto dds = [](const char* fourCC, std::uint32_t flags, std::uint32_t dxgiFormat) {
        DdsTestFile file;
        file.fourCC = fourCC;
        file.pixelFormatFlags = flags;
        file.dxgiFormat = dxgiFormat;
        file.pixels = DdsTestFile::pattern(64);
        return file.bytes();
    };
    DdsTestFile uncompressed;
    uncompressed.fourCC = "";
    uncompressed.pixelFormatFlags = 0x41; // RGB | alpha pixels
    uncompressed.rgbBitCount = 32;
    uncompressed.pixels = DdsTestFile::pattern(64);
    // Both are padded to 128 bytes, long enough to count as a header, so they are refused for
    // their format and not for being short.
    std::vector<std::uint8_t> ktx1 = {0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
    ktx1.resize(128, 0);
    std::vector<std::uint8_t> ktx2 = {0xAB, 'K', 'T', 'X', ' ', '2', '0', 0xBB, '\r', '\n', 0x1A, '\n'};
    ktx2.resize(128, 0);

    const Case cases[] = {
        {"uncompressed RGBA8", uncompressed.bytes()},
        {"DXT5 FourCC without the FourCC flag", dds("DXT5", 0x40, 0)},
        {"DXT2", dds("DXT2", 0x4, 0)},
        {"DXT4", dds("DXT4", 0x4, 0)},
        {"ATI2", dds("ATI2", 0x4, 0)},
        {"DX10 R8G8B8A8_UNORM", dds("DX10", 0x4, 28)},
        {"DX10 BC1_TYPELESS", dds("DX10", 0x4, 70)},
        {"DX10 BC3_TYPELESS", dds("DX10", 0x4, 76)},
        {"DX10 BC4_UNORM", dds("DX10", 0x4, 80)},
        {"DX10 BC7_UNORM", dds("DX10", 0x4, 98)},
        {"KTX 1", ktx1},
        {"KTX 2", ktx2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as None, so the check proves parse wrote the error.
        DDSError error = DDSError::None;
        expectEmpty(parseBytes(c.file, error));
        EXPECT_EQ(error, DDSError::UnsupportedFormat);
    }
}

// Files that end early or whose extent gives no usable byte count: nothing is read past the end and
// no size is trusted that does not fit.
TEST(DDSImage, RejectsShortOrImpossibleFilesAsUnreadable) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
    };
    auto dxt = [](const char* fourCC, std::uint32_t width, std::uint32_t height, std::size_t pixelBytes) {
        DdsTestFile file;
        file.fourCC = fourCC;
        file.width = width;
        file.height = height;
        file.linearSize = static_cast<std::uint32_t>(pixelBytes);
        file.pixels = DdsTestFile::pattern(pixelBytes);
        return file.bytes();
    };
    auto cut = [](std::vector<std::uint8_t> file, std::size_t length) {
        file.resize(length);
        return file;
    };
    const std::vector<std::uint8_t> good = dxt("DXT5", 8, 8, 64);
    const std::vector<std::uint8_t> goodDx10 = dxt("DX10", 8, 8, 64);
    const std::string text = "hello, this is not an image";

    // The header is 128 bytes including the magic, and the DX10 extension makes it 148; the cuts
    // fall just inside these limits. For "4 GiB of DXT5", 65536 / 4 = 16384 blocks per side gives
    // 2^28 blocks × 16 = 2^32 bytes.
    const Case cases[] = {
        {"empty file", {}},
        {"three bytes of the magic", {'D', 'D', 'S'}},
        {"text", std::vector<std::uint8_t>(text.begin(), text.end())},
        {"magic only", cut(good, 4)},
        {"header one byte short", cut(good, 127)},
        {"DX10 extension cut short", cut(goodDx10, 140)},
        {"pixels one byte short", cut(good, 128 + 63)},
        {"DX10 pixels one byte short", cut(goodDx10, 148 + 63)},
        {"header only", cut(good, 128)},
        {"width 0", dxt("DXT1", 0, 8, 64)},
        {"height 0", dxt("DXT1", 8, 0, 64)},
        {"width above the signed 32-bit range", dxt("DXT1", 0x80000000u, 4, 64)},
        // 65536 x 65536 blocks: 2^32 blocks wrap to 0 in 32-bit arithmetic.
        {"block count wraps in 32 bits", dxt("DXT1", 262144, 262144, 64)},
        {"4 GiB of DXT5", dxt("DXT5", 65536, 65536, 64)},
        {"largest extent", dxt("DXT5", 0x7FFFFFFF, 0x7FFFFFFF, 64)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DDSError error = DDSError::None;
        expectEmpty(parseBytes(c.file, error));
        EXPECT_EQ(error, DDSError::Unreadable);
    }
}

// Files written by ImageMagick (see tests/data/dds/README.md), not by our own writer.
TEST(DDSImage, ReadsImageMagickFiles) {
    struct Case {
        const char* name;
        GLenum format;
        std::int32_t width, height, size;
    };
    const Case cases[] = {
        {"dxt1_8x8.dds", GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8, 8, 32},
        {"dxt5_8x8.dds", GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 8, 8, 64},
        {"dxt5_5x3.dds", GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 5, 3, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> file = readFileBytes(dataPath(c.name));
        // ASSERT, so the slice compared below stays inside the file.
        ASSERT_GE(file.size(), 128u + static_cast<std::size_t>(c.size));
        // Stdout is captured to prove a successful load prints nothing.
        testing::internal::CaptureStdout();
        const DDSImage image = loadDDS(dataPath(c.name));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(image.format, c.format);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.size, c.size);
        // Level 0 is the size bytes that follow the 128-byte header.
        EXPECT_EQ(image.image_data,
                  std::vector<std::uint8_t>(file.begin() + 128, file.begin() + 128 + c.size));
    }
}

TEST(DDSImage, LoadPrintsOneLineWithTheFullPathOnFailure) {
    struct Case {
        std::string path;
        std::string line;
    };
    const std::string uncompressed = dataPath("rgb_uncompressed_8x8.dds");
    const std::string missing = dataPath("no_such_file.dds");
    const std::string folder = dataPath("");
    // An unsupported format gets its own wording. A missing file and a directory both get the path
    // message, since neither can be read as a file.
    const Case cases[] = {
        {uncompressed,
         "Unable to load DDS image file [" + uncompressed + "] due to an unsupported format.\n"},
        {missing, "Unable to load DDS image file from path[" + missing + "]\n"},
        {folder, "Unable to load DDS image file from path[" + folder + "]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        testing::internal::CaptureStdout();
        const DDSImage image = loadDDS(c.path);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        expectEmpty(image);
    }
}
