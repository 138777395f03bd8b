// View animation paths that cannot be saved are told, as every other save.
#include "dialogs/AnimationPathFile.h"
#include "support/ReadMessage.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>

using namespace swtest;

TEST(AnimationPathFile, AFailedSaveIsToldInAMessageBoxNamingTheFile)
{
    std::string folder = makeTempDir("sw-path-");
    std::string notAFolder = folder + "/plain-file";
    writeFile(notAFolder, "");
    osg::ref_ptr<osg::AnimationPath> path = new osg::AnimationPath;
    path->insert(0.0, osg::AnimationPath::ControlPoint(osg::Vec3d(1.0, 2.0, 3.0)));
    std::string target = notAFolder + "/flight.path";

    bool saved = true;
    wxString message;
    wxTEST_DIALOG(saved = AnimationPathFile::write(wxString::FromUTF8(target.c_str()), *path),
                  ReadMessage(&message).Describe("the failed save's message"));
    EXPECT_FALSE(saved);
    EXPECT_EQ(message,
              wxString::FromUTF8(("Could not save the view animation path to \"" + target + "\": Not a directory.").c_str()));

    // where it can be written nothing is said: a message box would be an
    // unexpected dialog
    std::string good = folder + "/flight.path";
    wxTEST_DIALOG(saved = AnimationPathFile::write(wxString::FromUTF8(good.c_str()), *path),
                  wxExpectModal<wxFileDialog>(wxString()).Optional());
    EXPECT_TRUE(saved);
    EXPECT_EQ(AnimationPathFile::read(wxString::FromUTF8(good.c_str()))->getTimeControlPointMap().size(), 1u);
    removeTree(folder);
}
