/*
 * Feeds camera configuration text to CameraConfigReader and checks what it keeps of it. The good
 * inputs are looked at through getCameras and, for the surface a camera names, getSurfaceOf; the
 * damaged ones mainly by how many cameras survive. The text printed by canonicalText is then
 * parsed by a second reader and must print the same again, so parser and printer are checked
 * against each other without a stored expected text.
 */
#include <osgProducer/CameraConfigReader.h>

#include <gtest/gtest.h>

#include <random>
#include <string>

using osgProducer::CameraConfigReader;

namespace {

// The first 120 characters also serve as a damaged input below: the cut falls just after the
// Visual line, before Screen 0, with the surface and camera blocks still open. Moving text in this
// first part moves the cut.
const char* const TwoWindows = R"(
// two cameras, shared lens
Camera "Left"
{
    RenderSurface "Left Window"
    {
        Visual { SetSimple }
        Screen 0;
        WindowRectangle 0 0 400 300;
        Border on;
    }
    Lens { Perspective 40.0 30.0 1.0 10000.0; }
    Offset { Shear 1.0 0.0; }
}
Camera "Right"
{
    RenderSurface "Right Window" { WindowRectangle 410 0 400 300; Border off; }
    Lens { Frustum -1 1 -0.75 0.75 1 1000; }
    ClearColor 0.1 0.2 0.3 1.0;
}
)";

TEST(CameraConfigReader, ReadsCamerasSurfacesLensesAndOffsets)
{
    CameraConfigReader reader;
    ASSERT_TRUE(reader.parse(TwoWindows));
    ASSERT_EQ(reader.getCameras().size(), 2u);

    const CameraConfigReader::CameraEntry& left = reader.getCameras()[0];
    EXPECT_EQ(left.name, "Left");
    EXPECT_EQ(left.lensKind, "Perspective");
    EXPECT_DOUBLE_EQ(left.lens[0], 40.0);
    EXPECT_TRUE(left.hasShear);
    EXPECT_DOUBLE_EQ(left.shear[0], 1.0);
    const CameraConfigReader::Surface* leftSurface = reader.getSurfaceOf(left);
    // Asserted rather than expected, since the lines below follow the pointer.
    ASSERT_TRUE(leftSurface);
    EXPECT_TRUE(leftSurface->hasRectangle);
    EXPECT_EQ(leftSurface->width, 400);
    EXPECT_TRUE(leftSurface->border);

    const CameraConfigReader::CameraEntry& right = reader.getCameras()[1];
    EXPECT_EQ(right.lensKind, "Frustum");
    EXPECT_TRUE(right.hasClearColor);
    const CameraConfigReader::Surface* rightSurface = reader.getSurfaceOf(right);
    ASSERT_TRUE(rightSurface);
    EXPECT_EQ(rightSurface->x, 410);
    EXPECT_FALSE(rightSurface->border);
}

TEST(CameraConfigReader, CanonicalTextReadsBackTheSame)
{
    CameraConfigReader first;
    ASSERT_TRUE(first.parse(TwoWindows));
    CameraConfigReader second;
    ASSERT_TRUE(second.parse(first.canonicalText()));
    EXPECT_EQ(first.canonicalText(), second.canonicalText());
    // every surface the plugin sees has the visual it insists on
    std::string text = first.canonicalText();
    std::size_t surfaces = 0;
    for (std::size_t at = text.find("RenderSurface \""); at != std::string::npos;
         at = text.find("RenderSurface \"", at + 1))
        ++surfaces;
    // Only the Left surface has a Visual in the source, so a count of two means that canonicalText
    // writes one for the Right surface as well.
    std::size_t visuals = 0;
    for (std::size_t at = text.find("Visual { SetSimple }"); at != std::string::npos;
         at = text.find("Visual { SetSimple }", at + 1))
        ++visuals;
    EXPECT_EQ(visuals, 2u);
    EXPECT_EQ(surfaces, 4u); // two definitions, two references
}

TEST(CameraConfigReader, SharedTopLevelSurfaceIsReferencedByBothCameras)
{
    CameraConfigReader reader;
    ASSERT_TRUE(reader.parse("RenderSurface \"Wall\" { WindowRectangle 10 20 300 200; }\n"
                             "Camera \"A\" { RenderSurface \"Wall\"; }\n"
                             "Camera \"B\" { RenderSurface \"Wall\"; Offset { Shear -1 0; } }\n"));
    ASSERT_EQ(reader.getCameras().size(), 2u);
    EXPECT_EQ(reader.getSurfaces().size(), 1u);
    // Compares pointers: both references must lead to the one stored surface, and not to two
    // copies with equal values.
    EXPECT_EQ(reader.getSurfaceOf(reader.getCameras()[0]), reader.getSurfaceOf(reader.getCameras()[1]));
    EXPECT_EQ(reader.getSurfaceOf(reader.getCameras()[0])->y, 20);
}

struct BadInput
{
    const char* what;
    std::string text;
    std::size_t cameras;
};

class CameraConfigReaderBadInput : public ::testing::TestWithParam<BadInput>
{
};

TEST_P(CameraConfigReaderBadInput, TakesWhatCanBeReadAndNeverMoreThanTheCanonicalSyntax)
{
    const BadInput& input = GetParam();
    CameraConfigReader reader;
    bool any = reader.parse(input.text);
    EXPECT_EQ(reader.getCameras().size(), input.cameras) << input.what;
    // The return value of parse says whether any camera was read, so damaged text with one
    // readable camera still counts as a success.
    EXPECT_EQ(any, input.cameras > 0) << input.what;
    for (const auto& camera : reader.getCameras())
        EXPECT_TRUE(reader.getSurfaceOf(camera)) << input.what;
    // whatever was read prints as text that reads back to the same
    CameraConfigReader again;
    // The result is left unchecked because the cases with no camera have none to read back; only
    // the two printed texts are compared.
    again.parse(reader.canonicalText());
    EXPECT_EQ(again.canonicalText(), reader.canonicalText()) << input.what;
}

std::string randomBytes(std::size_t size, unsigned seed)
{
    // The standard fixes the sequence mt19937 gives for a seed, so a failing run can be repeated
    // with the same bytes.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    return bytes;
}

std::string repeated(const std::string& unit, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += unit;
    return text;
}

// The number in each case is the cameras that must remain. The 3000 unclosed blocks give one, as
// the Camera words nested inside the first surface do not count; the 100 short cameras stop at
// MaxCameras; a name that never ends or one of 5,000,000 characters gives none.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConfigReaderBadInput,
    ::testing::Values(
        BadInput{"empty", "", 0},
        BadInput{"prose", "hello world\n", 0},
        BadInput{"truncated in a camera", std::string(TwoWindows).substr(0, 120), 1},
        BadInput{"camera without surface", "Camera \"a\" { Lens { Perspective 30 20 1 100; } }", 1},
        BadInput{"short lens", "Camera \"a\" { Lens { Perspective 1 2 ; } }", 1},
        BadInput{"unknown statement", "Camera \"a\" { Lens { Perspective 30 20 1 100; } Foo 3; }", 1},
        BadInput{"words for numbers", "Camera \"a\" { RenderSurface \"w\" { WindowRectangle 0 0 abc 10; } }", 1},
        BadInput{"stray closing braces", "}}} Camera \"a\" { } }}}", 1},
        BadInput{"unterminated string", "Camera \"abc { RenderSurface", 0},
        BadInput{"deep unclosed blocks", repeated("Camera \"x\" { RenderSurface \"y\" { ", 3000), 1},
        BadInput{"more cameras than allowed", repeated("Camera \"c\" { }\n", 100), CameraConfigReader::MaxCameras},
        BadInput{"huge file cut inside a name", "Camera \"" + std::string(5000000, 'a') + "\" { }", 0},
        BadInput{"binary", randomBytes(20000, 7), 0},
        BadInput{"numbers out of range", "Camera \"a\" { Lens { Perspective 1e300 20 1 100; } ClearColor nan 0 0 1; }", 1}));

TEST(CameraConfigReader, MissingFileIsNoConfiguration)
{
    CameraConfigReader reader;
    EXPECT_FALSE(reader.readFile("/nonexistent/folder/cameras.cfg"));
    EXPECT_TRUE(reader.getCameras().empty());
}

} // namespace
