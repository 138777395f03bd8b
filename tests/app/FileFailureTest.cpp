// Files that cannot be written or read, on the real frame: a failed save is
// always told in a message box and keeps the old name; a failed read, or a
// read that left something out, is told in the status bar. Both also go on
// OSG's message stream.
#include "app/Scenewright.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "support/FrameFixture.h"
#include "support/HostileFiles.h"
#include "support/NoDialog.h"
#include "support/ReadMessage.h"
#include "support/TestPaths.h"

#include <osg/Geode>
#include <osg/Group>
#include <osg/Notify>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/config.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/testing.h>

using namespace swtest;

namespace {

/** A folder nothing can be made in, even by root (whom permissions do not
 *  stop): mode 0555 and, where the file system has it, the immutable
 *  attribute. Whether it really refuses is tried, not assumed. */
class LockedFolder
{
public:
    // The order matters: an immutable folder refuses chmod, so the mode is set first and the
    // attribute second. The probe comes last, when both are in place.
    explicit LockedFolder(const std::string& path) : _path(path)
    {
        mkdir(path.c_str(), 0755);
        chmod(path.c_str(), 0555);
        setImmutable(true);
        std::string probe = path + "/probe";
        // A negative descriptor means the folder refused the new file. If it was made after all,
        // it is removed again and locked() reports false.
        int fd = open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
        _locked = fd < 0;
        if (fd >= 0)
        {
            close(fd);
            unlink(probe.c_str());
        }
    }
    // Undone in the reverse order, since the mode cannot be changed while the folder is immutable.
    // Without this the folder could not be emptied or deleted afterwards.
    ~LockedFolder()
    {
        setImmutable(false);
        chmod(_path.c_str(), 0755);
    }
    bool locked() const { return _locked; }

private:
    // Does its best and reports nothing: a file system without such attributes, or a user without
    // the right to set them, makes the ioctl fail. The probe in the constructor decides what that
    // meant.
    void setImmutable(bool on)
    {
        int fd = open(_path.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int flags = 0;
        // The flags are read first and written back with one bit changed, so other attributes of
        // the folder stay as they were.
        if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0)
        {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        close(fd);
    }

    std::string _path;
    bool _locked = false;
};

/** Everything OSG's message stream says while it lives. */
class MessageStream
{
public:
    // _previous is declared before _capture and so is initialised first; the old handler is held
    // before the new one takes its place. Without that reference OSG could drop the last one and
    // delete it.
    MessageStream() : _previous(osg::getNotifyHandler()), _capture(new Capture) { osg::setNotifyHandler(_capture.get()); }
    // Restores what was there at construction, so nested objects have to end in the reverse order
    // of their making, as locals in scopes do.
    ~MessageStream() { osg::setNotifyHandler(_previous.get()); }
    const std::string& text() const { return _capture->text; }

private:
    struct Capture : osg::NotifyHandler
    {
        // Pieces are joined without separators, so a message that arrives in several parts can
        // still be found as one string. The severity is not kept.
        void notify(osg::NotifySeverity, const char* message) override { text += message; }
        std::string text;
    };
    osg::ref_ptr<osg::NotifyHandler> _previous;
    osg::ref_ptr<Capture> _capture;
};

wxString fromUtf8(const std::string& text)
{
    return wxString::FromUTF8(text.c_str());
}

class FileFailureTest : public testing::Test
{
protected:
    static void TearDownTestSuite() { FrameFixture::tearDown(); }
    // the frame first: its message window takes over OSG's message stream
    void SetUp() override { frame(); }
    Scenewright* frame() { return FrameFixture::frame(); }

    // A command that shows a modal dialog does not return until the dialog is answered, so such
    // calls are wrapped in wxTEST_DIALOG, which answers in the test's place.
    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame()->GetEventHandler()->ProcessEvent(event);
    }

    // Without an argument, GetStatusText reads the first field.
    wxString status() { return frame()->GetStatusBar()->GetStatusText(); }

    /** A scene of its own in the scratch folder, open and titled. */
    std::string openCopy(const std::string& name)
    {
        // The tests save over the scene they opened, so they work on a copy and the data file
        // stays as it is.
        std::string path = FrameFixture::dir() + "/" + name;
        writeFile(path, readFile(dataFile("glider.osg")));
        EXPECT_TRUE(frame()->loadScene(fromUtf8(path)));
        return path;
    }
};

} // namespace

TEST_F(FileFailureTest, FailedSceneSaveIsToldAndKeepsTheOldNameForTitleAndNextSave)
{
    std::string scene = openCopy("kept.osg");
    ASSERT_EQ(frame()->GetTitle(), "kept.osg - Scenewright");

    // a folder that is a regular file: no one, root neither, writes there
    std::string notAFolder = FrameFixture::dir() + "/plain-file";
    // A path that leads through a regular file fails with ENOTDIR, whose text is the "Not a
    // directory" expected below.
    writeFile(notAFolder, "a file, not a folder");
    std::string target = notAFolder + "/saved.osg";
    wxString message;
    {
        MessageStream stream;
        // The expectations are met in the order given: the file dialog is answered with the
        // target, then the message box is read into message.
        wxTEST_DIALOG(command(Scenewright::ID_SAVE_AS), wxExpectModal<wxFileDialog>(fromUtf8(target)),
                      ReadMessage(&message).Describe("the failed save's message"));
        EXPECT_NE(stream.text().find("Could not save the scene to \"" + target + "\": Not a directory."),
                  std::string::npos)
            << stream.text();
    }
    EXPECT_EQ(message, fromUtf8("Could not save the scene to \"" + target + "\": Not a directory."));
    EXPECT_EQ(frame()->GetTitle(), "kept.osg - Scenewright");
    EXPECT_EQ(frame()->getSceneFileName(), fromUtf8(scene));
    // Entry 0 is the newest, where the target would stand had the failed save been remembered.
    EXPECT_NE(frame()->getRecentFiles().GetHistoryFile(0), fromUtf8(target));

    // the next Save goes where the scene came from and shows no dialog
    writeFile(scene, "replaced by the next Save");
    {
        NoDialogExpected none("saving where the scene came from");
        command(Scenewright::ID_SAVE);
    }
    // The file was filled with a marker text just before, so a Save that wrote nothing, or wrote
    // somewhere else, would leave the marker in place.
    EXPECT_NE(readFile(scene), "replaced by the next Save");
    EXPECT_TRUE(frame()->loadScene(fromUtf8(scene))) << "what Save wrote is a scene";
}

TEST_F(FileFailureTest, SaveIntoAReadOnlyFolderShowsTheMessageAndKeepsTheTitle)
{
    std::string scene = openCopy("before.osg");
    // A local, so the folder is unlocked on each way out of the test, the skip included.
    LockedFolder locked(FrameFixture::dir() + "/read-only");
    if (!locked.locked())
        GTEST_SKIP() << "this system lets this user write into any folder";
    std::string target = FrameFixture::dir() + "/read-only/after.osg";
    wxString message;
    wxTEST_DIALOG(command(Scenewright::ID_SAVE_AS), wxExpectModal<wxFileDialog>(fromUtf8(target)),
                  ReadMessage(&message).Describe("the failed save's message"));
    // The reason varies with what stopped the write: permission bits give another error than the
    // immutable attribute does. So the fixed start is compared and the rest checked for length.
    wxString start = fromUtf8("Could not save the scene to \"" + target + "\": ");
    EXPECT_TRUE(message.StartsWith(start)) << message;
    // At least three characters must follow, so a bare full stop is not taken for a reason.
    EXPECT_GT(message.length(), start.length() + 2) << "a reason follows: " << message;
    EXPECT_EQ(frame()->GetTitle(), "before.osg - Scenewright");
    EXPECT_EQ(frame()->getSceneFileName(), fromUtf8(scene));
    EXPECT_FALSE(fileExists(target));
}

TEST_F(FileFailureTest, EveryOtherSaveThatFailsIsToldWithItsFile)
{
    std::string notAFolder = FrameFixture::dir() + "/also-a-file";
    writeFile(notAFolder, "");
    struct Case
    {
        int command;
        const char* what;
    };
    const Case cases[] = {{Scenewright::ID_SAVE_SETTINGS_AS, "settings"},
                          {Scenewright::ID_VIEWPOINT_SAVE, "viewpoints"},
                          {Scenewright::ID_SAVE_IMAGE_AS, "snapshot"}};
    for (const Case& c : cases)
    {
        // The word in what names both the file and the thing in the message: "settings" gives
        // settings.out and "Could not save the settings to".
        std::string target = notAFolder + "/" + c.what + ".out";
        wxString message;
        // Made anew for each case, so text from an earlier failure cannot satisfy a later check.
        MessageStream stream;
        wxTEST_DIALOG(command(c.command), wxExpectModal<wxFileDialog>(fromUtf8(target)),
                      ReadMessage(&message).Describe(c.what));
        std::string expected = std::string("Could not save the ") + c.what + " to \"" + target + "\": ";
        EXPECT_TRUE(message.StartsWith(fromUtf8(expected))) << message;
        EXPECT_NE(stream.text().find(expected), std::string::npos) << stream.text();
    }

    // Save Settings writes the default settings file without asking
    std::string defaults = notAFolder + "/defaults.zel";
    // The command takes its target from this entry, so a message box is the one dialog to expect.
    // The key must be spelled exactly as it stands here.
    wxConfigBase::Get()->Write("/DefalutSettings", fromUtf8(defaults));
    wxString message;
    wxTEST_DIALOG(command(Scenewright::ID_SAVE_SETTINGS), ReadMessage(&message).Describe("Save Settings"));
    EXPECT_EQ(message, fromUtf8("Could not save the settings to \"" + defaults + "\": Not a directory."));
    // The configuration outlives this test; a leftover entry would go on pointing at a path that
    // cannot be written.
    wxConfigBase::Get()->DeleteEntry("/DefalutSettings");
}

TEST_F(FileFailureTest, FailedOpenIsToldInTheStatusBarAndOnTheMessageStream)
{
    std::string broken = FrameFixture::dir() + "/broken.osg";
    // The file exists but holds no scene, which takes the reader past the check for a missing
    // file. What it then gives as the reason is left open, so the case below ends after the colon.
    writeFile(broken, std::string(4000, '\x7f'));
    struct Case
    {
        std::string path;
        std::string said;
    };
    const Case cases[] = {
        {"/no/such/scene.osg", "Could not read the scene from \"/no/such/scene.osg\": no such file."},
        {broken, "Could not read the scene from \"" + broken + "\": "},
    };
    for (const Case& c : cases)
    {
        MessageStream stream;
        EXPECT_FALSE(frame()->loadScene(fromUtf8(c.path)));
        EXPECT_TRUE(status().StartsWith(fromUtf8(c.said))) << status();
        EXPECT_NE(stream.text().find(c.said), std::string::npos) << stream.text();
        // The title is back to the bare program name, with no file name from an earlier scene or
        // from the one that failed.
        EXPECT_EQ(frame()->GetTitle(), "Scenewright");
    }

    MessageStream stream;
    EXPECT_FALSE(frame()->loadSettings("/no/such/settings.zel", false));
    // This wording is the system's text for ENOENT, unlike the shorter "no such file" told for
    // scenes and viewpoints.
    EXPECT_EQ(status(), "Could not read the settings from \"/no/such/settings.zel\": No such file or directory.");
    EXPECT_NE(stream.text().find("/no/such/settings.zel"), std::string::npos);

    // The file dialog is the one dialog expected. A message box would fail the test, which holds a
    // failed read to the status bar.
    wxTEST_DIALOG(command(Scenewright::ID_VIEWPOINT_LOAD), wxExpectModal<wxFileDialog>("/no/such/viewpoints.zel"));
    EXPECT_EQ(status(), "Could not read the viewpoints from \"/no/such/viewpoints.zel\": no such file.");
    EXPECT_NE(stream.text().find("/no/such/viewpoints.zel"), std::string::npos);
}

TEST_F(FileFailureTest, WhatAReadLeftOutIsToldInTheStatusBar)
{
    std::string folder = FrameFixture::dir() + "/hostile";
    mkdir(folder.c_str(), 0755);
    writeHostileFiles(folder);
    struct Case
    {
        std::string file;
        std::string said;
    };
    const Case cases[] = {
        {folder + "/image-missing/cow.osg", "but the image Images/reflect.rgb could not be read."},
        {folder + "/image-random/cow.osg", "but the image Images/reflect.rgb could not be read."},
        {folder + "/rig-missing-bone.osgt",
         "but RigGeometry \"skin\": skinning switched off, it names bones its skeleton lacks: \"nobone\"."},
        {folder + "/rig-no-influences.osgt",
         "but RigGeometry \"skin\": skinning switched off, it names no bones (no vertex influences)."},
    };
    for (const Case& c : cases)
    {
        MessageStream stream;
        // The load has to succeed although something is missing: that sets these cases apart from
        // a failed read, and the status text has no meaning without it.
        ASSERT_TRUE(frame()->loadScene(fromUtf8(c.file))) << c.file;
        // Compared whole, so a second complaint in the status bar would fail the test as well.
        EXPECT_EQ(status(), fromUtf8("Opened \"" + c.file + "\", " + c.said));
        EXPECT_NE(stream.text().find(c.said), std::string::npos) << stream.text();
        FrameFixture::pump(200); // frames are drawn and animated
    }
    // Comes last on purpose: the status bar still shows the complaint about the case before, so an
    // empty text proves that a load clears it.
    ASSERT_TRUE(frame()->loadScene(fromUtf8(folder + "/rig-good.osgt")));
    EXPECT_EQ(status(), "") << "a sound scene leaves nothing to tell";
}

TEST_F(FileFailureTest, ImportThatFailsOrWouldMakeTheSceneTooDeepIsToldAndChangesNothing)
{
    std::string folder = FrameFixture::dir() + "/imports";
    mkdir(folder.c_str(), 0755);
    // 6,000 levels stay below the limit of 10,000, so the file opens by itself. Imported at its
    // own bottom it would reach about 12,000.
    writeDeepChain(folder + "/deep.osg", 6000);
    std::string broken = folder + "/broken.osg";
    writeFile(broken, std::string(4000, '\x7f'));
    ASSERT_TRUE(frame()->loadScene(fromUtf8(folder + "/deep.osg")));
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    // the last group of the chain, 6,000 levels down
    wxTreeItemId bottom = tree->GetRootItem();
    // Goes down one first child at a time and stops when there is none or when it is a geode, so
    // bottom ends on a group that can take children.
    for (;;)
    {
        wxTreeItemIdValue cookie;
        wxTreeItemId child = tree->GetFirstChild(bottom, cookie);
        if (!child.IsOk() || dynamic_cast<osg::Geode*>(tree->getItemObject(child)))
            break;
        bottom = child;
    }
    // The reference keeps the group alive through the imports, so its children can be counted
    // afterwards whatever happens to the tree.
    osg::ref_ptr<osg::Group> group = dynamic_cast<osg::Group*>(tree->getItemObject(bottom));
    ASSERT_TRUE(group.valid());
    unsigned int before = group->getNumChildren();

    struct Case
    {
        std::string file;
        std::string said;
    };
    const Case cases[] = {
        {broken, "Could not read the scene from \"" + broken + "\": "},
        // 6,000 levels more under the 6,000th: deeper than a scene may be
        {folder + "/deep.osg", "Did not import \"" + folder +
                                   "/deep.osg\": the scene is nested deeper than the editor can show (more than "
                                   "10000 levels)."},
    };
    for (const Case& c : cases)
    {
        // The selection tells the import where to put the file. Using bottom again in the second
        // round relies on the first failure having left the tree's items in place.
        tree->SelectItem(bottom);
        FrameFixture::pump(20);
        MessageStream stream;
        wxTEST_DIALOG(command(Scenewright::ID_IMPORT_FILE), wxExpectModal<wxFileDialog>(fromUtf8(c.file)));
        EXPECT_TRUE(status().StartsWith(fromUtf8(c.said))) << status();
        EXPECT_NE(stream.text().find(c.said), std::string::npos) << stream.text();
        // The second file can be read and is refused for its depth alone, so the count shows that
        // nothing was left attached.
        EXPECT_EQ(group->getNumChildren(), before);
    }
}
