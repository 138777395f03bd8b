/*
 * Takes the viewer's own options out of an argument parser and keeps their values, leaving scene
 * names and unknown options behind. The static scene functions run the same read() over a private
 * copy of the argument array, so these options' arguments are gone before the remaining words are
 * collected. The stereo option is parsed by hand, because the word after it is optional and may be
 * a scene.
 */
#include "app/CommandLineOptions.h"

#include <osg/DisplaySettings>

#include <vector>

namespace {

struct StereoWord
{
    const char* word;
    int mode;
};

/** The mode words of "--stereo" the viewer's stereo can show. */
const StereoWord stereoWords[] = {
    {"QUAD_BUFFER", osg::DisplaySettings::QUAD_BUFFER},
    {"ANAGLYPHIC", osg::DisplaySettings::ANAGLYPHIC},
    {"HORIZONTAL_SPLIT", osg::DisplaySettings::HORIZONTAL_SPLIT},
    {"VERTICAL_SPLIT", osg::DisplaySettings::VERTICAL_SPLIT},
    {"LEFT_EYE", osg::DisplaySettings::LEFT_EYE},
    {"RIGHT_EYE", osg::DisplaySettings::RIGHT_EYE},
    {"HORIZONTAL_INTERLACE", osg::DisplaySettings::HORIZONTAL_INTERLACE},
    {"VERTICAL_INTERLACE", osg::DisplaySettings::VERTICAL_INTERLACE},
};

} // namespace

void CommandLineOptions::read(osg::ArgumentParser& arguments)
{
    std::string file;
    while (arguments.read("-c", file))
        _configFile = file;
    while (arguments.read("-p", file))
        _pathFile = file;
    readStereo(arguments);
}

void CommandLineOptions::readStereo(osg::ArgumentParser& arguments)
{
    // as osg::DisplaySettings reads it: a word that names no mode is left
    // for what follows, and the option alone means on
    for (int pos = arguments.find("--stereo"); pos > 0; pos = arguments.find("--stereo"))
    {
        // Counts the option itself, and the next word only once it is recognised: "--stereo OFF
        // a.osg" loses two arguments, "--stereo a.osg" just one, so a.osg stays a scene.
        int taken = 1;
        _stereoOn = true;
        // Set afresh for each occurrence, so "--stereo ANAGLYPHIC --stereo" ends in the default
        // mode.
        _stereoMode = stereoDefaultMode;
        if (arguments.match(pos + 1, "ON"))
            taken = 2;
        else if (arguments.match(pos + 1, "OFF"))
        {
            _stereoOn = false;
            taken = 2;
        }
        else
            for (const StereoWord& entry : stereoWords)
                if (arguments.match(pos + 1, entry.word))
                {
                    _stereoMode = entry.mode;
                    taken = 2;
                }
        // The removal also ends the loop: without it find() would return the same position again.
        arguments.remove(pos, taken);
    }
}

std::string CommandLineOptions::firstScene(int argc, char** argv)
{
    const std::vector<std::string> found = scenes(argc, argv);
    return found.empty() ? std::string() : found.front();
}

std::vector<std::string> CommandLineOptions::scenes(int argc, char** argv)
{
    std::vector<char*> copy(argv, argv + argc);
    copy.push_back(nullptr);
    // The parser lowers this count and shifts the array's entries as options go, so both are
    // copies; the strings stay shared.
    int count = argc;
    osg::ArgumentParser arguments(&count, copy.data());
    CommandLineOptions().read(arguments);
    std::vector<std::string> found;
    for (int i = 1; i < arguments.argc(); ++i)
        if (!arguments.isOption(i))
            found.push_back(arguments[i]);
    return found;
}
