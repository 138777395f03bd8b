// The viewer's options of the command line: what each takes, and which
// argument is then the first scene.
#include "app/CommandLineOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row: the arguments after the program's name, then what must be read from them; an empty
// string means that none was given.
struct Case
{
    std::vector<std::string> args;
    std::string scene, config, path;
    int stereoMode;
    // False both for no option and for OFF; only stereoMode tells them apart, unchanged against
    // defaultMode.
    bool stereoOn;
};

} // namespace

TEST(CommandLineOptions, OptionsTakeTheirArgumentsAndLeaveTheScenes)
{
    const int unchanged = CommandLineOptions::stereoUnchanged;
    const int defaultMode = CommandLineOptions::stereoDefaultMode;
    // A repeated -c keeps the last file, and a word after --stereo that is no mode, like s.osg,
    // stays a scene. 2 and 7 are osg::DisplaySettings' numbers for the named modes.
    const Case cases[] = {
        {{"s.osg"}, "s.osg", "", "", unchanged, false},
        {{"-c", "a.cfg", "s.osg"}, "s.osg", "a.cfg", "", unchanged, false},
        {{"s.osg", "-c", "a.cfg"}, "s.osg", "a.cfg", "", unchanged, false},
        {{"-p", "a.path", "s.osg"}, "s.osg", "", "a.path", unchanged, false},
        {{"-c", "a.cfg", "-c", "b.cfg", "-p", "a.path"}, "", "b.cfg", "a.path", unchanged, false},
        {{"--stereo", "HORIZONTAL_SPLIT", "s.osg"}, "s.osg", "", "", 2, true},
        {{"--stereo", "VERTICAL_INTERLACE"}, "", "", "", 7, true},
        {{"--stereo", "s.osg"}, "s.osg", "", "", defaultMode, true},
        {{"--stereo", "ON", "s.osg"}, "s.osg", "", "", defaultMode, true},
        {{"--stereo", "OFF", "s.osg"}, "s.osg", "", "", defaultMode, false},
    };
    for (const Case& c : cases)
    {
        // A writable copy, since the row is const and argv needs char*. argv points into these
        // strings, so args must not grow or shrink once it is filled.
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "Scenewright");
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(&arg[0]);
        // Ends argv as main's does; argc, taken from args.size(), leaves it out.
        argv.push_back(nullptr);
        std::string what = c.args.front() + " ... (" + std::to_string(c.args.size()) + ")";

        // Asked before the parser exists, because osg::ArgumentParser takes arguments out of argv
        // and lowers argc as they are read.
        EXPECT_EQ(CommandLineOptions::firstScene(static_cast<int>(args.size()), argv.data()), c.scene) << what;
        EXPECT_EQ(args[1], c.args[0]) << what << ": the arguments are left as they were";

        int argc = static_cast<int>(args.size());
        osg::ArgumentParser parser(&argc, argv.data());
        CommandLineOptions options;
        options.read(parser);
        EXPECT_EQ(options.configFile(), c.config) << what;
        EXPECT_EQ(options.pathFile(), c.path) << what;
        EXPECT_EQ(options.stereoMode(), c.stereoMode) << what;
        EXPECT_EQ(options.stereoOn(), c.stereoOn) << what;
        EXPECT_FALSE(parser.errors()) << what;
    }
}
