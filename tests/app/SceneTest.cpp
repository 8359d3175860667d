// What a player sees on the first frame: the headless screenshot of the real game with all its
// content, against a committed reference image, and the overlays each game state shows.
//
// To refresh the reference after a deliberate change of the content or the renderer, run this test
// program with VEXA_UPDATE_REFERENCE=1 (the reference test then writes the image and is skipped), look
// at tests/data/reference/start_view.png, and run the tests again before committing it.

#include "../support/GameProcess.h"
#include "../support/PpmImage.h"
#include "../support/TempDir.h"

#include <gtest/gtest.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdlib>

namespace {

const std::filesystem::path kReference =
    std::filesystem::path(VEXA_TEST_DATA_DIR) / "reference" / "start_view.png";

struct Region {
    int x0, y0, x1, y1; // pixels, top-left origin, x1 and y1 excluded
};

// The screen-space box of the key icon quad: x and y from 0.7 to 0.9 in device coordinates.
constexpr Region kKeyIcon{1088, 38, 1216, 116};

// The headless frame of `exe` with `args`, saved as `name` in a scratch folder the run works in.
PpmImage shoot(const std::filesystem::path& exe, const std::vector<std::string>& args,
               const std::string& name) {
    const TempDir dir;
    std::vector<std::string> all = args;
    all.insert(all.end(), {"--run_headless", "--filename", name});
    const GameRun run = runGame(exe, dir.path(), all);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return PpmImage::read(dir.path() / (name + ".ppm"));
}

// The game through its test entry point: `probeArgs` fix flags, the start or the key spot.
PpmImage shootProbe(std::vector<std::string> probeArgs, const std::vector<std::string>& gameArgs,
                    const std::string& name) {
    probeArgs.push_back("--");
    probeArgs.insert(probeArgs.end(), gameArgs.begin(), gameArgs.end());
    return shoot(VEXA_STATE_PROBE_EXE, probeArgs, name);
}

PpmImage shootState(const std::string& flags, const std::string& name) {
    return shootProbe({"--flags", flags}, {}, name);
}

// A view from elsewhere in the maze: the player standing at `start` (capsule centre), looking as the
// camera settings file says.
PpmImage shootPlace(const std::string& start, const std::string& cameraFile, const std::string& name,
                    std::vector<std::string> probeArgs = {}) {
    probeArgs.insert(probeArgs.end(), {"--start", start});
    return shootProbe(probeArgs, {"--init_camera", "tests/data/cameras/" + cameraFile}, name);
}

template <typename Predicate> int countPixels(const PpmImage& image, const Region& r, Predicate matches) {
    int count = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            count += matches(image.at(x, y)[0], image.at(x, y)[1], image.at(x, y)[2]);
    return count;
}

// Mean absolute difference per channel over a region, 0..255.
double meanDifference(const PpmImage& a, const PpmImage& b, const Region& r) {
    double sum = 0.0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c]));
    return sum / (3.0 * (r.x1 - r.x0) * (r.y1 - r.y0));
}

Region whole(const PpmImage& image) {
    return {0, 0, image.width, image.height};
}

// Pixels whose channels spread by more than `spread` (strong colour, unlike grey-beige stone).
int saturatedPixels(const PpmImage& image, const Region& r, int spread) {
    int count = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) {
            const std::uint8_t* p = image.at(x, y);
            const int hi = std::max({p[0], p[1], p[2]});
            const int lo = std::min({p[0], p[1], p[2]});
            count += hi - lo > spread;
        }
    return count;
}

PpmImage readPng(const std::filesystem::path& path) {
    PpmImage image;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (!data)
        return PpmImage{};
    image.rgb.assign(data, data + std::size_t(image.width) * image.height * 3);
    stbi_image_free(data);
    return image;
}

} // namespace

// The start view with the key spot, the random numbers (particles) and the clock (lava, video) fixed:
// the frame repeats exactly, so it is held to the reference closely.
PpmImage shootFixedStart(const std::string& name) {
    return shootProbe({"--key-spawn", "0", "--seed", "1", "--clock", "0"}, {}, name);
}

// Room for a different CPU's rounding in the software rasterizer, and no more: a 70x70 block of wrong
// pixels exceeds both limits, losing the lava's glow exceeds the mean by far.
::testing::AssertionResult matchesReference(const PpmImage& shot, const PpmImage& reference) {
    if (shot.width != reference.width || shot.height != reference.height)
        return ::testing::AssertionFailure() << "size " << shot.width << "x" << shot.height << ", reference "
                                             << reference.width << "x" << reference.height;
    const double mean = meanDifference(shot, reference, whole(shot));
    int bigDifferences = 0;
    for (std::size_t i = 0; i < shot.rgb.size(); ++i)
        bigDifferences += std::abs(int(shot.rgb[i]) - int(reference.rgb[i])) > 48;
    if (mean > 0.1 || bigDifferences > 300)
        return ::testing::AssertionFailure() << "mean difference " << mean << " (limit 0.1), "
                                             << bigDifferences << " channels off by more than 48 (limit 300)";
    return ::testing::AssertionSuccess();
}

TEST(Scene, StartViewMatchesTheReference) {
    const PpmImage shot = shootFixedStart("scene-start");
    ASSERT_TRUE(shot.valid());
    if (std::getenv("VEXA_UPDATE_REFERENCE")) {
        std::filesystem::create_directories(kReference.parent_path());
        ASSERT_TRUE(
            stbi_write_png(kReference.c_str(), shot.width, shot.height, 3, shot.rgb.data(), shot.width * 3));
        GTEST_SKIP() << "wrote " << kReference << "; nothing was compared: look at it, then run again";
    }
    const PpmImage reference = readPng(kReference);
    ASSERT_TRUE(reference.valid()) << kReference;
    EXPECT_TRUE(matchesReference(shot, reference));

    // The comparison is tight enough to see a patch of wrong pixels the size of the key on screen.
    PpmImage patched = shot;
    for (int y = 300; y < 370; ++y)
        for (int x = 600; x < 670; ++x)
            for (int c = 0; c < 3; ++c)
                patched.rgb[(std::size_t(y) * patched.width + x) * 3 + c] ^= 0x80;
    EXPECT_FALSE(matchesReference(patched, reference));
}

TEST(Scene, StartViewShowsLitMazeVideoAndLavaGlow) {
    const PpmImage shot = shoot(VEXA_GAME_EXE, {}, "scene-regions");
    ASSERT_TRUE(shot.valid());
    // The TV hangs straight ahead at eye height: the middle of the screen shows the video's strong
    // colours, which the stone walls around it never have.
    const Region tv{600, 340, 680, 430};
    EXPECT_GT(saturatedPixels(shot, tv, 100), (tv.x1 - tv.x0) * (tv.y1 - tv.y0) / 4);
    // Lit stone on the left wall: neither black nor blown out.
    const Region wall{20, 300, 180, 500};
    double sum = 0.0;
    for (int y = wall.y0; y < wall.y1; ++y)
        for (int x = wall.x0; x < wall.x1; ++x)
            sum += shot.at(x, y)[0] + shot.at(x, y)[1] + shot.at(x, y)[2];
    const double meanWall = sum / (3.0 * (wall.x1 - wall.x0) * (wall.y1 - wall.y0));
    EXPECT_GT(meanWall, 60.0);
    EXPECT_LT(meanWall, 235.0);
    // Warm lava light reaches the corridor on the right: about 2000 pixels show it, none without the
    // pools' lights.
    const Region right{900, 150, 1280, 600};
    int warm = 0;
    for (int y = right.y0; y < right.y1; ++y)
        for (int x = right.x0; x < right.x1; ++x) {
            const std::uint8_t* p = shot.at(x, y);
            warm += p[0] > p[1] + 40 && p[1] > p[2] + 30;
        }
    EXPECT_GT(warm, 1000);
}

TEST(Scene, EachGameStateShowsItsOverlay) {
    const PpmImage base = shootState("none", "overlay-none");
    const PpmImage keyIcon = shootState("key", "overlay-key");
    const PpmImage lost = shootState("lost", "overlay-lost");
    const PpmImage wonAndLost = shootState("won,lost", "overlay-won-lost");
    const PpmImage wonWithKey = shootState("key,won", "overlay-won-key");
    const PpmImage wonWithoutKey = shootState("won", "overlay-won");
    for (const PpmImage* image : {&base, &keyIcon, &lost, &wonAndLost, &wonWithKey, &wonWithoutKey})
        ASSERT_TRUE(image->valid());

    const Region outsideIcon{0, 200, 1000, 768};
    // The key icon covers the upper right square and nothing else.
    EXPECT_GT(meanDifference(keyIcon, base, kKeyIcon), 20.0);
    EXPECT_LT(meanDifference(keyIcon, base, outsideIcon), 1.0);
    // Game over and you won cover the screen, and differ from each other.
    EXPECT_GT(meanDifference(lost, base, whole(base)), 20.0);
    EXPECT_GT(meanDifference(wonAndLost, base, whole(base)), 20.0);
    EXPECT_GT(meanDifference(wonAndLost, lost, whole(base)), 10.0);
    // A win with the key in hand shows the you-won image, not the key icon.
    EXPECT_LT(meanDifference(wonWithKey, wonAndLost, whole(base)), 2.0);
    // A win without the key shows nothing until the countdown ends.
    EXPECT_LT(meanDifference(wonWithoutKey, base, whole(base)), 1.0);
}

TEST(Scene, PlacesInTheMazeShowWhatBelongsThere) {
    // Molten lava glows in the pit ahead of a player 4.6 m west of the second pool.
    const PpmImage lava = shootPlace("-11.5,0.75,6", "east_down25.ini", "place-lava");
    ASSERT_TRUE(lava.valid());
    const int molten = countPixels(lava, {300, 330, 980, 480},
                                   [](int r, int g, int b) { return r > 200 && b < 120 && r > g; });
    EXPECT_GT(molten, 5000);

    // The brass key lies on the floor at the first spot, bright against the stone.
    const PpmImage key = shootPlace("-18,0.75,-13", "east_down10.ini", "place-key", {"--key-spawn", "0"});
    ASSERT_TRUE(key.valid());
    const auto brass = [](int r, int g, int b) { return r > 150 && g > 90 && b < 90 && r > g; };
    const Region belowTheIcon{0, kKeyIcon.y1 + 10, 1280, 768}; // the held key shows as the icon up there
    const int brassOnTheFloor = countPixels(key, belowTheIcon, brass);
    EXPECT_GT(brassOnTheFloor, 1000);
    const PpmImage collected = shootPlace("-18,0.75,-13", "east_down10.ini", "place-key-collected",
                                          {"--key-spawn", "0", "--flags", "key"});
    ASSERT_TRUE(collected.valid());
    // Warm light on the stone may pass for brass here and there; the key itself is gone.
    EXPECT_LT(countPixels(collected, belowTheIcon, brass), brassOnTheFloor / 20) << "a held key is not drawn";

    // The closed door fills the doorway; sunk, it shows the exit room and the sparks of the fountain.
    const PpmImage closed = shootPlace("3.5,0.75,18", "north.ini", "place-door-closed");
    const PpmImage open = shootPlace("3.5,0.75,18", "north.ini", "place-door-open", {"--flags", "open"});
    ASSERT_TRUE(closed.valid() && open.valid());
    const Region doorway{480, 0, 800, 520};
    EXPECT_GT(meanDifference(closed, open, doorway), 20.0);
    const auto spark = [](int r, int g, int b) { return r > 180 && g > 180 && b < 100; };
    // (The closed door's hazard stripe has a few spark-coloured pixels of its own.)
    EXPECT_GT(countPixels(open, doorway, spark), 200 + 10 * countPixels(closed, doorway, spark));
}
