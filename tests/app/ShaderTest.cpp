// The shader editor on a scene whose box is drawn by a program of a vertex
// and a fragment shader: the GL (llvmpipe under Xvfb) compiles what is
// applied for real, and its logs come back into the editor and the message
// window. The editor window is made by its module, loaded as in the
// program when a shader is first opened.
#include "app/Scenewright.h"
#include "app/ShaderView.h"
#include "desktop/ProgramModule.h"
#include "dialogs/wxOsgMessageDialog.h"
#include "dialogs/wxOsgShaderDialog.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "support/FrameFixture.h"
#include "support/NoDialog.h"
#include "support/OwnWindows.h"
#include "support/ReadMessage.h"
#include "support/TestPaths.h"

#include <osg/Geode>
#include <osg/Program>
#include <osg/ShapeDrawable>
#include <osgDB/WriteFile>
#include <zel/ProducerManager.h>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>
#include <wx/testing.h>

#include <fstream>
#include <string>

using namespace swtest;

namespace {

const char* const vertexSource = "#version 120\n"
                                 "void main()\n"
                                 "{\n"
                                 "    gl_Position = ftransform();\n"
                                 "}\n";
const char* const fragmentSource = "#version 120\n"
                                   "void main()\n"
                                   "{\n"
                                   "    gl_FragColor = vec4(1.0, 0.5, 0.0, 1.0);\n"
                                   "}\n";
// the error is on line 4: a name never declared
const char* const brokenSource = "#version 120\n"
                                 "void main()\n"
                                 "{\n"
                                 "    gl_Position = nowhereDeclared;\n"
                                 "}\n";
const char* const scaledSource = "#version 120\n"
                                 "void main()\n"
                                 "{\n"
                                 "    gl_Position = ftransform() * vec4(0.5, 0.5, 1.0, 1.0);\n"
                                 "}\n";

/** A box drawn by program "paint" of vertex shader "shape" and fragment
 *  shader "colour". */
std::string writeShaderScene()
{
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->setName("box");
    geode->addDrawable(new osg::ShapeDrawable(new osg::Box(osg::Vec3(), 1.0f)));
    osg::ref_ptr<osg::Program> program = new osg::Program;
    program->setName("paint");
    osg::ref_ptr<osg::Shader> vertex = new osg::Shader(osg::Shader::VERTEX, vertexSource);
    vertex->setName("shape");
    osg::ref_ptr<osg::Shader> fragment = new osg::Shader(osg::Shader::FRAGMENT, fragmentSource);
    fragment->setName("colour");
    program->addShader(vertex.get());
    program->addShader(fragment.get());
    geode->getOrCreateStateSet()->setAttributeAndModes(program.get());
    std::string path = FrameFixture::dir() + "/shaded.osgt";
    osgDB::writeNodeFile(*geode, path);
    return path;
}

class ShaderTest : public testing::Test
{
protected:
    static void TearDownTestSuite() { FrameFixture::tearDown(); }
    Scenewright* frame() { return FrameFixture::frame(); }

    void SetUp() override
    {
        ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(writeShaderScene().c_str())));
        frame()->getNotebook()->SetSelection(Scenewright::PAGE_SCENE);
        osg::Node* root = zel::ProducerManager::instance()->getSceneData();
        ASSERT_NE(root, nullptr);
        osg::Program* program =
            dynamic_cast<osg::Program*>(root->getStateSet()->getAttribute(osg::StateAttribute::PROGRAM));
        ASSERT_NE(program, nullptr);
        vertex = program->getShader(0);
        ASSERT_EQ(vertex->getName(), "shape");
        FrameFixture::pump(50);
    }

    void command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame()->GetEventHandler()->ProcessEvent(event);
        FrameFixture::pump(20);
    }

    /** Chooses the vertex shader in the scene tree. */
    void chooseVertexShader()
    {
        wxOsgTreeCtrl* tree = frame()->getSceneTree();
        tree->Unselect();
        EXPECT_TRUE(tree->selectObject(vertex.get())) << "the tree lists the program's shaders";
        FrameFixture::pump(20);
    }

    /** Chooses the vertex shader in the scene tree and opens its source:
     *  a message box instead (the module not loaded) fails the test. */
    wxOsgShaderDialog* openEditor()
    {
        chooseVertexShader();
        NoDialogExpected noBox("opening the shader editor");
        command(Scenewright::ID_EDIT_SHADER_SOURCE);
        return frame()->getShaderView()->getDialog();
    }

    /** Closes the editor window for good: the next open makes a new one. */
    void destroyEditor()
    {
        if (wxOsgShaderDialog* dialog = frame()->getShaderView()->getDialog())
            dialog->Destroy();
        FrameFixture::pump(50);
        ASSERT_EQ(frame()->getShaderView()->getDialog(), nullptr);
    }

    /** The lines of this process's memory map naming `path`. */
    static std::string mappedLines(const std::string& path)
    {
        std::ifstream maps("/proc/self/maps");
        std::string line, found;
        while (std::getline(maps, line))
            if (line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0)
                found += line + "\n";
        return found;
    }

    /** Types `source` into the editor and presses Apply. */
    void apply(wxOsgShaderDialog* dialog, const char* source)
    {
        dialog->getEditor()->SetText(source);
        wxCommandEvent click(wxEVT_BUTTON, dialog->getApplyButton()->GetId());
        click.SetEventObject(dialog->getApplyButton());
        dialog->getApplyButton()->GetEventHandler()->ProcessEvent(click);
    }

    /** The state line once the viewer has built the program again. */
    wxString builtState(wxOsgShaderDialog* dialog)
    {
        OwnWindows::waitUntil([&]() { return !dialog->getState()->GetLabel().StartsWith("Applied"); }, 15000);
        return dialog->getState()->GetLabel();
    }

    wxString messages()
    {
        for (wxWindow* child : frame()->GetChildren())
            if (wxOsgMessageDialog* dialog = dynamic_cast<wxOsgMessageDialog*>(child))
                return dialog->getTextCtrl()->GetValue();
        return wxString();
    }

    wxString undoLabel() { return frame()->getEditMenu()->GetLabelText(Scenewright::ID_UNDO); }

    osg::ref_ptr<osg::Shader> vertex;
};

TEST_F(ShaderTest, TheEditorShowsTheSourceWithLineNumbers)
{
    wxOsgShaderDialog* dialog = openEditor();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->getSubject()->GetLabel(), "VERTEX shader \"shape\"");
    EXPECT_EQ(dialog->getSource(), vertexSource);
    wxStyledTextCtrl* editor = dialog->getEditor();
    EXPECT_EQ(editor->GetLineCount(), 6); // five lines and the empty one after the last newline
    EXPECT_EQ(editor->GetMarginType(0), wxSTC_MARGIN_NUMBER);
    EXPECT_GT(editor->GetMarginWidth(0), 0) << "the line numbers are shown";
    wxFont font = editor->StyleGetFont(wxSTC_STYLE_DEFAULT);
    EXPECT_TRUE(font.IsFixedWidth()) << font.GetFaceName();
}

TEST_F(ShaderTest, TheEditorIsMadeByItsModuleFromTheProgramsFolder)
{
    destroyEditor();
    const std::string module = moduleDir() + "/libswshadereditor.so";
    wxOsgShaderDialog* dialog = openEditor();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(mappedLines(module), "") << "the module is loaded from " << module;
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->getSource(), vertexSource);
    // its window is the module's, a Scintilla editor
    EXPECT_NE(dynamic_cast<wxStyledTextCtrl*>(dialog->getEditor()), nullptr);
    EXPECT_EQ(dialog->GetName(), "wxOsgShaderDialog");
}

TEST_F(ShaderTest, AMissingModuleIsToldToTheUserAndNothingOpens)
{
    destroyEditor();
    const std::string empty = makeTempDir("sw-no-modules-");
    ProgramModule::setFolder(empty);
    chooseVertexShader();
    wxString message;
    wxTEST_DIALOG(command(Scenewright::ID_EDIT_SHADER_SOURCE), ReadMessage(&message).Describe("module missing"));
    ProgramModule::setFolder(moduleDir());
    removeTree(empty);
    EXPECT_TRUE(message.StartsWith("The shader editor cannot be opened: its module did not load.")) << message;
    EXPECT_NE(message.find(wxString::FromUTF8((empty + "/libswshadereditor.so").c_str())), wxString::npos) << message;
    EXPECT_EQ(frame()->getShaderView()->getDialog(), nullptr);
    // and with the module back, the editor opens again
    wxOsgShaderDialog* dialog = openEditor();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getSource(), vertexSource);
}

TEST_F(ShaderTest, AnErrorShowsWithItsLineAndEachApplyIsOneStep)
{
    wxOsgShaderDialog* dialog = openEditor();
    ASSERT_NE(dialog, nullptr);

    apply(dialog, brokenSource);
    EXPECT_EQ(vertex->getShaderSource(), brokenSource);
    EXPECT_EQ(undoLabel(), "Undo Edit Shader Source");
    EXPECT_EQ(builtState(dialog), "The source does not compile: the scene draws as the GL does without it.");
    wxString log = dialog->getLog()->GetValue();
    // Mesa's logs say "0:<line>(<column>): error: ..."
    EXPECT_NE(log.find("0:4("), wxString::npos) << log;
    EXPECT_NE(log.find("nowhereDeclared"), wxString::npos) << log;
    EXPECT_TRUE(OwnWindows::waitUntil([&]() {
        wxString text = messages();
        return text.find("VERTEX shader \"shape\" does not compile:") != wxString::npos &&
               text.find("0:4(") != wxString::npos;
    })) << messages();

    // a correct source: one more step, compiled and linked
    apply(dialog, scaledSource);
    EXPECT_EQ(vertex->getShaderSource(), scaledSource);
    EXPECT_EQ(builtState(dialog), "Compiled and linked.");
    EXPECT_EQ(dialog->getLog()->GetValue(), "Compile log of the VERTEX shader: compiled\n"
                                            "Link log of program \"paint\": linked\n");

    // each Apply was one step: Undo goes back through both, Redo forward
    command(Scenewright::ID_UNDO);
    EXPECT_EQ(vertex->getShaderSource(), brokenSource);
    EXPECT_EQ(dialog->getSource(), brokenSource);
    EXPECT_EQ(builtState(dialog), "The source does not compile: the scene draws as the GL does without it.");
    command(Scenewright::ID_UNDO);
    EXPECT_EQ(vertex->getShaderSource(), vertexSource);
    EXPECT_EQ(dialog->getSource(), vertexSource);
    EXPECT_EQ(builtState(dialog), "Compiled and linked.");
    EXPECT_EQ(dialog->getLog()->GetValue().find("nowhereDeclared"), wxString::npos) << "the old log is gone";
    EXPECT_FALSE(frame()->getEditMenu()->IsEnabled(Scenewright::ID_UNDO)) << "no third step";
    command(Scenewright::ID_REDO);
    EXPECT_EQ(vertex->getShaderSource(), brokenSource);
    EXPECT_EQ(dialog->getSource(), brokenSource);
    command(Scenewright::ID_REDO);
    EXPECT_EQ(vertex->getShaderSource(), scaledSource);
    EXPECT_EQ(dialog->getSource(), scaledSource);
    EXPECT_EQ(builtState(dialog), "Compiled and linked.");
}

} // namespace
