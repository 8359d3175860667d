// DDS files as a Texture reads them: whatever the bytes, the parser gives either an empty image with
// a reason, or level 0 of a DXT1/3/5 image whose pixel bytes are exactly its block count's size.

#include "framework/DDSImage.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    DDSError error = DDSError::None;
    const DDSImage image = DDSImage::parse(data, size, error);
    if (image.empty()) {
        if (error == DDSError::None || image.width != 0 || image.height != 0 || image.size != 0 ||
            image.format != 0)
            std::abort();
        return 0;
    }
    const std::int64_t blocks = (std::int64_t{image.height} + 3) / 4 * ((std::int64_t{image.width} + 3) / 4);
    const std::int64_t bytesPerBlock = image.format == 0x83F1 ? 8 : 16;
    const bool formatKnown = image.format == 0x83F1 || image.format == 0x83F2 || image.format == 0x83F3;
    if (error != DDSError::None || !formatKnown || image.width <= 0 || image.height <= 0 ||
        image.size != blocks * bytesPerBlock ||
        image.image_data.size() != static_cast<std::size_t>(image.size))
        std::abort();
    return 0;
}
