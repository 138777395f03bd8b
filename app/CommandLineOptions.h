#pragma once

#include <osg/ArgumentParser>

#include <string>
#include <vector>

/** The viewer's options of the command line, read as OSG's own viewer reads
 *  them: "-c FILE" the camera configuration, "-p FILE" an animation path to
 *  play, "--stereo [MODE]" stereo on (or off with OFF). Every other argument
 *  that is no option names a scene. */
class CommandLineOptions
{
public:
    /** No stereo option given. */
    static const int stereoUnchanged = -2;
    /** "--stereo" with no mode: on, in the mode the display settings have. */
    static const int stereoDefaultMode = -1;

    /** Takes the options and their arguments out of `arguments`; a missing
     *  argument is an error of the parser. The last of a repeated option
     *  counts. */
    void read(osg::ArgumentParser& arguments);

    const std::string& configFile() const { return _configFile; }
    const std::string& pathFile() const { return _pathFile; }
    /** stereoUnchanged, stereoDefaultMode, or an osg::DisplaySettings
     *  stereo mode (0 quad buffer ... 7 vertical interlace). */
    int stereoMode() const { return _stereoMode; }
    /** False for "--stereo OFF" (stereoMode is then stereoDefaultMode). */
    bool stereoOn() const { return _stereoOn; }

    /** The first argument that is neither an option nor an option's
     *  argument, or empty; `argv` is left as it is. */
    static std::string firstScene(int argc, char** argv);
    /** Every argument that is neither an option nor an option's argument,
     *  in order; `argv` is left as it is. */
    static std::vector<std::string> scenes(int argc, char** argv);

private:
    void readStereo(osg::ArgumentParser& arguments);

    std::string _configFile;
    std::string _pathFile;
    int _stereoMode = stereoUnchanged;
    bool _stereoOn = false;
};
