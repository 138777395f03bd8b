#pragma once

#include <string>
#include <vector>

namespace osgProducer {

/** Reads a camera configuration file in the Producer style (".cfg") leniently
 *  and turns what it understood into a clean text for OSG's own `cfg`
 *  plugin, which is what builds the cameras and windows.
 *
 *  The plugin stops the program on any syntax error and on a camera without
 *  a render surface, so it never sees the user's file: statements this reader
 *  does not know, or whose values are not numbers in range, are skipped;
 *  a truncated block ends where the file ends; files beyond MaxFileSize are
 *  read up to that size. Understood:
 *    Camera "name" { RenderSurface "name" { Screen n; WindowRectangle x y w h;
 *                    Border on|off; Visual {...} }     (or RenderSurface "name";)
 *                    Lens { Perspective hfov vfov near far; | Ortho l r b t n f; |
 *                           Frustum l r b t n f; }
 *                    Offset { Shear x y; }  ClearColor r g b a; }
 *    RenderSurface "name" { ... }   (at the top, for cameras that share it)
 *  A camera without a surface gets a full-screen one of its own. */
class CameraConfigReader
{
public:
    static const std::size_t MaxFileSize = 1u << 20;
    static const std::size_t MaxCameras = 16;

    struct Surface
    {
        std::string name;
        int screen = 0;
        bool hasRectangle = false;
        int x = 0, y = 0, width = 0, height = 0;
        bool border = true;
    };

    struct CameraEntry
    {
        std::string name;
        std::string surfaceName;
        /** "Perspective" (4 values), "Ortho" or "Frustum" (6), or empty. */
        std::string lensKind;
        double lens[6] = {0, 0, 0, 0, 0, 0};
        bool hasShear = false;
        double shear[2] = {0, 0};
        bool hasClearColor = false;
        double clearColor[4] = {0, 0, 0, 1};
    };

    /** Reads the file; false when it cannot be opened or holds no camera. */
    bool readFile(const std::string& fileName);
    /** Parses configuration text; false when it holds no camera. */
    bool parse(const std::string& text);

    const std::vector<CameraEntry>& getCameras() const { return _cameras; }
    const std::vector<Surface>& getSurfaces() const { return _surfaces; }
    /** The surface a camera renders into (never null once parse succeeded). */
    const Surface* getSurfaceOf(const CameraEntry& camera) const;
    const Surface* getSurfaceByName(const std::string& name) const;

    /** The understood configuration, in the syntax OSG's plugin accepts. */
    std::string canonicalText() const;

private:
    class Parser;
    std::vector<CameraEntry> _cameras;
    std::vector<Surface> _surfaces;
};

} // namespace osgProducer
