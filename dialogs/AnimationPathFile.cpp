#include "dialogs/AnimationPathFile.h"

#include "desktop/FileMessages.h"
#include "desktop/SafeFile.h"

#include <osgDB/Output>

#include <wx/app.h>

#include <fstream>
#include <limits>
#include <sstream>

osg::ref_ptr<osg::AnimationPath> AnimationPathFile::read(const wxString& fileName)
{
    osg::ref_ptr<osg::AnimationPath> path = new osg::AnimationPath;
    path->setLoopMode(osg::AnimationPath::LOOP);

    // osg::AnimationPath::read never ends on text that is not a number and
    // drops a last point with no line end after it: it is given the whole
    // points of the file, each on a line of its own
    std::ifstream file(fileName.fn_str());
    std::ostringstream points;
    points.precision(std::numeric_limits<double>::max_digits10);
    double numbers[8];
    for (;;)
    {
        int count = 0;
        while (count < 8 && file >> numbers[count])
            ++count;
        if (count < 8)
            break;
        for (int i = 0; i < 8; ++i)
            points << numbers[i] << (i < 7 ? ' ' : '\n');
    }
    std::istringstream input(points.str());
    path->read(input);
    return path;
}

bool AnimationPathFile::write(const wxString& fileName, const osg::AnimationPath& path)
{
    wxString reason;
    bool ok = SafeFile::write(fileName, [&path](osgDB::Output& output) { path.write(output); }, &reason);
    if (!ok)
        FileMessages::saveFailed(wxTheApp ? wxTheApp->GetTopWindow() : nullptr,
                                 wxTheApp ? wxTheApp->GetAppName() : wxString(), "view animation path", fileName,
                                 reason);
    return ok;
}
