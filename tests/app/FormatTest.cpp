// The scene formats on the real frame: Save As offers OSG's text, binary
// and XML serializer formats beside the classic two and writes each by its
// extension; the saved scene reads back whole, shared state sets still
// shared. Open offers every scene format.
#include "app/Scenewright.h"
#include "document/SceneDocument.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "support/FrameFixture.h"
#include "support/TestPaths.h"
#include "support/TreeItems.h"

#include <osg/Geode>
#include <osg/MatrixTransform>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <osgText/Text>
#include <zel/ProducerManager.h>

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filedlg.h>
#include <wx/testing.h>

#include <string>
#include <vector>

using namespace swtest;

namespace {

/** Answers a file dialog with `path` and the filter `filter` (unless -1),
 *  noting the wildcard it offered. */
class ChooseFile : public wxExpectModalBase<wxFileDialog>
{
public:
    ChooseFile(const std::string& path, int filter, wxString* wildcard)
        : _path(wxString::FromUTF8(path.c_str())), _filter(filter), _wildcard(wildcard)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        *_wildcard = dialog->GetWildcard();
        if (_filter >= 0)
            dialog->SetFilterIndex(_filter);
        dialog->SetPath(_path);
        return wxID_OK;
    }

private:
    wxString _path;
    int _filter;
    wxString* _wildcard;
};

/** Answers a message box with `answer`, keeping its text and caption. */
class AnswerQuestion : public wxExpectModalBase<wxMessageDialog, AnswerQuestion>
{
public:
    AnswerQuestion(int answer, std::string* text, std::string* caption) : _answer(answer), _text(text), _caption(caption)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        *_text = std::string(dialog->GetMessage().utf8_str());
        *_caption = std::string(dialog->GetCaption().utf8_str());
        return _answer;
    }

private:
    int _answer;
    std::string* _text;
    std::string* _caption;
};

const std::vector<std::string> wholeGlider = {
    "Geode : glider.osg", "Geometry", "StateSet", "Material", "Geometry", "StateSet", "Material", "Geometry",
    "StateSet",           "Geometry", "StateSet", "Geometry", "StateSet", "Geometry", "StateSet",
};

const char* const saveWildcard = "Scene Files (*.osg;*.ive)|*.osg;*.ive|OSG Text Files (*.osgt)|*.osgt|"
                                 "OSG Binary Files (*.osgb)|*.osgb|OSG XML Files (*.osgx)|*.osgx";
const char* const openWildcard =
    "Scene Files (*.osg;*.ive;*.osgt;*.osgb;*.osgx)|*.osg;*.ive;*.osgt;*.osgb;*.osgx|All Files (*.*)|*.*";

struct Format
{
    const char* file;
    int filter;
    const char* written;
    std::string signature;
};

class FormatTest : public testing::Test
{
protected:
    static void TearDownTestSuite() { FrameFixture::tearDown(); }
    void SetUp() override { frame(); }
    Scenewright* frame() { return FrameFixture::frame(); }

    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame()->GetEventHandler()->ProcessEvent(event);
    }

    std::vector<std::string> shownLabels()
    {
        wxOsgTreeCtrl* tree = frame()->getSceneTree();
        std::vector<std::string> labels;
        for (const wxTreeItemId& item : allItems(tree))
            labels.push_back(std::string(tree->GetItemText(item).utf8_str()));
        return labels;
    }

    osg::StateSet* stateSetOf(unsigned int drawable)
    {
        osg::Geode* geode = zel::ProducerManager::instance()->getSceneData()->asGeode();
        return geode ? geode->getDrawable(drawable)->getStateSet() : nullptr;
    }

    /** The names in the scratch folder that are left-overs of a save. */
    std::vector<std::string> temporaries()
    {
        std::vector<std::string> found;
        wxDir dir(wxString::FromUTF8(FrameFixture::dir().c_str()));
        wxString name;
        for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
             more = dir.GetNext(&name))
            if (name.Contains(".saving-"))
                found.push_back(std::string(name.utf8_str()));
        return found;
    }
};

} // namespace

TEST_F(FormatTest, SaveAsWritesEachFormatByItsExtensionAndTheSceneReadsBackWhole)
{
    const Format formats[] = {
        {"copy.osgt", -1, "copy.osgt", "#Ascii Scene"},
        {"copy.osgb", -1, "copy.osgb", std::string("\xA1\x0E\x91\x6C\x45\x45\xFB\x1A", 8)},
        {"copy.osgx", -1, "copy.osgx", "<?xml"},
        // a bare name takes the extension of the filter chosen
        {"bare", 2, "bare.osgb", std::string("\xA1\x0E\x91\x6C", 4)},
        {"plain", 0, "plain.osg", "Geode {"},
    };
    for (const Format& format : formats)
    {
        SCOPED_TRACE(format.file);
        ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("glider.osg").c_str())));
        ASSERT_EQ(shownLabels(), wholeGlider);
        const std::string chosen = FrameFixture::dir() + "/" + format.file;
        const std::string written = FrameFixture::dir() + "/" + format.written;
        wxString offered;
        wxTEST_DIALOG(command(Scenewright::ID_SAVE_AS), ChooseFile(chosen, format.filter, &offered));
        EXPECT_EQ(offered, saveWildcard);
        EXPECT_EQ(frame()->GetTitle(), wxString::FromUTF8(format.written) + " - Scenewright");
        ASSERT_TRUE(fileExists(written));
        EXPECT_EQ(readFile(written).substr(0, format.signature.size()), format.signature);
        EXPECT_TRUE(temporaries().empty()) << testing::PrintToString(temporaries());

        command(Scenewright::ID_NEW);
        ASSERT_TRUE(shownLabels().size() <= 1u);
        ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(written.c_str())));
        EXPECT_EQ(shownLabels(), wholeGlider);
        ASSERT_NE(stateSetOf(3), nullptr);
        EXPECT_EQ(stateSetOf(3), stateSetOf(4)) << "a state set shared in the file is shared after the read";
        EXPECT_EQ(stateSetOf(3), stateSetOf(2));
        EXPECT_NE(stateSetOf(1), stateSetOf(2));
    }
}

TEST_F(FormatTest, SavingOverAFileInANewFormatAsksAndKeepsItWhenDeclined)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("glider.osg").c_str())));
    const std::string target = FrameFixture::dir() + "/kept.osgx";
    writeFile(target, "not to be lost");
    wxString offered;
    std::string question, caption;
    wxTEST_DIALOG(command(Scenewright::ID_SAVE_AS), ChooseFile(target, -1, &offered),
                  AnswerQuestion(wxID_NO, &question, &caption).Describe("the overwrite question"));
    EXPECT_EQ(question, "Overwrite the file?");
    EXPECT_EQ(caption, "Scenewright");
    EXPECT_EQ(readFile(target), "not to be lost");
}

TEST_F(FormatTest, SavingOverAFileInANewFormatWritesItWhenAgreed)
{
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(dataFile("glider.osg").c_str())));
    const std::string target = FrameFixture::dir() + "/replaced.osgx";
    writeFile(target, "to be replaced");
    wxString offered;
    std::string question, caption;
    wxTEST_DIALOG(command(Scenewright::ID_SAVE_AS), ChooseFile(target, -1, &offered),
                  AnswerQuestion(wxID_YES, &question, &caption).Describe("the overwrite question"));
    EXPECT_EQ(question, "Overwrite the file?");
    EXPECT_EQ(readFile(target).substr(0, 5), "<?xml");
    EXPECT_EQ(frame()->GetTitle(), "replaced.osgx - Scenewright");
}

TEST_F(FormatTest, OpenAndImportOfferEverySceneFormat)
{
    const std::string scene = dataFile("spaceship.osgt");
    wxString offered;
    wxTEST_DIALOG(command(Scenewright::ID_OPEN), ChooseFile(scene, -1, &offered));
    EXPECT_EQ(offered, openWildcard);
    EXPECT_EQ(frame()->GetTitle(), "spaceship.osgt - Scenewright");

    // Import asks only with a group chosen: the spaceship's root is one
    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    ASSERT_TRUE(tree->GetRootItem().IsOk());
    tree->SelectItem(tree->GetRootItem());
    offered.clear();
    wxTEST_DIALOG(command(Scenewright::ID_IMPORT_FILE), ChooseFile(dataFile("glider.osg"), -1, &offered));
    EXPECT_EQ(offered, openWildcard);
}

TEST_F(FormatTest, ASaveOSGCannotReadBackKeepsTheOldFileAndSaysWhichFormatKeepsTheScene)
{
    // a moved text with a character beyond Latin-1, which OSG 3.6 writes as
    // ".osgt" in a way it cannot read back
    osg::ref_ptr<osg::MatrixTransform> moved = new osg::MatrixTransform(osg::Matrix::translate(1, 2, 3));
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    osg::ref_ptr<osgText::Text> text = new osgText::Text;
    text->setText("Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93", osgText::String::ENCODING_UTF8);
    geode->addDrawable(text.get());
    moved->addChild(geode.get());
    const std::string source = FrameFixture::dir() + "/greeting.osg";
    ASSERT_TRUE(osgDB::writeNodeFile(*moved, source));
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(source.c_str())));
    std::string problem;
    osg::Group* root = zel::ProducerManager::instance()->getSceneData()->asGroup();
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(frame()->getDocument().addNode("Paste Item", root, new osg::Group, &problem, nullptr));
    ASSERT_EQ(frame()->GetTitle(), "*greeting.osg - Scenewright");

    const std::string target = FrameFixture::dir() + "/greeting.osgt";
    writeFile(target, "the old file");
    wxString offered;
    std::string question, caption, message, messageCaption;
    wxTEST_DIALOG(command(Scenewright::ID_SAVE_AS), ChooseFile(target, -1, &offered),
                  AnswerQuestion(wxID_YES, &question, &caption).Describe("the overwrite question"),
                  AnswerQuestion(wxID_OK, &message, &messageCaption).Describe("the failed save"));
    EXPECT_EQ(message, "Could not save the scene to \"" + target +
                           "\": OpenSceneGraph does not read back the scene it wrote: 1 osg::Group node came back as "
                           "0; the text \"Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93\" came back as \"\"; the old file was left as it "
                           "was; saved as \".osg\" the scene reads back whole (it keeps texts of characters outside "
                           "ASCII).");
    EXPECT_EQ(messageCaption, "Scenewright");
    EXPECT_EQ(readFile(target), "the old file");
    EXPECT_TRUE(temporaries().empty()) << testing::PrintToString(temporaries());
    EXPECT_EQ(frame()->GetTitle(), "*greeting.osg - Scenewright") << "the scene is still unsaved, and still greeting.osg";

    // the format the message names keeps it
    const std::string kept = FrameFixture::dir() + "/greeting-kept.osg";
    wxTEST_DIALOG(command(Scenewright::ID_SAVE_AS), ChooseFile(kept, -1, &offered));
    EXPECT_EQ(frame()->GetTitle(), "greeting-kept.osg - Scenewright");
    osg::ref_ptr<osg::Node> back = osgDB::readNodeFile(kept);
    osg::Group* backRoot = back.valid() ? back->asGroup() : nullptr;
    ASSERT_TRUE(backRoot && backRoot->getNumChildren() == 2 && backRoot->getChild(0)->asGeode());
    osgText::Text* backText = dynamic_cast<osgText::Text*>(backRoot->getChild(0)->asGeode()->getDrawable(0));
    ASSERT_NE(backText, nullptr);
    EXPECT_EQ(backText->getText().createUTF8EncodedString(), "Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93");
}
