// A state set's GL modes, texture modes and uniforms in the inspector: the
// rows they show, and what an edit of each row stores, through the grid's
// real change events. Every expected text and number is written out.
#include "inspector/wxOsgPropGrid.h"
#include "support/RowTyping.h"
#include "valueprops/OsgValueProperties.h"

#include <osg/Matrix>
#include <osg/StateSet>
#include <osg/Uniform>
#include <zel/ReflectorManager.h>

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/statusbr.h>

namespace {

// Fills an osg::StateSet, shows it in a property grid inside a real frame, edits rows and compares
// what is then stored with numbers written out. A test changes the state set, calls show() to get
// rows, finds a row by category and label, and edits it by value or by typed text. The edit comes
// back through the grid's contents listener, which runs it and records a step, while the reason
// for a refused text is read from the status bar. An edit can list the rows again, so rows are
// looked up anew afterwards.
typedef osg::StateAttribute SA;

// The reflector manager is built once for the whole suite, while the frame, grid, state set and
// steps are new for each test, so no edit carries over from one test to the next.
class StateSetRowsTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { reflector() = new zel::ReflectorManager; }
    // Setting the shared ref_ptr to null drops this reference at the end of the suite instead of
    // leaving it to the destruction of statics at program exit.
    static void TearDownTestSuite() { reflector() = nullptr; }
    // Returns a reference to the ref_ptr itself, so the assignments in SetUpTestSuite and
    // TearDownTestSuite reach the one pointer kept here.
    static osg::ref_ptr<zel::ReflectorManager>& reflector()
    {
        static osg::ref_ptr<zel::ReflectorManager> manager;
        return manager;
    }

    void SetUp() override
    {
        // The frame has no parent, so TearDown has to destroy it. The grid is made as its child
        // and goes with it, which is why nothing deletes the grid.
        _frame = new wxFrame(nullptr, wxID_ANY, "state set", wxDefaultPosition, wxSize(420, 800));
        // Must be there before a test runs: statusText() and the tests use GetStatusBar() without
        // checking it for null.
        _frame->CreateStatusBar();
        _grid = new wxOsgPropGrid(_frame, 39, wxDefaultPosition, wxDefaultSize,
                                  wxPG_TOOLBAR | wxPG_DESCRIPTION | wxPG_SPLITTER_AUTO_CENTER, "propGrid");
        // the frame's part: run the change and keep what it was called
        _grid->setContentsListener([this](const wxString& name, osg::Referenced* owner, osg::Referenced* object,
                                          const std::function<bool()>& change) {
            // as the document does: a change that changed nothing is no step
            if (change())
                _steps.push_back(Step{name, owner, object});
        });
        _frame->Show();
        _stateSet = new osg::StateSet;
    }

    void TearDown() override
    {
        // a refused text left in an editor is not offered again as the
        // frame goes
        _grid->GetGrid()->ClearSelection(false);
        // Destroy() on a top level window queues the deletion for idle time, so the frame may
        // outlive this call for a moment.
        _frame->Destroy();
    }

    // One change that reported success. The two pointers are kept for comparing addresses and hold
    // no reference, so they must not be relied on to keep an object alive.
    struct Step
    {
        wxString name;
        osg::Referenced* owner;
        osg::Referenced* object;
    };

    // Has to be called again after a test changes _stateSet directly, before it looks for the rows
    // of that change.
    void show() { _grid->setObject(_stateSet.get(), true, true, true); }

    /** The row labelled `label` under the category `category`. */
    wxPGProperty* row(const wxString& category, const wxString& label)
    {
        // A category that is not in the grid gives null, the loop then makes no round, and the
        // caller gets nullptr just as for a missing label. With two equal labels the first one is
        // returned.
        wxPGProperty* parent = _grid->GetGrid()->GetPropertyByName(category);
        for (unsigned int i = 0; parent && i < parent->GetChildCount(); ++i)
            if (parent->Item(i)->GetLabel() == label)
                return parent->Item(i);
        return nullptr;
    }

    // Lists the labels in the grid's own order, so comparing the result checks order as well as
    // content. A missing category gives an empty list.
    std::vector<wxString> labels(const wxString& category)
    {
        std::vector<wxString> found;
        wxPGProperty* parent = _grid->GetGrid()->GetPropertyByName(category);
        for (unsigned int i = 0; parent && i < parent->GetChildCount(); ++i)
            found.push_back(parent->Item(i)->GetLabel());
        return found;
    }

    /** The labels of an enumeration row's choices. */
    std::vector<wxString> choices(wxPGProperty* property)
    {
        // A null property leaves this empty, so a missing row shows up as a failed comparison and
        // not as a crash.
        std::vector<wxString> found;
        if (property)
            for (unsigned int i = 0; i < property->GetChoices().GetCount(); ++i)
                found.push_back(property->GetChoices().GetLabel(i));
        return found;
    }

    // Sets a value as if the user had chosen it, change events included. The ASSERT leaves this
    // helper alone: after a null row the calling test goes on to its next line.
    void edit(wxPGProperty* property, const wxVariant& value)
    {
        ASSERT_NE(property, nullptr);
        _grid->GetGrid()->ChangePropertyValue(property, value);
        // Lets events still waiting after the change run before the test reads the rows or the
        // state set.
        wxYield();
    }

    // Unlike edit(), this starts from text, so the row's own parsing and its refusal of bad text
    // are part of what is tested. The yield is handed over as the way to run waiting events.
    void enterText(wxPGProperty* property, const wxString& text)
    {
        typeOverRow(_grid->GetGrid(), property, text, [] { wxYield(); });
    }

    wxString statusText() const { return _frame->GetStatusBar()->GetStatusText(); }

    /** The numbers OSG keeps for a uniform, read from its arrays. */
    static std::vector<double> raw(const osg::Uniform* uniform)
    {
        // OSG allocates one array per uniform, chosen by its type, and the getters for the others
        // return null. Bools and samplers sit in the int array, so a bvec2 of false and true reads
        // as 0, 1. Doubles hold floats and 32-bit integers exactly, so the results can be compared
        // with ==.
        std::vector<double> numbers;
        if (const osg::FloatArray* a = uniform->getFloatArray())
            numbers.assign(a->begin(), a->end());
        else if (const osg::DoubleArray* a = uniform->getDoubleArray())
            numbers.assign(a->begin(), a->end());
        else if (const osg::IntArray* a = uniform->getIntArray())
            numbers.assign(a->begin(), a->end());
        else if (const osg::UIntArray* a = uniform->getUIntArray())
            numbers.assign(a->begin(), a->end());
        return numbers;
    }

    // Raw pointers, because wxWidgets owns its windows: SetUp creates them and TearDown has the
    // frame destroyed.
    wxFrame* _frame = nullptr;
    wxOsgPropGrid* _grid = nullptr;
    osg::ref_ptr<osg::StateSet> _stateSet;
    // Steps in the order they happened. Tests that edit in a loop clear this before each edit, so
    // that a count of 1 means that edit alone.
    std::vector<Step> _steps;
};

// Unsigned copies, to match the type that getMode() returns. The flags are bits and OFF is 0, so
// OFF | OVERRIDE equals OVERRIDE alone, and the text "OFF" stands for the ON bit being absent.
const unsigned int ON = SA::ON, OFF = SA::OFF, OVERRIDE = SA::OVERRIDE, PROTECTED = SA::PROTECTED;

} // namespace

TEST_F(StateSetRowsTest, ModesAreListedByTheirGLNamesWithTheirFlags)
{
    struct Case
    {
        GLenum mode;
        unsigned int value;
        const char* label;
        const char* text;
    };
    // Deliberately not in numeric order: GL_LIGHTING (0x0B50) is set before GL_CULL_FACE (0x0B44),
    // yet the rows further down must start with GL_CULL_FACE.
    const Case cases[] = {
        {0x0B50, OFF, "GL_LIGHTING", "OFF"},
        {0x0B44, ON, "GL_CULL_FACE", "ON"},
        {0x0BE2, ON | OVERRIDE, "GL_BLEND", "ON, OVERRIDE"},
        {0x0B71, OFF | PROTECTED, "GL_DEPTH_TEST", "OFF, PROTECTED"},
        {0x0B60, ON | OVERRIDE | PROTECTED, "GL_FOG", "ON, OVERRIDE, PROTECTED"},
        {0x4003, OFF | OVERRIDE, "GL_LIGHT3", "OFF, OVERRIDE"},
        {0x1234, ON, "0x1234", "ON"}, // a number GL gives no mode name
    };
    for (const Case& c : cases)
        _stateSet->setMode(c.mode, c.value);
    // Set with the higher number first, so that unit 1 listing GL_TEXTURE_GEN_S (0x0C60) above
    // GL_TEXTURE_2D (0x0DE1) shows the order by number too.
    _stateSet->setTextureMode(1, 0x0DE1, ON);
    _stateSet->setTextureMode(1, 0x0C60, OFF | OVERRIDE);
    show();

    for (const Case& c : cases)
    {
        wxPGProperty* mode = row("Modes", c.label);
        ASSERT_NE(mode, nullptr) << c.label;
        EXPECT_EQ(mode->GetValueAsString(), c.text) << c.label;
        // The value behind the text is the whole flag word: "ON, OVERRIDE" is 1 | 2 = 3.
        EXPECT_EQ(static_cast<unsigned int>(mode->GetValue().GetLong()), c.value) << c.label;
    }
    // in the order OSG keeps them (by number), then the rows to add and remove
    std::vector<wxString> modes = {"GL_CULL_FACE", "GL_LIGHTING", "GL_FOG",   "GL_DEPTH_TEST", "GL_BLEND",
                                   "0x1234",       "GL_LIGHT3",   "Add mode", "Remove mode"};
    EXPECT_EQ(labels("Modes"), modes);
    // unit 0 is always there to add to; unit 1 holds its own two modes
    std::vector<wxString> unit0 = {"Add mode", "Remove mode"};
    EXPECT_EQ(labels("Texture unit 0 modes"), unit0);
    std::vector<wxString> unit1 = {"GL_TEXTURE_GEN_S", "GL_TEXTURE_2D", "Add mode", "Remove mode"};
    EXPECT_EQ(labels("Texture unit 1 modes"), unit1);
    EXPECT_EQ(row("Texture unit 1 modes", "GL_TEXTURE_GEN_S")->GetValueAsString(), "OFF, OVERRIDE");
    // Units are listed up to the highest one in use, here 1, so unit 2 has no rows, not even one
    // to add a mode.
    EXPECT_EQ(labels("Texture unit 2 modes"), std::vector<wxString>());
    EXPECT_EQ(row("osg::StateSet", "Mode"), nullptr) << "no reflected row stands for the modes any more";
}

TEST_F(StateSetRowsTest, EachFlagOfAModeIsWrittenAsOneStep)
{
    // a check box of the row sets or clears one flag of what is there
    struct Case
    {
        // Here before and after are whole flag words, while flag and ticked name the one check box
        // and its new state. Clearing PROTECTED (4) in 7 leaves 3, which is ON | OVERRIDE: the
        // other bits must survive.
        unsigned int before;
        const char* flag;
        bool ticked;
        unsigned int after;
        const char* text;
    };
    const Case cases[] = {
        {OFF, "ON", true, ON, "ON"},
        {ON, "ON", false, OFF, "OFF"},
        {ON, "OVERRIDE", true, ON | OVERRIDE, "ON, OVERRIDE"},
        {ON | OVERRIDE, "OVERRIDE", false, ON, "ON"},
        {OFF, "PROTECTED", true, OFF | PROTECTED, "OFF, PROTECTED"},
        {ON | OVERRIDE | PROTECTED, "PROTECTED", false, ON | OVERRIDE, "ON, OVERRIDE"},
    };
    for (const Case& c : cases)
    {
        // Setting the mode again replaces the word left by the previous case, and show() then
        // lists rows for the new one.
        _stateSet->setMode(GL_BLEND, c.before);
        show();
        _steps.clear();
        wxPGProperty* blend = row("Modes", "GL_BLEND");
        ASSERT_NE(blend, nullptr);
        // The check boxes are children of the mode's row and are found by label. If none matches,
        // this stays null and edit() reports the failure.
        wxPGProperty* flag = nullptr;
        for (unsigned int i = 0; i < blend->GetChildCount(); ++i)
            if (blend->Item(i)->GetLabel() == c.flag)
                flag = blend->Item(i);
        edit(flag, wxVariant(c.ticked));
        // Unticking ON must leave an entry with the value OFF. Taking the mode out of the state
        // set is a different thing, done with INHERIT.
        EXPECT_EQ(_stateSet->getMode(GL_BLEND), c.after) << c.flag << " " << c.ticked;
        EXPECT_EQ(row("Modes", "GL_BLEND")->GetValueAsString(), c.text);
        ASSERT_EQ(_steps.size(), 1u);
        EXPECT_EQ(_steps[0].name, "Set Mode");
        // Modes are stored in the state set itself, so owner and shown object are the same here.
        // For the values of a uniform they differ.
        EXPECT_EQ(_steps[0].owner, _stateSet.get());
        EXPECT_EQ(_steps[0].object, _stateSet.get());
    }
}

// The words may come in either order, in lower case and parted by a space: "protected on" is
// stored as ON | PROTECTED. One unknown word refuses the text, and the message quotes that word
// and not the whole entry.
TEST_F(StateSetRowsTest, AModeTypedAsTextTakesItsFlagsOrIsRefused)
{
    struct Case
    {
        const char* typed;
        unsigned int stored;
        const char* status;
    };
    const Case cases[] = {
        {"OFF, OVERRIDE", OFF | OVERRIDE, ""},
        {"protected on", ON | PROTECTED, ""},
        {"OFF", OFF, ""},
        {"ON, SOMETIMES", ON, "\"SOMETIMES\" is not ON, OFF, OVERRIDE, PROTECTED or INHERIT."},
    };
    for (const Case& c : cases)
    {
        // Each case starts from ON, so a refused text must leave ON behind.
        _stateSet->setMode(GL_CULL_FACE, ON);
        show();
        // Emptied so that a message left by an earlier case cannot be taken for this one's.
        _frame->GetStatusBar()->SetStatusText(wxString());
        enterText(row("Modes", "GL_CULL_FACE"), c.typed);
        EXPECT_EQ(_stateSet->getMode(GL_CULL_FACE), c.stored) << c.typed;
        // the status bar shows the chosen row's help unless a text is refused
        if (c.status[0])
            EXPECT_EQ(statusText(), c.status) << c.typed;
        else
            EXPECT_FALSE(statusText().Contains("is not")) << c.typed;
    }
}

// The steps build on one another: GL_LIGHTING is there first, GL_FOG is added, then both are
// removed, and the texture unit is tried with the plain modes empty.
TEST_F(StateSetRowsTest, ModesAreAddedFromTheKnownListAndRemoved)
{
    _stateSet->setMode(GL_LIGHTING, OFF);
    show();
    wxPGProperty* add = row("Modes", "Add mode");
    ASSERT_NE(add, nullptr);
    std::vector<wxString> offered = choices(add);
    // Modes the state set holds already are not offered, so the count depends on GL_LIGHTING
    // having been set above.
    ASSERT_EQ(offered.size(), 48u) << "an empty choice and the 47 plain modes besides GL_LIGHTING";
    EXPECT_EQ(offered[0], "");
    EXPECT_EQ(offered[1], "GL_ALPHA_TEST");
    EXPECT_EQ(offered[2], "GL_BLEND");
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "GL_LIGHTING"), 0);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "GL_TEXTURE_2D"), 0) << "a texture mode goes to a unit";
    std::vector<wxString> removable = {"", "GL_LIGHTING"};
    EXPECT_EQ(choices(row("Modes", "Remove mode")), removable);

    // The value of a choice is the GL number of the mode, not its place in the list. A mode added
    // this way starts as ON.
    edit(add, wxVariant(static_cast<long>(0x0B60))); // GL_FOG
    EXPECT_EQ(_stateSet->getMode(0x0B60), ON);
    ASSERT_NE(row("Modes", "GL_FOG"), nullptr) << "the rows are listed again";
    EXPECT_EQ(row("Modes", "GL_FOG")->GetValueAsString(), "ON");
    // GL_FOG has left the list of offers: 48 - 1 = 47, the empty choice included.
    EXPECT_EQ(choices(row("Modes", "Add mode")).size(), 47u);
    ASSERT_EQ(_steps.size(), 1u);
    EXPECT_EQ(_steps[0].name, "Add Mode");

    edit(row("Modes", "Remove mode"), wxVariant(static_cast<long>(GL_LIGHTING)));
    // Counts the entries instead of asking getMode(), which answers INHERIT for a mode that is not
    // there.
    EXPECT_EQ(_stateSet->getModeList().count(GL_LIGHTING), 0u);
    EXPECT_EQ(row("Modes", "GL_LIGHTING"), nullptr);
    ASSERT_EQ(_steps.size(), 2u);
    EXPECT_EQ(_steps[1].name, "Remove Mode");

    // INHERIT is OSG's way of taking a mode out, and the row goes with it
    edit(row("Modes", "GL_FOG"), wxVariant(static_cast<long>(SA::INHERIT)));
    // GL_LIGHTING went before, so GL_FOG was the last entry and the list must now be empty.
    EXPECT_TRUE(_stateSet->getModeList().empty());
    EXPECT_EQ(row("Modes", "GL_FOG"), nullptr);

    // a texture unit offers the texture modes only, and adds to its unit
    wxPGProperty* addToUnit = row("Texture unit 0 modes", "Add mode");
    // The empty choice comes first and the nine texture modes follow in the order of their names,
    // not of their GL numbers.
    std::vector<wxString> textureModes = {"",
                                          "GL_TEXTURE_1D",
                                          "GL_TEXTURE_2D",
                                          "GL_TEXTURE_3D",
                                          "GL_TEXTURE_CUBE_MAP",
                                          "GL_TEXTURE_GEN_Q",
                                          "GL_TEXTURE_GEN_R",
                                          "GL_TEXTURE_GEN_S",
                                          "GL_TEXTURE_GEN_T",
                                          "GL_TEXTURE_RECTANGLE"};
    EXPECT_EQ(choices(addToUnit), textureModes);
    edit(addToUnit, wxVariant(static_cast<long>(0x8513))); // GL_TEXTURE_CUBE_MAP
    EXPECT_EQ(_stateSet->getTextureMode(0, 0x8513), ON);
    EXPECT_TRUE(_stateSet->getModeList().empty()) << "not a plain mode";
    EXPECT_EQ(row("Texture unit 0 modes", "GL_TEXTURE_CUBE_MAP")->GetValueAsString(), "ON");
}

// Floats, doubles and the float vectors get number rows, as do dvec3 and mat4, while integer and
// bool vectors, mat2 and mat3 share a plain text row with the numbers parted by semicolons. The
// help text names the GLSL type.
TEST_F(StateSetRowsTest, EveryUniformTypeHasARowOfItsOwn)
{
    struct Case
    {
        osg::ref_ptr<osg::Uniform> uniform;
        const char* rowClass;
        const char* text;
        const char* help;
    };
    osg::ref_ptr<osg::Uniform> ivec3 = new osg::Uniform(osg::Uniform::INT_VEC3, "iv");
    ivec3->set(1, -2, 3);
    osg::ref_ptr<osg::Uniform> uvec2 = new osg::Uniform(osg::Uniform::UNSIGNED_INT_VEC2, "uv");
    uvec2->set(5u, 6u);
    osg::ref_ptr<osg::Uniform> bvec2 = new osg::Uniform(osg::Uniform::BOOL_VEC2, "bv");
    bvec2->set(true, false);
    // Has to be made by type: a uniform built from a name and an int would be a plain int. The
    // value is still set as an int, the number of a texture unit.
    osg::ref_ptr<osg::Uniform> sampler = new osg::Uniform(osg::Uniform::SAMPLER_2D, "map");
    sampler->set(2);
    // The ref_ptr in each case keeps its uniform alive. Matrices are written row by row, and OSG
    // keeps a translation in the last row, so translate(1, 2, 3) ends in "1; 2; 3; 1".
    const Case cases[] = {
        {new osg::Uniform("f", 1.5f), "wxFloatProperty", "1.5", "Name: f\nType: float"},
        {new osg::Uniform("d", 0.25), "wxFloatProperty", "0.25", "Name: d\nType: double"},
        {new osg::Uniform("i", -3), "wxIntProperty", "-3", "Name: i\nType: int"},
        {new osg::Uniform("u", 7u), "wxUIntProperty", "7", "Name: u\nType: uint"},
        {new osg::Uniform("b", true), "wxBoolProperty", "True", "Name: b\nType: bool"},
        {new osg::Uniform("v2", osg::Vec2f(1, 2)), "wxOsgVec2fProperty", "1; 2", "Name: v2\nType: vec2"},
        {new osg::Uniform("v3", osg::Vec3f(1, 2, 3)), "wxOsgVec3fProperty", "1; 2; 3", "Name: v3\nType: vec3"},
        {new osg::Uniform("v4", osg::Vec4f(1, 2, 3, 4)), "wxOsgVec4fProperty", "1; 2; 3; 4", "Name: v4\nType: vec4"},
        {new osg::Uniform("dv", osg::Vec3d(0.5, 1, 2)), "wxOsgVec3dProperty", "0.5; 1; 2", "Name: dv\nType: dvec3"},
        {ivec3, "wxStringProperty", "1; -2; 3", "Name: iv\nType: ivec3"},
        {uvec2, "wxStringProperty", "5; 6", "Name: uv\nType: uvec2"},
        {bvec2, "wxStringProperty", "true; false", "Name: bv\nType: bvec2"},
        {new osg::Uniform("m2", osg::Matrix2(1, 2, 3, 4)), "wxStringProperty", "1; 2; 3; 4", "Name: m2\nType: mat2"},
        {new osg::Uniform("m3", osg::Matrix3(1, 0, 0, 0, 1, 0, 0, 0, 9)), "wxStringProperty",
         "1; 0; 0; 0; 1; 0; 0; 0; 9", "Name: m3\nType: mat3"},
        {new osg::Uniform("m4", osg::Matrixf::translate(1, 2, 3)), "wxOsgMatrixfProperty",
         "1; 0; 0; 0; 0; 1; 0; 0; 0; 0; 1; 0; 1; 2; 3; 1", "Name: m4\nType: mat4"},
        {sampler, "wxIntProperty", "2", "Name: map\nType: sampler2D"},
    };
    // A state set keeps its uniforms by name, and a second one of the same name would replace the
    // first, so the names in the table have to differ.
    for (const Case& c : cases)
        _stateSet->addUniform(c.uniform.get());
    show();
    for (const Case& c : cases)
    {
        const wxString name = c.uniform->getName();
        wxPGProperty* uniform = row("Uniforms", name);
        ASSERT_NE(uniform, nullptr) << name;
        EXPECT_EQ(osgPropertyClassName(uniform), c.rowClass) << name;
        EXPECT_EQ(uniform->GetValueAsString(), c.text) << name;
        EXPECT_EQ(uniform->GetHelpString(), c.help) << name;
    }
}

TEST_F(StateSetRowsTest, ArraysListTheirItems)
{
    // The third argument is the number of elements. The values are sums of powers of two, so float
    // and double agree on them exactly.
    osg::ref_ptr<osg::Uniform> weights = new osg::Uniform(osg::Uniform::FLOAT, "weights", 3);
    weights->setElement(0, 0.5f);
    weights->setElement(1, 0.25f);
    weights->setElement(2, 0.125f);
    _stateSet->addUniform(weights.get());
    show();
    wxPGProperty* array = row("Uniforms", "weights");
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->GetChildCount(), 3u);
    EXPECT_EQ(array->Item(0)->GetLabel(), "weights[0]");
    EXPECT_EQ(array->Item(2)->GetLabel(), "weights[2]");
    EXPECT_EQ(array->Item(1)->GetValueAsString(), "0.25");
    EXPECT_EQ(array->GetHelpString(), "Name: weights\nType: float[3]");

    // Typing into one item must write that element and leave its neighbours: 0.5, 0.25, 0.125
    // becomes 0.5, 4.5, 0.125.
    enterText(array->Item(1), "4.5");
    std::vector<double> after = {0.5, 4.5, 0.125};
    EXPECT_EQ(raw(weights.get()), after);
    ASSERT_EQ(_steps.size(), 1u);
    EXPECT_EQ(_steps[0].name, "Set Uniform");
    EXPECT_EQ(_steps[0].owner, weights.get()) << "the values are the uniform's own";
    EXPECT_EQ(_steps[0].object, _stateSet.get()) << "the state set stays shown";
}

TEST_F(StateSetRowsTest, UniformsTakeTypedValuesOfTheirTypeAndRefuseOthers)
{
    struct Case
    {
        osg::ref_ptr<osg::Uniform> uniform;
        const char* typed;
        // What raw() must read afterwards. Refused cases start from a uniform without a set value
        // and expect zeros, so "1; 2" for an ivec3 must not store even its first two numbers.
        std::vector<double> stored;
        const char* status;
    };
    const Case cases[] = {
        {new osg::Uniform("f", 1.5f), "2.25", {2.25}, ""},
        {new osg::Uniform("i", -3), "-7", {-7}, ""},
        {new osg::Uniform("u", 7u), "9", {9}, ""},
        {new osg::Uniform("v3", osg::Vec3f(1, 2, 3)), "4; 5; 6", {4, 5, 6}, ""},
        {new osg::Uniform(osg::Uniform::INT_VEC3, "iv"), "7; -8; 9", {7, -8, 9}, ""},
        {new osg::Uniform(osg::Uniform::BOOL_VEC2, "bv"), "false; true", {0, 1}, ""},
        {new osg::Uniform("m2", osg::Matrix2(1, 2, 3, 4)), "5; 6; 7; 8", {5, 6, 7, 8}, ""},
        {new osg::Uniform(osg::Uniform::SAMPLER_2D, "map"), "3", {3}, ""},
        {new osg::Uniform(osg::Uniform::INT_VEC3, "short"), "1; 2", {0, 0, 0},
         "\"1; 2\" is not a value of type ivec3: 3 values separated by \";\" are wanted."},
        {new osg::Uniform(osg::Uniform::UNSIGNED_INT_VEC2, "negative"), "-1; 2", {0, 0},
         "\"-1; 2\" is not a value of type uvec2: 2 values separated by \";\" are wanted."},
        {new osg::Uniform(osg::Uniform::BOOL_VEC2, "maybe"), "true; perhaps", {0, 0},
         "\"true; perhaps\" is not a value of type bvec2: 2 values separated by \";\" are wanted."},
    };
    for (const Case& c : cases)
    {
        // Leaves one uniform in the state set for each round. The uniforms of earlier rounds live
        // on through the table's ref_ptr.
        _stateSet->getUniformList().clear();
        _stateSet->addUniform(c.uniform.get());
        show();
        _steps.clear();
        _frame->GetStatusBar()->SetStatusText(wxString());
        enterText(row("Uniforms", c.uniform->getName()), c.typed);
        EXPECT_EQ(raw(c.uniform.get()), c.stored) << c.typed;
        if (c.status[0])
            EXPECT_EQ(statusText(), c.status) << c.typed;
        else
            EXPECT_FALSE(statusText().Contains("is not")) << c.typed;
        // A refused text must not be recorded as a step, an accepted one exactly once.
        EXPECT_EQ(_steps.size(), c.status[0] ? 0u : 1u) << c.typed;
    }

    // rows without a text editor: a check box and the matrix
    osg::ref_ptr<osg::Uniform> flag = new osg::Uniform("b", true);
    // Starts as the identity matrix, so the translation below changes three of its sixteen
    // numbers.
    osg::ref_ptr<osg::Uniform> matrix = new osg::Uniform("m4", osg::Matrixf());
    _stateSet->addUniform(flag.get());
    _stateSet->addUniform(matrix.get());
    show();
    edit(row("Uniforms", "b"), wxVariant(false));
    EXPECT_EQ(raw(flag.get()), std::vector<double>{0});
    // The variant is made from a double matrix although the uniform is a mat4 of floats. 4, 5 and
    // 6 are exact in both.
    edit(row("Uniforms", "m4"), wxOsgMatrixfPropertyClass::makeVariant(osg::Matrixd::translate(4, 5, 6)));
    std::vector<double> moved = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 4, 5, 6, 1};
    EXPECT_EQ(raw(matrix.get()), moved);
}

TEST_F(StateSetRowsTest, UniformsAreAddedByDeclarationAndRemoved)
{
    // Gives the last case, "int tint", a name that is already taken.
    _stateSet->addUniform(new osg::Uniform("tint", osg::Vec3f(1, 1, 1)));
    show();
    struct Case
    {
        const char* typed;
        const char* name;
        // UNDEFINED marks text that is no declaration, so no uniform of that name may appear. For
        // the duplicate this is the type of the uniform already there, which must stay a vec3.
        osg::Uniform::Type type;
        unsigned int elements;
        const char* status;
    };
    // Spaces around and between type and name do not matter. An unknown type, a name that begins
    // with a digit and an array of 0 elements are refused with the same message, which quotes the
    // text as typed.
    const Case cases[] = {
        {"float glow", "glow", osg::Uniform::FLOAT, 1, ""},
        {"vec4 weights[4]", "weights", osg::Uniform::FLOAT_VEC4, 4, ""},
        {"  sampler2D   map ", "map", osg::Uniform::SAMPLER_2D, 1, ""},
        {"uvec2 cells", "cells", osg::Uniform::UNSIGNED_INT_VEC2, 1, ""},
        {"dmat4 view", "view", osg::Uniform::DOUBLE_MAT4, 1, ""},
        {"vec5 bad", "bad", osg::Uniform::UNDEFINED, 0,
         "\"vec5 bad\" is not a uniform's declaration: a GLSL type and a name, with [count] for an array, are "
         "wanted (vec3 tint, float weights[4])."},
        {"float 2x", "2x", osg::Uniform::UNDEFINED, 0,
         "\"float 2x\" is not a uniform's declaration: a GLSL type and a name, with [count] for an array, are "
         "wanted (vec3 tint, float weights[4])."},
        {"float none[0]", "none", osg::Uniform::UNDEFINED, 0,
         "\"float none[0]\" is not a uniform's declaration: a GLSL type and a name, with [count] for an array, "
         "are wanted (vec3 tint, float weights[4])."},
        {"int tint", "tint", osg::Uniform::FLOAT_VEC3, 1, "The state set holds a uniform named \"tint\" already."},
    };
    for (const Case& c : cases)
    {
        _steps.clear();
        _frame->GetStatusBar()->SetStatusText(wxString());
        // Looked up in each round, because adding a uniform lists the rows again.
        enterText(row("Uniforms", "Add uniform"), c.typed);
        const osg::Uniform* added = _stateSet->getUniform(c.name);
        if (c.status[0])
            EXPECT_EQ(statusText(), c.status) << c.typed;
        else
            EXPECT_FALSE(statusText().Contains("is not")) << c.typed;
        if (c.type == osg::Uniform::UNDEFINED)
        {
            EXPECT_EQ(added, nullptr) << c.typed;
            EXPECT_TRUE(_steps.empty()) << c.typed;
            // Nothing was added, so there is no uniform to look into. The duplicate does not stop
            // here, since getUniform() finds the older "tint".
            continue;
        }
        ASSERT_NE(added, nullptr) << c.typed;
        EXPECT_EQ(added->getType(), c.type) << c.typed;
        EXPECT_EQ(added->getNumElements(), c.elements) << c.typed;
        EXPECT_EQ(_steps.size(), c.status[0] ? 0u : 1u) << c.typed;
        // Checked for the duplicate as well: its text is cleared although nothing was added.
        EXPECT_EQ(row("Uniforms", "Add uniform")->GetValueAsString(), "") << "emptied for the next";
    }
    EXPECT_NE(row("Uniforms", "glow"), nullptr);
    ASSERT_NE(row("Uniforms", "weights"), nullptr);
    EXPECT_EQ(row("Uniforms", "weights")->GetChildCount(), 4u);

    // Sorted by name, not in the order they were added, after the empty choice.
    std::vector<wxString> removable = {"", "cells", "glow", "map", "tint", "view", "weights"};
    EXPECT_EQ(choices(row("Uniforms", "Remove uniform")), removable);
    _steps.clear();
    // Here the value is the uniform's place counted from 0 without the empty choice: cells 0, glow
    // 1, map 2, tint 3. The mode rows use GL numbers instead.
    edit(row("Uniforms", "Remove uniform"), wxVariant(3L)); // "tint", the fourth uniform
    EXPECT_EQ(_stateSet->getUniform("tint"), nullptr);
    // Five were added to "tint", which makes six, and one is gone.
    EXPECT_EQ(_stateSet->getUniformList().size(), 5u);
    EXPECT_EQ(row("Uniforms", "tint"), nullptr);
    ASSERT_EQ(_steps.size(), 1u);
    EXPECT_EQ(_steps[0].name, "Remove Uniform");
    EXPECT_EQ(_steps[0].owner, _stateSet.get());
}
