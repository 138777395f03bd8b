// A camera configuration file all the way through OSG's own "cfg" plugin, as
// the viewer reads it: the plugin ends the program on any syntax error, so
// the clean text our reader writes must always be one it accepts. The plugin
// makes the windows of the file, so this needs a display.
#include "FuzzEntries.h"

#include <osgProducer/CameraConfigReader.h>

#include <osg/Notify>
#include <osgViewer/Viewer>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

int swfuzz::cameraConfigPlugin(const std::uint8_t* data, std::size_t size)
{
    if (!data)
        return 0; // the fuzzer's warm-up call
    osgProducer::CameraConfigReader reader;
    if (!reader.parse(std::string(reinterpret_cast<const char*>(data), size)))
        return 0;

    static std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/swfuzz-cfg-XXXXXX";
        return std::string(mkdtemp(&pattern[0]) ? pattern.c_str() : "/tmp");
    }();
    std::string file = folder + "/camera.cfg";
    {
        std::ofstream out(file.c_str(), std::ios::binary | std::ios::trunc);
        out << reader.canonicalText();
    }
    osg::setNotifyLevel(osg::FATAL);
    osg::ref_ptr<osgViewer::Viewer> viewer = new osgViewer::Viewer;
    // a window the display refuses is no fault of the text; a syntax error
    // would have ended the process inside the plugin
    viewer->readConfiguration(file);
    std::remove(file.c_str());
    return 0;
}
