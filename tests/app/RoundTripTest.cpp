// Every editable row of the inspector set to the text it shows, the way a
// user retypes it and presses Enter, and every matrix row's dialog closed
// with OK, must leave the scene as it was: byte for byte in ".osgb", which
// keeps every double, and with no step to undo. Run over every object of the
// sample scenes and of a scene made here with what they lack.
#include "document/SceneHistory.h"
#include "app/Scenewright.h"
#include "dialogs/wxOsgMatrixDialog.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"
#include "support/FrameFixture.h"
#include "support/TestPaths.h"
#include "support/TreeItems.h"

#include <osg/Geode>
#include <osg/MatrixTransform>
#include <osgDB/ObjectWrapper>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgDB/WriteFile>
#include <osgIntrospection/ClassReflector.h>
#include <osgText/Text>
#include <zel/ProducerManager.h>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <cstdint>
#include <functional>
#include <set>
#include <sstream>

using namespace swtest;

namespace swtest {

/** A node with a signed and an unsigned 64-bit count: no class of the scene
 *  graph has a property that wide, so the rows that show one are tried on
 *  this. */
class WideCounts : public osg::Node
{
public:
    WideCounts() = default;
    WideCounts(const WideCounts& other, const osg::CopyOp& copy = osg::CopyOp::SHALLOW_COPY)
        : osg::Node(other, copy), _total(other._total), _serial(other._serial)
    {
    }
    META_Node(swtest, WideCounts)

    long long getTotal() const { return _total; }
    void setTotal(long long total) { _total = total; }
    unsigned long long getSerial() const { return _serial; }
    void setSerial(unsigned long long serial) { _serial = serial; }

private:
    long long _total = 0;
    unsigned long long _serial = 0;
};

} // namespace swtest

namespace {

// The stream classes of this OSG write 64-bit numbers but read none: the
// counts are kept as two 32-bit halves.
void writeWide(osgDB::OutputStream& os, unsigned long long value)
{
    os << static_cast<unsigned int>(value >> 32) << static_cast<unsigned int>(value & 0xffffffffu) << std::endl;
}

unsigned long long readWide(osgDB::InputStream& is)
{
    unsigned int high = 0, low = 0;
    is >> high >> low;
    return (static_cast<unsigned long long>(high) << 32) | low;
}

bool checkWideTotal(const swtest::WideCounts&)
{
    return true;
}
bool readWideTotal(osgDB::InputStream& is, swtest::WideCounts& node)
{
    node.setTotal(static_cast<long long>(readWide(is)));
    return true;
}
bool writeWideTotal(osgDB::OutputStream& os, const swtest::WideCounts& node)
{
    writeWide(os, static_cast<unsigned long long>(node.getTotal()));
    return true;
}
bool checkWideSerial(const swtest::WideCounts&)
{
    return true;
}
bool readWideSerial(osgDB::InputStream& is, swtest::WideCounts& node)
{
    node.setSerial(readWide(is));
    return true;
}
bool writeWideSerial(osgDB::OutputStream& os, const swtest::WideCounts& node)
{
    writeWide(os, node.getSerial());
    return true;
}

} // namespace

REGISTER_OBJECT_WRAPPER(swtest_WideCounts, new swtest::WideCounts, swtest::WideCounts,
                        "osg::Object osg::Node swtest::WideCounts")
{
    ADD_USER_SERIALIZER(WideTotal);
    ADD_USER_SERIALIZER(WideSerial);
}

namespace {

/** The counts as the inspector sees them: 64-bit properties. */
void reflectWideCounts()
{
    using swtest::WideCounts;
    osgIntrospection::ClassReflector<WideCounts>("swtest::WideCounts")
        .property("Total", &WideCounts::getTotal, &WideCounts::setTotal)
        .property("Serial", &WideCounts::getSerial, &WideCounts::setSerial);
}

/** The scene that holds what the samples lack, as read from a file:
 *  fixtures (Group)
 *    sheared (MatrixTransform: shear, and elements that need 17 digits)
 *    masked (Group, node mask 0x80000001: above the signed 32-bit range)
 *    counts (WideCounts, -9223372036854775807 and 18446744073709551615) */
osg::ref_ptr<osg::Node> makeFixtures()
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    root->setName("fixtures");

    osg::Matrixd matrix(1.0, 0.1234567890123, 0.0, 0.0,   //
                        0.25, 1.0, 0.0, 0.0,              //
                        0.0, 0.3333333333333333, 1.0, 0.0, //
                        0.1234567890123, -2.718281828459045, 3.141592653589793, 1.0);
    osg::ref_ptr<osg::MatrixTransform> sheared = new osg::MatrixTransform(matrix);
    sheared->setName("sheared");
    root->addChild(sheared.get());

    osg::ref_ptr<osg::Group> masked = new osg::Group;
    masked->setName("masked");
    masked->setNodeMask(0x80000001u);
    root->addChild(masked.get());

    osg::ref_ptr<swtest::WideCounts> counts = new swtest::WideCounts;
    counts->setName("counts");
    counts->setTotal(-9223372036854775807LL);
    counts->setSerial(18446744073709551615ULL);
    root->addChild(counts.get());
    return root;
}

/** A text "Grüße €" added to the fixtures once read: this OSG writes a text
 *  into ".osgb" but cannot read it back, and its text formats would round
 *  the matrix. */
void addText(osg::Node* scene)
{
    osg::Group* root = scene->asGroup();
    if (!root)
        return;
    osg::ref_ptr<osg::Geode> label = new osg::Geode;
    label->setName("label");
    osg::ref_ptr<osgText::Text> text = new osgText::Text;
    text->setName("greeting");
    text->setText("Gr\xc3\xbc\xc3\x9f\x65 \xe2\x82\xac", osgText::String::ENCODING_UTF8);
    label->addDrawable(text.get());
    root->addChild(label.get());
}

/** The scene as ".osgb" writes it. */
std::string osgbBytes(const osg::Node& node)
{
    osgDB::ReaderWriter* writer = osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
    if (!writer)
        return std::string();
    std::ostringstream out;
    osgDB::ReaderWriter::WriteResult result = writer->writeNode(node, out);
    return result.success() ? out.str() : std::string();
}

/** Where two byte strings first differ, for the failure message. */
size_t firstDifference(const std::string& a, const std::string& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

/** Keeps the viewer from drawing while it lives: a frame runs the scene's
 *  update callbacks (a particle system moves on), which would change the
 *  scene between its two writes. Frames come from the frame timer and,
 *  when one is due as the last ends (a slow one, as under the sanitizers),
 *  from the frame's idle event: both are held back. */
class NoFrames : public wxEventFilter
{
public:
    explicit NoFrames(wxWindow* frame) : _frame(frame) { wxEvtHandler::AddFilter(this); }
    ~NoFrames() override { wxEvtHandler::RemoveFilter(this); }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_TIMER && event.GetId() == Scenewright::ID_FRAME_TIMER)
            return Event_Ignore;
        if (event.GetEventType() == wxEVT_IDLE && event.GetEventObject() == _frame)
            return Event_Ignore;
        return Event_Skip;
    }

private:
    wxWindow* _frame;
};

/** Answers the Matrix dialog for real, from inside its own modal loop, with
 *  a click on its OK button; any other dialog is a failure, answered with
 *  Cancel unseen so that the run goes on. */
class PressOkInMatrixDialog : public wxModalDialogHook
{
public:
    PressOkInMatrixDialog() { Register(); }
    ~PressOkInMatrixDialog() override { Unregister(); }

    int matrixDialogs() const { return _matrixDialogs; }

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* matrix = dynamic_cast<wxOsgMatrixDialog*>(dialog))
        {
            ++_matrixDialogs;
            wxTheApp->CallAfter([matrix] {
                wxWindow* ok = matrix->FindWindow(XRCID("ID_MATRIX_OK_BUTTON"));
                if (!ok)
                {
                    matrix->EndModal(wxID_CANCEL);
                    return;
                }
                wxCommandEvent click(wxEVT_BUTTON, ok->GetId());
                click.SetEventObject(ok);
                ok->GetEventHandler()->ProcessEvent(click);
            });
            return wxID_NONE;
        }
        wxString what = dialog->GetTitle();
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog))
            what = "message box \"" + box->GetMessage() + "\"";
        ADD_FAILURE() << "a dialog was shown: " << what.utf8_str();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    int _matrixDialogs = 0;
};

/** A row of a named object and the text it must show: what a value too
 *  wide or too foreign for its row would show otherwise. */
struct ShownText
{
    const char* object;
    const char* row;
    const char* text;
};

/** One scene of the table. */
struct SceneCase
{
    const char* name;
    /** The file to open; made by the test when it is no sample. */
    std::function<std::string()> path;
    /** What the test adds to the scene once read, or null. */
    std::function<void(osg::Node*)> extend;
    /** Rows whose text is known. */
    std::vector<ShownText> shown;
};

/** The case's name in the failure, instead of its bytes. */
void PrintTo(const SceneCase& scene, std::ostream* out)
{
    *out << scene.name;
}

std::string sample(const char* name)
{
    return dataFile(name);
}

std::string fixtureFile()
{
    std::string path = FrameFixture::dir() + "/fixtures.osgb";
    osg::ref_ptr<osg::Node> scene = makeFixtures();
    osgDB::writeNodeFile(*scene, path);
    return path;
}

const SceneCase scenes[] = {
    {"cow", [] { return sample("cow.osg"); }, nullptr, {}},
    {"glider", [] { return sample("glider.osg"); }, nullptr, {}},
    {"dumptruck", [] { return sample("dumptruck.osg"); }, nullptr, {}},
    {"cessna", [] { return sample("cessna.osg"); }, nullptr, {}},
    {"spaceship", [] { return sample("spaceship.osgt"); }, nullptr, {}},
    {"fixtures", fixtureFile, addText,
     {{"greeting", "Text", "Gr\xc3\xbc\xc3\x9f\x65 \xe2\x82\xac"},
      {"masked", "NodeMask", "2147483649"},
      {"counts", "Total", "-9223372036854775807"},
      {"counts", "Serial", "18446744073709551615"}}},
};

/** What one row did when set to the text it shows. */
struct RowOutcome
{
    std::string row;
    std::string shown;
    size_t index = 0;
};

class RoundTripTest : public testing::TestWithParam<SceneCase>
{
protected:
    static void SetUpTestSuite()
    {
        FrameFixture::frame();
        reflectWideCounts();
    }
    static void TearDownTestSuite() { FrameFixture::tearDown(); }

    Scenewright* frame() { return FrameFixture::frame(); }
    wxPropertyGrid* grid() { return frame()->getPropGrid()->GetGrid(); }
    size_t steps() { return frame()->getHistory()->GetCommands().GetCount(); }

    /** The rows a user can type into or toggle, in grid order, every
     *  container and composite opened: pointer rows only navigate. */
    std::vector<wxPGProperty*> editableRows()
    {
        std::vector<wxPGProperty*> rows;
        for (wxPropertyGridIterator it = grid()->GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it)
        {
            wxPGProperty* row = *it;
            if (row->IsCategory() || !row->IsEnabled() || row->HasFlag(wxPG_PROP_READONLY))
                continue;
            if (row->GetClassInfo()->GetClassName() == wxString("wxOsgPointerPropertyClass") ||
                row->GetValueType() == "OsgPointer")
                continue;
            rows.push_back(row);
        }
        return rows;
    }

    static std::string pathOf(wxPGProperty* row)
    {
        std::string path = std::string(row->GetLabel().utf8_str());
        for (wxPGProperty* parent = row->GetParent(); parent && !parent->IsRoot(); parent = parent->GetParent())
            path = std::string(parent->GetLabel().utf8_str()) + " / " + path;
        return path;
    }

    /** Retypes the row's own text in its editor and presses Enter; a row
     *  without a text field (check box, choice) gets its text through the
     *  grid's own conversion instead. Returns the text. */
    wxString retype(wxPGProperty* row)
    {
        grid()->SelectProperty(row, true);
        if (auto* field = dynamic_cast<wxTextCtrl*>(grid()->GetEditorControl()))
        {
            wxString shown = field->GetValue();
            field->SetValue(shown);
            grid()->EditorsValueWasModified();
            wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
            enter.SetEventObject(field);
            enter.SetString(shown);
            field->GetEventHandler()->ProcessEvent(enter);
            return shown;
        }
        wxVariant value = row->GetValue();
        wxString shown = row->ValueToString(value, wxPG_FULL_VALUE);
        wxVariant parsed = value;
        if (row->StringToValue(parsed, shown, wxPG_FULL_VALUE))
            grid()->ChangePropertyValue(row, parsed);
        return shown;
    }

    /** Opens the row's Matrix dialog and presses its OK without an edit. */
    void pressMatrixOk(wxPGProperty* row)
    {
        grid()->SelectProperty(row, true);
        wxWindow* button = grid()->GetEditorControlSecondary();
        if (!button)
            return;
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
    }

    static bool isMatrix(wxPGProperty* row)
    {
        return row->GetValueType().StartsWith("OsgMatrix");
    }

    /** Sets every editable row of the shown object to its own text, then
     *  presses OK in each matrix row's dialog; returns the rows that left a
     *  step to undo, with what they showed before and after a reload. */
    std::vector<std::string> roundTripRows()
    {
        std::vector<RowOutcome> stored;
        grid()->ExpandAll(true);
        const size_t count = editableRows().size();
        for (size_t i = 0; i < count; ++i)
        {
            std::vector<wxPGProperty*> rows = editableRows();
            if (i >= rows.size())
                break;
            wxPGProperty* row = rows[i];
            RowOutcome outcome{pathOf(row), std::string(row->GetValueAsString(wxPG_FULL_VALUE).utf8_str()), i};
            size_t before = steps();
            retype(row);
            if (steps() != before)
                stored.push_back(outcome);
            if (isMatrix(row))
            {
                rows = editableRows();
                if (i >= rows.size())
                    break;
                before = steps();
                pressMatrixOk(rows[i]);
                if (steps() != before)
                {
                    outcome.row += " (Matrix dialog OK)";
                    stored.push_back(outcome);
                }
            }
        }
        std::vector<std::string> failures;
        if (stored.empty())
            return failures;
        // the rows show what was typed; a reload shows what the object holds
        wxOsgPropGrid* inspector = frame()->getPropGrid();
        inspector->setObject(inspector->getCurrentObject(), true, true, true);
        grid()->ExpandAll(true);
        std::vector<wxPGProperty*> rows = editableRows();
        for (const RowOutcome& outcome : stored)
        {
            std::string now = outcome.index < rows.size()
                                  ? std::string(rows[outcome.index]->GetValueAsString(wxPG_FULL_VALUE).utf8_str())
                                  : std::string("(row gone)");
            failures.push_back(outcome.row + ": \"" + outcome.shown + "\" -> \"" + now + "\"");
        }
        return failures;
    }

    /** The shown object's rows that do not show the text they must. */
    std::vector<std::string> wrongTexts(const SceneCase& scene, osg::Referenced* object)
    {
        std::vector<std::string> wrong;
        auto* named = dynamic_cast<osg::Object*>(object);
        for (const ShownText& expected : scene.shown)
        {
            if (!named || named->getName() != expected.object)
                continue;
            wxPGProperty* found = nullptr;
            for (wxPGProperty* row : editableRows())
                if (row->GetLabel() == expected.row)
                    found = row;
            std::string text = found ? std::string(found->GetValueAsString().utf8_str()) : std::string("(no row)");
            if (text != expected.text)
                wrong.push_back(std::string(expected.row) + " shows \"" + text + "\" for \"" + expected.text + "\"");
        }
        return wrong;
    }

    static std::string describe(osg::Referenced* object)
    {
        auto* named = dynamic_cast<osg::Object*>(object);
        if (!named)
            return "object";
        return std::string(named->className()) + (named->getName().empty() ? "" : " \"" + named->getName() + "\"");
    }
};

} // namespace

TEST_P(RoundTripTest, EveryRowSetToItsOwnTextLeavesTheSceneAsItWas)
{
    const SceneCase& scene = GetParam();
    NoFrames noFrames(frame());
    PressOkInMatrixDialog okInMatrixDialog;
    // what an earlier scene left to undo must not ask to be saved
    frame()->getHistory()->clear();
    ASSERT_TRUE(frame()->loadScene(wxString::FromUTF8(scene.path().c_str())))
        << scene.name << ": " << frame()->GetStatusBar()->GetStatusText().utf8_str();
    frame()->getNotebook()->SetSelection(Scenewright::PAGE_SCENE);
    osg::ref_ptr<osg::Node> root = zel::ProducerManager::instance()->getSceneData();
    ASSERT_TRUE(root.valid());
    if (scene.extend)
    {
        scene.extend(root.get());
        frame()->getSceneTree()->buildTree(root.get());
    }
    const std::string before = osgbBytes(*root);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(steps(), 0u);

    wxOsgTreeCtrl* tree = frame()->getSceneTree();
    std::vector<osg::ref_ptr<osg::Referenced>> objects;
    std::set<osg::Referenced*> seen;
    for (const wxTreeItemId& item : allItems(tree))
    {
        osg::Referenced* object = tree->getItemObject(item);
        if (object && seen.insert(object).second)
            objects.push_back(object);
    }
    ASSERT_FALSE(objects.empty());

    std::vector<std::string> failures;
    for (const osg::ref_ptr<osg::Referenced>& object : objects)
    {
        tree->Unselect();
        if (!tree->selectObject(object.get()) || frame()->getPropGrid()->getCurrentObject() != object.get())
        {
            failures.push_back(describe(object.get()) + ": not shown in the inspector");
            continue;
        }
        for (const std::string& row : wrongTexts(scene, object.get()))
            failures.push_back(describe(object.get()) + " / " + row);
        for (const std::string& row : roundTripRows())
            failures.push_back(describe(object.get()) + " / " + row);
    }
    tree->Unselect();

    std::string list;
    for (const std::string& failure : failures)
        list += "\n  " + failure;
    EXPECT_TRUE(failures.empty()) << scene.name << ": " << failures.size()
                                  << " rows stored a value when set to their own text:" << list;
    EXPECT_EQ(steps(), 0u) << "the history holds steps";
    const std::string after = osgbBytes(*root);
    EXPECT_TRUE(after == before) << scene.name << ": the \".osgb\" differs from byte "
                                 << firstDifference(before, after) << " (" << before.size() << " bytes before, "
                                 << after.size() << " after)";
}

INSTANTIATE_TEST_SUITE_P(Scenes, RoundTripTest, testing::ValuesIn(scenes),
                         [](const testing::TestParamInfo<SceneCase>& info) { return std::string(info.param.name); });
