// Where init.ini lives, and that a save replaces it whole.
#include "desktop/ConfigFile.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace swtest;

// For a writable folder the location is the bare name "init.ini", not a path into that folder, so
// it is resolved against the working directory.
TEST(ConfigFile, LivesBesideAWritableExecutable)
{
    std::string dir = makeTempDir("sw-config-");
    EXPECT_EQ(ConfigFile::location(wxString::FromUTF8(dir.c_str())), "init.ini");
    removeTree(dir);
}

// Tries both ways to the user's folder: with XDG_CONFIG_HOME unset the path is built from HOME,
// and once it is set it wins, although HOME still names the temporary folder.
TEST(ConfigFile, MovesToTheUsersConfigFolderWhenTheExecutablesFolderIsReadOnly)
{
    // root may write nearly anywhere; not into /proc/sys
    if (access("/proc/sys", W_OK) == 0)
        GTEST_SKIP() << "no read-only folder to stand for an installed copy";
    std::string home = makeTempDir("sw-home-");
    wxString previousHome, previousXdg;
    // Whether the variable existed is kept apart from its value, so that one that was unset is
    // unset again at the end, not left empty.
    bool hadXdg = wxGetEnv("XDG_CONFIG_HOME", &previousXdg);
    wxGetEnv("HOME", &previousHome);
    wxUnsetEnv("XDG_CONFIG_HOME");
    wxSetEnv("HOME", wxString::FromUTF8(home.c_str()));
    EXPECT_EQ(ConfigFile::location("/proc/sys"), wxString::FromUTF8((home + "/.config/scenewright/init.ini").c_str()));
    wxSetEnv("XDG_CONFIG_HOME", "/elsewhere/config");
    EXPECT_EQ(ConfigFile::location("/proc/sys"), "/elsewhere/config/scenewright/init.ini");
    wxSetEnv("HOME", previousHome);
    if (hadXdg)
        wxSetEnv("XDG_CONFIG_HOME", previousXdg);
    else
        wxUnsetEnv("XDG_CONFIG_HOME");
    removeTree(home);
}

TEST(ConfigFile, FlushReplacesTheFileInsteadOfRewritingItInPlace)
{
    std::string dir = makeTempDir("sw-config-");
    wxString previous = wxGetCwd();
    // The location beside a writable executable is relative, so the process has to stand in the
    // temporary folder for open to find the file written there.
    wxSetWorkingDirectory(wxString::FromUTF8(dir.c_str()));
    writeFile(dir + "/init.ini", "[Scenewright]\nSplitterPos=150\n");
    struct stat before;
    stat((dir + "/init.ini").c_str(), &before);

    wxFileConfig* config = ConfigFile::open(wxString::FromUTF8(dir.c_str()));
    // The default is 0, so 150 shows that the existing file was read.
    EXPECT_EQ(config->Read("/Scenewright/SplitterPos", 0L), 150);
    config->Write("/Scenewright/SplitterPos", 180L);
    config->Flush();
    struct stat after;
    stat((dir + "/init.ini").c_str(), &after);
    // a new file renamed over the old one: a save cut short leaves the old one
    EXPECT_NE(before.st_ino, after.st_ino);
    EXPECT_NE(readFile(dir + "/init.ini").find("SplitterPos=180"), std::string::npos);
    // Deleted before the working directory is restored and the folder removed, because a
    // wxFileConfig flushes unsaved changes when it is destroyed.
    delete config;

    wxSetWorkingDirectory(previous);
    removeTree(dir);
}
