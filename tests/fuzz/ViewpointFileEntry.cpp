// A viewpoint file (".zel"), as View > Viewpoint > Load reads it; each
// viewpoint read is then flown to, as choosing it in the menu does.
#include "FuzzEntries.h"
#include "ZelManagers.h"

#include <sstream>
#include <string>

int swfuzz::viewpointFile(const std::uint8_t* data, std::size_t size)
{
    if (!data)
        return 0; // the fuzzer's warm-up call
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    osgDB::Input input;
    input.attach(&stream);
    osg::ref_ptr<FreshViewpoints> viewpoints = new FreshViewpoints;
    viewpoints->read(input);
    input.detach();

    // flights move only the view's camera: one view serves every input
    static osg::ref_ptr<FreshView> view = new FreshView;
    for (unsigned int i = 0; i < viewpoints->getNumViewpoints(); ++i)
    {
        const zel::Viewpoint* viewpoint = viewpoints->getViewpoint(i);
        if (!viewpoint)
            __builtin_trap(); // an index below the count has a viewpoint
        view->setViewpoint(zel::Viewpoint(*viewpoint), 0.0);
        view->setViewpoint(zel::Viewpoint(*viewpoint), 1.0);
    }
    osgDB::Output output("/dev/null");
    viewpoints->write(output);
    return 0;
}
