// Files dropped on the frame, the viewer and the scene tree, and the copy of
// a modified scene kept for the next start, on the real frame built in the
// test process. The drops call the drop targets' OnDropFiles: X drag and
// drop cannot be driven from outside under the virtual display.
#include "app/SceneRecovery.h"
#include "app/Scenewright.h"
#include "desktop/RecoveryFiles.h"
#include "document/SceneDocument.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "support/FrameFixture.h"
#include "support/NoDialog.h"
#include "support/TestPaths.h"
#include "support/TreeItems.h"

#include <osg/Geode>
#include <osg/Group>
#include <osg/ShapeDrawable>
#include <osg/Texture2D>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <zel/ProducerManager.h>

#include <gtest/gtest.h>

#include <wx/dnd.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/utils.h>

#include <cstdio>
#include <ctime>
#include <string>

using namespace swtest;

namespace {

/** A scene of its own: root (Group) holding "outer" (Group) and "shape"
 *  (Geode with a box); with `image`, the shape has a texture whose image
 *  lies beside the scene's file, named relative to it. */
std::string writeScene(const std::string& name, const std::string& image = std::string())
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->setName("root");
    osg::ref_ptr<osg::Group> outer = new osg::Group;
    outer->setName("outer");
    osg::ref_ptr<osg::Geode> shape = new osg::Geode;
    shape->setName("shape");
    shape->addDrawable(new osg::ShapeDrawable(new osg::Box(osg::Vec3(), 1.0f)));
    if (!image.empty())
    {
        osg::ref_ptr<osg::Image> pixels = new osg::Image;
        pixels->allocateImage(2, 2, 1, GL_RGB, GL_UNSIGNED_BYTE);
        for (unsigned int i = 0; i < 12; ++i)
            pixels->data()[i] = static_cast<unsigned char>(20 * i);
        osgDB::writeImageFile(*pixels, FrameFixture::dir() + "/" + image);
        pixels->setFileName(image);
        shape->getOrCreateStateSet()->setTextureAttribute(0, new osg::Texture2D(pixels.get()));
    }
    root->addChild(outer.get());
    root->addChild(shape.get());
    const std::string path = FrameFixture::dir() + "/" + name;
    osgDB::writeNodeFile(*root, path);
    return path;
}

/** A scene to import: a group named `name`. */
std::string writePart(const std::string& name)
{
    osg::ref_ptr<osg::Group> part = new osg::Group;
    part->setName(name);
    part->addChild(new osg::Geode);
    const std::string path = FrameFixture::dir() + "/" + name + ".osg";
    osgDB::writeNodeFile(*part, path);
    return path;
}

wxString wx(const std::string& text)
{
    return wxString::FromUTF8(text.c_str());
}

std::string describe(const osg::Group* group)
{
    std::string text;
    for (unsigned int i = 0; i < group->getNumChildren(); ++i)
        text += std::string(i ? " " : "") + group->getChild(i)->className() + ":" + group->getChild(i)->getName();
    return text;
}

/** Answers a message box with `answer` and keeps its text. */
class Answer : public wxExpectModalBase<wxMessageDialog, Answer>
{
public:
    Answer(int answer, wxString* text) : _answer(answer), _text(text) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *_text = dialog->GetMessage();
        return _answer;
    }

private:
    int _answer;
    wxString* _text;
};

class DesktopFrameTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // the copies go to a folder of the test's, never the user's
        wxSetEnv("XDG_DATA_HOME", wx(FrameFixture::dir() + "/data"));
    }
    static void TearDownTestSuite()
    {
        FrameFixture::tearDown();
        wxUnsetEnv("XDG_DATA_HOME");
    }
    Scenewright* frame() { return FrameFixture::frame(); }

    void SetUp() override
    {
        RecoveryFiles::remove();
        _path = writeScene("desk.osg");
        ASSERT_TRUE(frame()->loadScene(wx(_path)));
        root = dynamic_cast<osg::Group*>(zel::ProducerManager::instance()->getSceneData());
        ASSERT_TRUE(root.valid());
        ASSERT_EQ(describe(root.get()), "Group:outer Geode:shape");
        outer = root->getChild(0)->asGroup();
        FrameFixture::pump(20);
    }

    wxFileDropTarget* dropTarget(wxWindow* window) { return dynamic_cast<wxFileDropTarget*>(window->GetDropTarget()); }

    /** The centre of the label of `object`'s item in the scene tree. */
    wxPoint itemCentre(osg::Referenced* object)
    {
        wxOsgTreeCtrl* tree = frame()->getSceneTree();
        for (const wxTreeItemId& item : allItems(tree))
            if (tree->getItemObject(item) == object)
            {
                tree->EnsureVisible(item);
                FrameFixture::pump(20);
                wxRect rect;
                if (tree->GetBoundingRect(item, rect, true))
                    return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2);
            }
        return wxPoint(-1, -1);
    }

    /** Drops `files` at `where` on `window`; then lets the frame act on it. */
    bool drop(wxWindow* window, const wxPoint& where, const wxArrayString& files)
    {
        wxFileDropTarget* target = dropTarget(window);
        if (!target)
            return false;
        const bool taken = target->OnDropFiles(where.x, where.y, files);
        FrameFixture::pump(100);
        return taken;
    }

    /** A change of the scene shown now: "shape" taken from the root. */
    void change()
    {
        osg::Group* shown = dynamic_cast<osg::Group*>(zel::ProducerManager::instance()->getSceneData());
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(describe(shown), "Group:outer Geode:shape");
        ASSERT_TRUE(frame()->getDocument().remove(shown, shown->getChild(1), 0));
        ASSERT_TRUE(frame()->isModified());
    }

    std::string _path;
    osg::ref_ptr<osg::Group> root;
    osg::ref_ptr<osg::Group> outer;
};

} // namespace

TEST_F(DesktopFrameTest, AFileDroppedOnTheFrameOrTheViewerOpensTheFirst)
{
    const std::string other = writeScene("other.osg");
    const std::string third = writeScene("third.osg");
    struct Case
    {
        const char* where;
        std::string first;
        std::string title;
    };
    const Case cases[] = {
        {"frame", other, "other.osg - Scenewright"},
        {"viewer", third, "third.osg - Scenewright"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        wxWindow* window = std::string(c.where) == "frame" ? static_cast<wxWindow*>(frame())
                                                           : static_cast<wxWindow*>(frame()->getViewerWindow());
        ASSERT_NE(window, nullptr);
        wxArrayString files;
        files.Add(wx(c.first));
        files.Add(wx(_path));
        NoDialogExpected none("on a drop with an unmodified scene");
        EXPECT_TRUE(drop(window, wxPoint(5, 5), files));
        EXPECT_EQ(frame()->GetTitle(), c.title);
        EXPECT_EQ(frame()->getDocument().getFileName(), wx(c.first));
    }
}

TEST_F(DesktopFrameTest, AFileDroppedOnAModifiedSceneAsksFirst)
{
    change();
    const std::string other = writeScene("other.osg");
    wxArrayString files;
    files.Add(wx(other));
    wxString asked;
    wxTEST_DIALOG(drop(frame(), wxPoint(5, 5), files), Answer(wxID_CANCEL, &asked));
    EXPECT_EQ(asked, "Save changes to desk.osg?");
    EXPECT_EQ(frame()->GetTitle(), "*desk.osg - Scenewright") << "Cancel keeps the scene";
    wxTEST_DIALOG(drop(frame(), wxPoint(5, 5), files), Answer(wxID_NO, &asked));
    EXPECT_EQ(frame()->GetTitle(), "other.osg - Scenewright");
}

TEST_F(DesktopFrameTest, FilesDroppedOnAGroupsItemAreImportedUnderIt)
{
    const std::string part = writePart("part");
    const std::string piece = writePart("piece");
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    const wxPoint onOuter = itemCentre(outer.get());
    osg::Geode* shape = root->getChild(1)->asGeode();
    ASSERT_NE(shape, nullptr);
    const wxPoint onShape = itemCentre(shape->getDrawable(0));
    ASSERT_NE(onOuter, wxPoint(-1, -1));
    ASSERT_NE(onShape, wxPoint(-1, -1));
    wxFileDropTarget* target = dropTarget(tree);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->OnDragOver(onOuter.x, onOuter.y, wxDragCopy), wxDragCopy);
    EXPECT_EQ(target->OnDragOver(onShape.x, onShape.y, wxDragCopy), wxDragNone) << "a drawable takes no nodes";

    // on the drawable: refused, nothing changes
    wxArrayString files;
    files.Add(wx(part));
    EXPECT_FALSE(drop(tree, onShape, files));
    EXPECT_EQ(describe(root.get()), "Group:outer Geode:shape");
    EXPECT_FALSE(frame()->isModified());

    // on the group: imported as Import File does, undone in one step
    {
        NoDialogExpected none("on an import that reads");
        EXPECT_TRUE(drop(tree, onOuter, files));
    }
    EXPECT_EQ(describe(outer.get()), "Group:part");
    EXPECT_EQ(describe(root.get()), "Group:outer Geode:shape");
    EXPECT_EQ(frame()->getEditMenu()->GetLabelText(Scenewright::ID_UNDO), "Undo Import File");
    EXPECT_EQ(frame()->GetTitle(), "*desk.osg - Scenewright");
    ASSERT_TRUE(frame()->getDocument().undo());
    EXPECT_EQ(describe(outer.get()), "");
    EXPECT_FALSE(frame()->isModified());

    // two files: under the group in the order dropped, taken back as one
    // step; a file that cannot be read is told and the others come in
    files.Add(wx(piece));
    files.Add(wx(FrameFixture::dir() + "/no-such-scene.osg"));
    EXPECT_TRUE(drop(tree, itemCentre(outer.get()), files));
    const wxString told = frame()->GetStatusBar()->GetStatusText();
    EXPECT_TRUE(told.StartsWith("Could not read the scene from \"" + wx(FrameFixture::dir()) + "/no-such-scene.osg\""))
        << told;
    EXPECT_EQ(describe(outer.get()), "Group:part Group:piece");
    EXPECT_EQ(frame()->getEditMenu()->GetLabelText(Scenewright::ID_UNDO), "Undo Import File");
    ASSERT_TRUE(frame()->getDocument().undo());
    EXPECT_EQ(describe(outer.get()), "");
    EXPECT_FALSE(frame()->isModified());
}

TEST_F(DesktopFrameTest, TheRecoveryQuestionNamesTheSceneAndTheLocalTime)
{
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 17;
    local.tm_hour = 16;
    local.tm_min = 5;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    EXPECT_EQ(SceneRecovery::question("/some/where/cow.osg", when),
              "Recover the unsaved changes to cow.osg from 2026-12-17 16:05:09?");
    EXPECT_EQ(SceneRecovery::question("", when), "Recover the unsaved changes to Untitled from 2026-12-17 16:05:09?");
}

TEST_F(DesktopFrameTest, ACopyIsKeptWhileModifiedAndOfferedBack)
{
    std::string saved;
    {
        SceneRecovery recovery(*frame(), frame()->getDocument());
        EXPECT_FALSE(recovery.writeCopy()) << "an unmodified scene has nothing to keep";
        EXPECT_FALSE(RecoveryFiles::pending(nullptr, nullptr));

        change();
        const std::time_t before = std::time(nullptr);
        ASSERT_TRUE(recovery.writeCopy());
        wxString userFile;
        std::time_t when = 0;
        ASSERT_TRUE(RecoveryFiles::pending(&userFile, &when));
        EXPECT_EQ(userFile, wx(_path));
        EXPECT_GE(when, before);
        EXPECT_LE(when, std::time(nullptr));
        EXPECT_EQ(RecoveryFiles::scenePath(), wx(FrameFixture::dir() + "/data/scenewright/recovery/scene.osgb"));
        saved = readFile(_path);

        // the changes given up (undone to the file's state): the copy goes
        ASSERT_TRUE(frame()->getDocument().undo());
        EXPECT_FALSE(RecoveryFiles::pending(nullptr, nullptr));
        ASSERT_TRUE(frame()->getDocument().redo());
        ASSERT_TRUE(recovery.writeCopy());
        // the run dies here: the copy stays
    }
    ASSERT_TRUE(RecoveryFiles::pending(nullptr, nullptr));

    // the next start is offered it: No removes it
    ASSERT_TRUE(frame()->loadScene(wx(_path)));
    {
        SceneRecovery next(*frame(), frame()->getDocument());
        wxString asked;
        bool offered = true;
        wxTEST_DIALOG(offered = next.offer(), Answer(wxID_NO, &asked));
        EXPECT_FALSE(offered);
        EXPECT_TRUE(asked.StartsWith("Recover the unsaved changes to desk.osg from ")) << asked;
        EXPECT_FALSE(RecoveryFiles::pending(nullptr, nullptr));
        NoDialogExpected none("with no copy left");
        EXPECT_FALSE(next.offer());
    }

    // kept again, and Yes at the next start brings it back
    {
        SceneRecovery recovery(*frame(), frame()->getDocument());
        change();
        ASSERT_TRUE(recovery.writeCopy());
    }
    ASSERT_TRUE(frame()->loadScene(wx(_path)));
    ASSERT_EQ(describe(dynamic_cast<osg::Group*>(zel::ProducerManager::instance()->getSceneData())),
              "Group:outer Geode:shape");
    SceneRecovery next(*frame(), frame()->getDocument());
    wxString asked;
    bool offered = false;
    wxTEST_DIALOG(offered = next.offer(), Answer(wxID_YES, &asked));
    EXPECT_TRUE(offered);
    osg::Group* recovered = dynamic_cast<osg::Group*>(zel::ProducerManager::instance()->getSceneData());
    ASSERT_NE(recovered, nullptr);
    EXPECT_EQ(describe(recovered), "Group:outer");
    EXPECT_EQ(frame()->GetTitle(), "*desk.osg - Scenewright");
    EXPECT_EQ(frame()->getDocument().getFileName(), wx(_path));
    EXPECT_EQ(readFile(_path), saved) << "the user's file is not written until saved";
    EXPECT_TRUE(RecoveryFiles::pending(nullptr, nullptr)) << "kept until saved";

    // Save writes the user's file and the copy goes
    ASSERT_TRUE(frame()->saveScene(wx(_path)));
    EXPECT_FALSE(RecoveryFiles::pending(nullptr, nullptr));
    osg::ref_ptr<osg::Node> written = osgDB::readNodeFile(_path);
    ASSERT_TRUE(written.valid());
    EXPECT_EQ(describe(written->asGroup()), "Group:outer");
}

TEST_F(DesktopFrameTest, TheCopyKeepsTheImagesTheSceneNamesBesideItsFile)
{
    const std::string textured = writeScene("textured.osg", "pixels.rgb");
    ASSERT_TRUE(frame()->loadScene(wx(textured)));
    {
        SceneRecovery recovery(*frame(), frame()->getDocument());
        // a change that keeps the textured shape: "outer" taken away
        osg::Group* shown = dynamic_cast<osg::Group*>(zel::ProducerManager::instance()->getSceneData());
        ASSERT_NE(shown, nullptr);
        // an image that asks to be kept in its own file, as the writers of
        // other formats mark theirs
        osg::StateSet* shownState = shown->getChild(1)->getStateSet();
        ASSERT_NE(shownState, nullptr);
        osg::Texture* shownTexture =
            dynamic_cast<osg::Texture*>(shownState->getTextureAttribute(0, osg::StateAttribute::TEXTURE));
        ASSERT_NE(shownTexture, nullptr);
        ASSERT_NE(shownTexture->getImage(0), nullptr);
        shownTexture->getImage(0)->setWriteHint(osg::Image::EXTERNAL_FILE);
        ASSERT_TRUE(frame()->getDocument().remove(shown, shown->getChild(0), 0));
        ASSERT_TRUE(recovery.writeCopy());
    }
    // the copy is read from its own folder, and the image file is gone
    ASSERT_EQ(std::remove((FrameFixture::dir() + "/pixels.rgb").c_str()), 0);
    ASSERT_TRUE(frame()->loadScene(wx(_path)));
    SceneRecovery next(*frame(), frame()->getDocument());
    wxString asked;
    wxTEST_DIALOG(next.offer(), Answer(wxID_YES, &asked));
    EXPECT_TRUE(asked.StartsWith("Recover the unsaved changes to textured.osg from ")) << asked;
    osg::Group* recovered = dynamic_cast<osg::Group*>(zel::ProducerManager::instance()->getSceneData());
    ASSERT_NE(recovered, nullptr);
    ASSERT_EQ(describe(recovered), "Geode:shape");
    EXPECT_EQ(frame()->getDocument().getFileName(), wx(textured));
    osg::StateSet* state = recovered->getChild(0)->getStateSet();
    ASSERT_NE(state, nullptr);
    osg::Texture2D* texture = dynamic_cast<osg::Texture2D*>(state->getTextureAttribute(0, osg::StateAttribute::TEXTURE));
    ASSERT_NE(texture, nullptr);
    const osg::Image* image = texture->getImage();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->data(), nullptr) << "the image's pixels came back with the copy";
    EXPECT_EQ(image->s(), 2);
    EXPECT_EQ(image->t(), 2);
    EXPECT_EQ(int(image->data()[0]), 0);
    EXPECT_EQ(int(image->data()[1]), 20);
    EXPECT_EQ(int(image->data()[11]), 220);
}
