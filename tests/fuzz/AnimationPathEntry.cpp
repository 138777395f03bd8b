// A view animation path file (".path"), read as the view animation
// controller loads it, then played through to its end.
#include "FuzzEntries.h"

#include "dialogs/AnimationPathFile.h"

#include <zel/AnimationPathCtrlManip.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

int swfuzz::animationPath(const std::uint8_t* data, std::size_t size)
{
    if (!data)
        return 0; // the fuzzer's warm-up call
    // the reader takes a file name, as the dialog hands it one
    static std::string file = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/swfuzz-path-XXXXXX";
        return std::string(mkdtemp(&pattern[0]) ? pattern.c_str() : "/tmp") + "/view.path";
    }();
    {
        std::ofstream out(file.c_str(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    osg::ref_ptr<osg::AnimationPath> path = AnimationPathFile::read(wxString::FromUTF8(file.c_str()));
    std::remove(file.c_str());
    if (!path)
        __builtin_trap();
    // the controller plays it on its manipulator: every loop mode, forwards,
    // backwards, and a jump to the middle
    osg::ref_ptr<zel::AnimationPathCtrlManip> player = new zel::AnimationPathCtrlManip;
    player->setAnimationPath(path.get());
    player->stop();
    for (int mode = osg::AnimationPath::SWING; mode <= osg::AnimationPath::NO_LOOPING; ++mode)
    {
        player->setLoopMode(mode);
        for (double scale : {1.0, -2.5})
        {
            player->setTimeScale(scale);
            player->play();
            for (double time : {0.0, 0.04, 1.0, 1.0e6})
                player->advance(time);
            player->pause();
        }
        player->setTime(player->getTimeLength() / 2);
        player->stop();
    }
    return 0;
}
