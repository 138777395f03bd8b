// A settings file (".zel"): the blocks of the producer, selection, view,
// viewpoint and post-effects managers, read the way the program reads them
// at start-up and from File > Load Settings, then written out again.
#include "FuzzEntries.h"
#include "ZelManagers.h"

#include <sstream>
#include <string>

int swfuzz::settingsFile(const std::uint8_t* data, std::size_t size)
{
    if (!data)
        return 0; // the fuzzer's warm-up call
    std::string text(reinterpret_cast<const char*>(data), size);
    static ZelManagers managers;
    managers.reset();
    // at start-up the view's camera waits for the viewer; later it moves it
    managers.readText(text, true);
    managers.readText(text, false);
    // whatever was read must write out again
    osgDB::Output output("/dev/null");
    managers.write(output);
    return 0;
}
