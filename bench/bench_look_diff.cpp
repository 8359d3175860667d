// Compares two screenshots of the same view (plain PPM, as the game writes them): the mean absolute
// difference per channel in 8-bit levels, its largest channel, and the share of channels that differ
// by more than 16 levels. bench/look.sh runs it over a set of views.

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<int> rgb;
};

bool readPpm(const char* path, Image& image) {
    std::ifstream in(path);
    std::string magic;
    int maxValue = 0;
    if (!(in >> magic >> image.width >> image.height >> maxValue) || magic != "P3" || image.width <= 0 ||
        image.height <= 0 || maxValue != 255)
        return false;
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    for (int& value : image.rgb)
        if (!(in >> value))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s A.ppm B.ppm\n", argv[0]);
        return 2;
    }
    Image a, b;
    if (!readPpm(argv[1], a) || !readPpm(argv[2], b) || a.width != b.width || a.height != b.height) {
        std::fprintf(stderr, "cannot compare %s with %s: unreadable or of different sizes\n", argv[1],
                     argv[2]);
        return 1;
    }
    double sum[3] = {0, 0, 0};
    std::size_t big = 0;
    for (std::size_t i = 0; i < a.rgb.size(); ++i) {
        const int d = std::abs(a.rgb[i] - b.rgb[i]);
        sum[i % 3] += d;
        big += d > 16;
    }
    const double pixels = static_cast<double>(a.rgb.size() / 3);
    const double mean = (sum[0] + sum[1] + sum[2]) / (3.0 * pixels);
    std::printf("mean %.3f levels (r %.3f g %.3f b %.3f), %.3f%% of channels off by more than 16\n", mean,
                sum[0] / pixels, sum[1] / pixels, sum[2] / pixels, 100.0 * big / a.rgb.size());
    return 0;
}
