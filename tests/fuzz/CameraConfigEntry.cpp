// A camera configuration file (".cfg"): our lenient reader first, and what it
// promises of the clean text it hands to OSG's plugin.
#include "FuzzEntries.h"

#include <osgProducer/CameraConfigReader.h>

#include <string>

using osgProducer::CameraConfigReader;

int swfuzz::cameraConfig(const std::uint8_t* data, std::size_t size)
{
    if (!data)
        return 0; // the fuzzer's warm-up call
    CameraConfigReader reader;
    bool read = reader.parse(std::string(reinterpret_cast<const char*>(data), size));
    if (read != !reader.getCameras().empty() || reader.getCameras().size() > CameraConfigReader::MaxCameras)
        __builtin_trap();
    for (const CameraConfigReader::CameraEntry& camera : reader.getCameras())
        if (!reader.getSurfaceOf(camera))
            __builtin_trap(); // every camera of a read file has its surface
    std::string text = reader.canonicalText();
    // the clean text is the plugin's only input: it must read back the same
    CameraConfigReader again;
    if (again.parse(text) != read || again.canonicalText() != text)
        __builtin_trap();
    return 0;
}
