// The property inspector on a real grid: the rows reflection gives for an
// object, writing edited rows back, the history, following pointers and the
// override value of a state attribute.
#include "inspector/wxOsgPropGrid.h"
#include "inspector/ImageThumbnailProperty.h"
#include "support/RowTyping.h"
#include "valueprops/OsgValueProperties.h"

#include <osg/BlendFunc>
#include <osg/Depth>
#include <osg/Array>
#include <osg/Geode>
#include <osg/Light>
#include <osg/LineWidth>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/Texture2D>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <osgDB/ReaderWriter>
#include <osgDB/Registry>
#include <osgField/ElapsedTime.h>
#include <osgIntrospection/ClassReflector.h>
#include <osgText/Text>
#include <zel/ReflectorManager.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

namespace {

// Gives each test its own frame and grid, while the reflector manager is shared by the whole
// suite. Tests show an object, find rows by category and label, then change them through edit() or
// enterText(), which go through the grid's events and not straight to the object. Handlers may
// post further events, so the helpers run wxYield() before a test looks at the outcome. Rows are
// plain pointers owned by the grid; look them up again after another object is shown.
class InspectorTest : public testing::Test
{
protected:
    // The manager is made before the first test, because the grid's rows come from reflection. The
    // static reference holds it between tests until TearDownTestSuite() drops it.
    static void SetUpTestSuite() { reflector() = new zel::ReflectorManager; }
    static void TearDownTestSuite() { reflector() = nullptr; }
    static osg::ref_ptr<zel::ReflectorManager>& reflector()
    {
        // A static inside the function is built on first use, so the fixture needs no separate
        // definition of a static member. It is null until SetUpTestSuite() fills it.
        static osg::ref_ptr<zel::ReflectorManager> manager;
        return manager;
    }

    void SetUp() override
    {
        // The frame has no parent and is held by a plain pointer: wxWidgets windows are not
        // reference counted, and TearDown() ends this one. The grid is its child and goes with it.
        _frame = new wxFrame(nullptr, wxID_ANY, "inspector", wxDefaultPosition, wxSize(400, 700));
        _grid = new wxOsgPropGrid(_frame, 39, wxDefaultPosition, wxDefaultSize,
                                  wxPG_TOOLBAR | wxPG_DESCRIPTION | wxPG_BOLD_MODIFIED | wxPG_SPLITTER_AUTO_CENTER,
                                  "propGrid");
        // The handler sits on the frame, not on the grid: command events travel up to parent
        // windows, so this also checks that the notice gets out of the grid to its surroundings.
        _frame->Bind(wxEVT_PROPGRID_OBJECT_CHANGED, [this](wxCommandEvent& event) {
            _changed.push_back(static_cast<osg::Referenced*>(event.GetClientData()));
        });
        _frame->Show();
    }

    // Destroy() and not delete: wxWidgets puts off deleting a top-level window until events still
    // pending for it are dealt with.
    void TearDown() override { _frame->Destroy(); }

    /** The row at `path` ("osg::MatrixTransform/Matrix"), by labels. */
    wxPGProperty* row(const wxString& category, const wxString& label)
    {
        // Gives null both for an unknown category and for a label not found in it, so tests assert
        // on the result before using it. Only direct children are searched, and the first match
        // wins; deeper rows are reached with child() or rowAt().
        wxPGProperty* cat = _grid->GetGrid()->GetPropertyByName(category);
        if (!cat)
            return nullptr;
        for (unsigned int i = 0; i < cat->GetChildCount(); ++i)
            if (cat->Item(i)->GetLabel() == label)
                return cat->Item(i);
        return nullptr;
    }

    // A null parent gives null, because the loop condition tests it first. Lookups can therefore
    // be chained, and one check at the end covers a row missing at any step.
    wxPGProperty* child(wxPGProperty* parent, const wxString& label)
    {
        for (unsigned int i = 0; parent && i < parent->GetChildCount(); ++i)
            if (parent->Item(i)->GetLabel() == label)
                return parent->Item(i);
        return nullptr;
    }

    std::vector<wxString> categories()
    {
        std::vector<wxString> names;
        // This flag makes the iterator stop at category rows alone, in the order the grid lists
        // them. Tests rely on that order when they compare the whole list or take front().
        wxPropertyGridIterator it = _grid->GetGrid()->GetIterator(wxPG_ITERATE_CATEGORIES);
        for (; !it.AtEnd(); ++it)
            names.push_back((*it)->GetLabel());
        return names;
    }

    /** Changes a row's value as an edit does: the grid's changed event follows. */
    void edit(wxPGProperty* property, const wxVariant& value)
    {
        // A fatal assertion in a helper leaves only the helper: the test is marked as failed but
        // carries on after the call.
        ASSERT_NE(property, nullptr);
        // ChangePropertyValue() sends the grid's changed event, which SetPropertyValue() would not
        // do, and it is that event which leads to the write into the object.
        _grid->GetGrid()->ChangePropertyValue(property, value);
        wxYield();
    }

    /** Replaces the text in a row's editor with `text` and presses Enter,
     *  as a user typing over it does (the editor's real text events). */
    void enterText(wxPGProperty* property, const wxString& text)
    {
        // Unlike edit(), which hands over a ready variant, this way also covers turning text into
        // a value. The lambda gives the helper its means of processing pending events.
        typeOverRow(_grid->GetGrid(), property, text, [] { wxYield(); });
    }

    /** A path of labels: a top row of `category`, then child labels. */
    wxPGProperty* rowAt(const wxString& category, const wxString& path)
    {
        // "Matrix/[1][1]" becomes "Matrix", looked up as a top row, and "[1][1]", looked up below
        // it. The path must not be empty, as the first step is read without a check.
        wxArrayString steps = wxSplit(path, '/');
        wxPGProperty* found = row(category, steps[0]);
        for (size_t i = 1; i < steps.size(); ++i)
            found = child(found, steps[i]);
        return found;
    }

    // Sends the toolbar event a click would send, with the toolbar as its source. The button's
    // enabled state is not consulted here, so tests that care about it ask GetToolEnabled().
    void tool(int id)
    {
        wxCommandEvent event(wxEVT_TOOL, id);
        event.SetEventObject(_grid->GetToolBar());
        _grid->GetToolBar()->GetEventHandler()->ProcessEvent(event);
        wxYield();
    }

    wxFrame* _frame = nullptr;
    wxOsgPropGrid* _grid = nullptr;
    // The objects named by the changed events, oldest first. These pointers hold no reference, so
    // an object may be gone by the time a test looks; compare them as addresses and do not follow
    // them.
    std::vector<osg::Referenced*> _changed;
};

} // namespace

TEST_F(InspectorTest, MatrixTransformShowsItsTypeItsBaseAndObject)
{
    // OSG keeps a translation in the matrix's fourth row, so 1, 2, 3 turn up as the thirteenth to
    // fifteenth numbers of the row's text, just before the last 1.
    osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform(osg::Matrix::translate(1, 2, 3));
    transform->setName("wheel");
    _grid->setObject(transform.get(), false, false, true);
    std::vector<wxString> expected = {"osg::MatrixTransform", "osg::Transform", "osg::Object"};
    EXPECT_EQ(categories(), expected) << "indirect bases (group, node) are not listed";

    wxPGProperty* matrix = row("osg::MatrixTransform", "Matrix");
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(osgPropertyClassName(matrix), "wxOsgMatrixdProperty");
    EXPECT_EQ(matrix->GetValueAsString(), "1; 0; 0; 0; 0; 1; 0; 0; 0; 0; 1; 0; 1; 2; 3; 1");
    // The help ends after the type for a property that can be set. One that cannot gets a further
    // "Read-only" line, which ReadOnlyPropertiesAreDisabledAndSaySo checks.
    EXPECT_EQ(matrix->GetHelpString(), "Name: Matrix\nType: osg::Matrixd\n");

    wxPGProperty* frame = row("osg::Transform", "ReferenceFrame");
    ASSERT_NE(frame, nullptr);
    // An enumeration is shown by the name of its value, though it is written through its integer,
    // as the enumeration case of EditedRowsAreWrittenBackByType does.
    EXPECT_EQ(frame->GetValueAsString(), "RELATIVE_RF");
    wxPGProperty* name = row("osg::Object", "Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetValueAsString(), "wheel");
}

TEST_F(InspectorTest, MaterialColoursAreListedPerFace)
{
    osg::ref_ptr<osg::Material> material = new osg::Material;
    // The two faces get different colours so that a mix-up of front and back would show. The
    // fractions are exact in binary, which lets the comparisons below use plain equality.
    material->setDiffuse(osg::Material::FRONT, osg::Vec4(1.0f, 0.5f, 0.25f, 1.0f));
    material->setDiffuse(osg::Material::BACK, osg::Vec4(0.0f, 0.0f, 1.0f, 1.0f));
    _grid->setObject(material.get(), false, false, true);
    wxPGProperty* diffuse = row("osg::Material", "Diffuse");
    ASSERT_NE(diffuse, nullptr);
    EXPECT_EQ(osgPropertyClassName(diffuse), "wxParentProperty");
    wxPGProperty* front = child(diffuse, "FRONT");
    wxPGProperty* back = child(diffuse, "BACK");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(front->GetValueAsString(), "1; 0.5; 0.25; 1");
    EXPECT_EQ(back->GetValueAsString(), "0; 0; 1; 1");

    // editing one face writes every face of the container again, as shown
    edit(child(back, "Z"), wxVariant(0.5));
    // Z is the third component, so blue goes from 1 to 0.5. The front is checked as well because
    // it is written again in the same edit and must come through unchanged.
    EXPECT_EQ(material->getDiffuse(osg::Material::BACK), osg::Vec4(0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_EQ(material->getDiffuse(osg::Material::FRONT), osg::Vec4(1.0f, 0.5f, 0.25f, 1.0f));
}

TEST_F(InspectorTest, ChildrenArePointerRowsThatCanBeFollowed)
{
    osg::ref_ptr<osg::Group> group = new osg::Group;
    osg::ref_ptr<osg::Geode> a = new osg::Geode, b = new osg::Geode, c = new osg::Geode;
    group->addChild(a.get());
    group->addChild(b.get());
    group->addChild(c.get());
    _grid->setObject(group.get(), false, false, true);

    wxPGProperty* children = row("osg::Group", "Children");
    ASSERT_NE(children, nullptr);
    ASSERT_EQ(children->GetChildCount(), 3u);
    EXPECT_EQ(children->Item(1)->GetLabel(), "Children[1]");
    EXPECT_EQ(osgPropertyClassName(children->Item(1)), "wxOsgPointerProperty");
    // Room to spare: "0x", sixteen digits and the closing zero take 19 characters.
    char address[32];
    // uintptr_t may be a different type on each platform; the cast makes the argument match %llX.
    std::snprintf(address, sizeof(address), "0x%016llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(b.get())));
    EXPECT_EQ(children->Item(1)->GetValueAsString(), address) << "0x and sixteen upper-case digits";

    // following the pointer shows the child, records it and says so
    _grid->GetGrid()->ChangePropertyValue(children->Item(1), children->Item(1)->GetValue());
    // The row was "changed" to the value it already had: for a pointer row the changed event is
    // the request to follow it. The new object may appear only after some event processing, so the
    // loop yields up to five times and stops early once it is there. A broken follow then fails
    // the checks below instead of hanging.
    for (int i = 0; i < 5 && _grid->getCurrentObject() != b.get(); ++i)
        wxYield();
    EXPECT_EQ(_grid->getCurrentObject(), b.get());
    ASSERT_FALSE(_changed.empty());
    // The last entry is compared, not the number of entries, since showing the group may have sent
    // an event of its own.
    EXPECT_EQ(_changed.back(), b.get());
    // The history runs from oldest to newest and includes the object the user started from.
    std::vector<osg::Referenced*> history = {group.get(), b.get()};
    EXPECT_EQ(_grid->getHistory(), history);
}

TEST_F(InspectorTest, ReadOnlyPropertiesAreDisabledAndSaySo)
{
    osg::ref_ptr<osgField::ElapsedTime> time = new osgField::ElapsedTime;
    // Gives the object a value other than zero, so that the row's text proves it was read from the
    // object.
    time->update(2.5);
    _grid->setObject(time.get(), false, false, true);
    wxPGProperty* value = row("osgField::ElapsedTime", "Value");
    ASSERT_NE(value, nullptr);
    EXPECT_FALSE(value->IsEnabled());
    EXPECT_EQ(value->GetValueAsString(), "2.5");
    EXPECT_EQ(value->GetHelpString(), "Name: Value\nType: double\nRead-only");

    // a pointer row stays usable though it cannot be set: it only follows
    osg::ref_ptr<osg::Group> group = new osg::Group;
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    group->addChild(geode.get());
    _grid->setObject(geode.get(), false, false, true);
    // The test does not depend on which class declares Parents: it tries the categories in turn
    // and keeps the first match.
    wxPGProperty* parents = nullptr;
    for (const char* category : {"osg::Geode", "osg::Group", "osg::Node", "osg::Object"})
        if (!parents)
            parents = row(category, "Parents");
    ASSERT_NE(parents, nullptr);
    ASSERT_EQ(parents->GetChildCount(), 1u);
    // Following a pointer starts with a change of its row, so disabling the row, as is done for
    // the number above, would make the parent unreachable.
    EXPECT_TRUE(parents->Item(0)->IsEnabled());
}

// One edit and the proof that it arrived. make() and check() belong together: check() casts
// without a test to the type that make() created.
struct WriteCase
{
    const char* what;
    std::function<osg::ref_ptr<osg::Referenced>()> make;
    const char* category;
    const char* label;
    // Steps are separated by slashes: "vector[0]/X" is the component X of the first element.
    const char* child;            // a component row to edit, or null for the row itself
    // The variant's type has to suit the row: integers and enumerations travel as long,
    // floating-point numbers as double, whatever the width of the object's own field.
    wxVariant value;
    std::function<bool(osg::Referenced*)> check;
};

TEST_F(InspectorTest, EditedRowsAreWrittenBackByType)
{
    // The Vec4ub case enters 300, which does not fit 8 bits: 300 - 256 = 44 is what arrives. The
    // float case uses 3.5, which a float holds exactly, so its check can compare with ==.
    const std::vector<WriteCase> cases = {
        {"string", [] { return osg::ref_ptr<osg::Referenced>(new osg::Group); }, "osg::Object", "Name", nullptr,
         wxVariant("renamed"), [](osg::Referenced* o) { return static_cast<osg::Group*>(o)->getName() == "renamed"; }},
        {"enumeration as its int", [] { return osg::ref_ptr<osg::Referenced>(new osg::MatrixTransform); },
         "osg::Transform", "ReferenceFrame", nullptr, wxVariant(static_cast<long>(osg::Transform::ABSOLUTE_RF)),
         [](osg::Referenced* o) {
             return static_cast<osg::Transform*>(o)->getReferenceFrame() == osg::Transform::ABSOLUTE_RF;
         }},
        {"bool", [] { return osg::ref_ptr<osg::Referenced>(new osg::Geometry); }, "osg::Drawable",
         "UseDisplayList", nullptr, wxVariant(false),
         [](osg::Referenced* o) { return !static_cast<osg::Geometry*>(o)->getUseDisplayList(); }},
        {"unsigned int", [] { return osg::ref_ptr<osg::Referenced>(new osg::Group); }, "osg::Node", "NodeMask",
         nullptr, wxVariant(static_cast<long>(5)),
         [](osg::Referenced* o) { return static_cast<osg::Group*>(o)->getNodeMask() == 5u; }},
        {"float", [] { return osg::ref_ptr<osg::Referenced>(new osg::LineWidth); }, "osg::LineWidth", "Width",
         nullptr, wxVariant(3.5), [](osg::Referenced* o) { return static_cast<osg::LineWidth*>(o)->getWidth() == 3.5f; }},
        {"Vec4ub component wraps to its 8 bits", [] { return osg::ref_ptr<osg::Referenced>(new osg::Vec4ubArray(1)); },
         "osg::Vec4ubArray", "vector", "vector[0]/X", wxVariant(300.0),
         [](osg::Referenced* o) { return (*static_cast<osg::Vec4ubArray*>(o))[0].x() == 44; }},
        {"matrix component, written as doubles", [] { return osg::ref_ptr<osg::Referenced>(new osg::MatrixTransform); },
         "osg::MatrixTransform", "Matrix", "[3][1]", wxVariant(2.5),
         [](osg::Referenced* o) {
             // A new transform holds the identity, so setting row 3, column 1 alone gives a pure
             // move of 2.5 along y. Comparing the whole matrix also shows that the other fifteen
             // numbers survived.
             return static_cast<osg::MatrixTransform*>(o)->getMatrix() == osg::Matrix::translate(0.0, 2.5, 0.0);
         }},
    };
    for (const WriteCase& c : cases)
    {
        // A new object for each case keeps one edit from influencing the next. This reference
        // keeps it alive until check() has looked at it.
        osg::ref_ptr<osg::Referenced> object = c.make();
        _grid->setObject(object.get(), false, false, true);
        wxPGProperty* target = row(c.category, c.label);
        ASSERT_NE(target, nullptr) << c.what;
        // a path of child labels below the row
        if (c.child)
            for (const wxString& step : wxSplit(c.child, '/'))
                target = child(target, step);
        // One check after the loop is enough, since child() passes a null through the remaining
        // steps.
        ASSERT_NE(target, nullptr) << c.what;
        edit(target, c.value);
        EXPECT_TRUE(c.check(object.get())) << c.what;
    }
}

namespace {

/** The object as a scene file of it would hold it: written as .osgb. */
std::string osgbOf(const osg::Object* object)
{
    // The registry finds the writer by extension, loading the plugin if need be, and gives null if
    // there is none.
    osgDB::ReaderWriter* writer = osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
    std::ostringstream bytes;
    // The null test comes first so that a missing writer is not called. ADD_FAILURE() is used
    // because the fatal assertions cannot stand in a function that returns a value; the caller
    // therefore checks for an empty result itself. Binary output keeps the exact bits of a number,
    // so even the smallest change shows, which rounded text could hide.
    if (!writer || !writer->writeObject(*object, bytes).success())
        ADD_FAILURE() << "the object could not be written as .osgb";
    return bytes.str();
}

// A row and the text it is expected to show. The same text is then typed back in, so `shown` is
// both the expected output and the input.
struct OwnTextCase
{
    const char* what;
    std::function<osg::ref_ptr<osg::Object>()> make;
    const char* category;
    const char* path;  // labels from the top row down to the row entered
    const char* shown;
};

osg::ref_ptr<osg::Object> materialWithFrontColours()
{
    osg::ref_ptr<osg::Material> material = new osg::Material;
    // Numbers such as 0.8 have no exact float: 0.8f widened to double is about 0.800000012. A row
    // has to show the short text and still recognise it as the value already held.
    material->setAmbient(osg::Material::FRONT, osg::Vec4(0.00714286f, 0.00169011f, 0.0f, 1.0f));
    material->setDiffuse(osg::Material::FRONT, osg::Vec4(0.8f, 0.8f, 0.8f, 1.0f));
    material->setShininess(osg::Material::FRONT, 12.8f);
    return material;
}

} // namespace

TEST_F(InspectorTest, EnteringARowsOwnTextWritesNothing)
{
    // Holds one entry for each call of the listener: the step's name and how many property changes
    // it carried. The listener refers to this local, so rows must not be edited once the test body
    // has ended.
    std::vector<std::pair<wxString, size_t>> steps;
    _grid->setChangeListener([&steps](const wxString& name, const std::vector<PropertyChange>& changes) {
        steps.emplace_back(name, changes.size());
    });
    const std::vector<OwnTextCase> cases = {
        {"float colour", materialWithFrontColours, "osg::Material", "Diffuse/FRONT", "0.8; 0.8; 0.8; 1"},
        {"float component", materialWithFrontColours, "osg::Material", "Diffuse/FRONT/X", "0.8"},
        {"float colour of many digits", materialWithFrontColours, "osg::Material", "Ambient/FRONT",
         "0.00714286; 0.00169011; 0; 1"},
        {"float row", materialWithFrontColours, "osg::Material", "Shininess/FRONT", "12.8"},
        {"large float row",
         [] {
             osg::ref_ptr<osg::LineWidth> width = new osg::LineWidth(1e20f);
             return osg::ref_ptr<osg::Object>(width);
         },
         "osg::LineWidth", "Width", "1e+20"},
        {"double row",
         [] {
             // Thirteen digits are more than a float can carry, so this row shows whether a double
             // is cut down to float on its way to the text or back.
             osg::ref_ptr<osg::Depth> depth = new osg::Depth(osg::Depth::LESS, 0.1234567890123, 1.0);
             return osg::ref_ptr<osg::Object>(depth);
         },
         "osg::Depth", "ZNear", "0.1234567890123"},
        {"double matrix near zero",
         [] {
             // A quarter turn about x with rounding left in it. The tiny element must not be shown
             // or written back as a plain 0.
             osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform(
                 osg::Matrixd(1, 0, 0, 0, 0, 3.42285e-08, -1, 0, 0, 1, 3.42285e-08, 0, 0, 0, 0, 1));
             return osg::ref_ptr<osg::Object>(transform);
         },
         "osg::MatrixTransform", "Matrix/[1][1]", "3.42285e-08"},
        {"double vector",
         [] {
             osg::ref_ptr<osg::PositionAttitudeTransform> transform = new osg::PositionAttitudeTransform;
             // Negative zero equals zero under ==, so a lost sign would escape an ordinary
             // comparison; the text "-0" and the comparison of bytes both catch it.
             transform->setPosition(osg::Vec3d(-0.0, 1e-07, 1e20));
             return osg::ref_ptr<osg::Object>(transform);
         },
         "osg::PositionAttitudeTransform", "Position", "-0; 1e-07; 1e+20"},
    };
    for (const OwnTextCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        osg::ref_ptr<osg::Object> object = c.make();
        _grid->setObject(object.get(), false, false, true);
        wxPGProperty* target = rowAt(c.category, c.path);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->GetValueAsString(), c.shown);
        // Taken after the object is shown, so the comparison covers the typing and nothing
        // earlier.
        const std::string before = osgbOf(object.get());
        ASSERT_FALSE(before.empty());
        // Drops whatever earlier cases recorded, so a failure is reported under its own case.
        steps.clear();
        enterText(target, c.shown);
        EXPECT_TRUE(steps.empty()) << "a step \"Set " << (steps.empty() ? wxString() : steps[0].first) << "\"";
        // Compared inside EXPECT_TRUE so that a failure does not print two blocks of binary data.
        EXPECT_TRUE(osgbOf(object.get()) == before) << "the object's .osgb bytes changed";
    }
}

TEST_F(InspectorTest, AnEditedFloatIsWrittenAsTheFloatItRoundsTo)
{
    size_t steps = 0;
    _grid->setChangeListener([&steps](const wxString&, const std::vector<PropertyChange>&) { ++steps; });
    osg::ref_ptr<osg::LineWidth> width = new osg::LineWidth(0.8f);
    _grid->setObject(width.get(), false, false, true);
    // The text is read with more digits than a float has; the nearest float, written shortest, is
    // 0.12345679. That number must reach the object, and the edit must count as a single step.
    enterText(row("osg::LineWidth", "Width"), "0.1234567890123");
    EXPECT_EQ(width->getWidth(), 0.12345679f);
    EXPECT_EQ(steps, 1u);
    EXPECT_EQ(row("osg::LineWidth", "Width")->GetValueAsString(), "0.12345679");
    // The row must hold the float widened to double and not the typed 0.1234567890123. Otherwise
    // the row and the object would disagree about the current value.
    EXPECT_EQ(row("osg::LineWidth", "Width")->GetValue().GetDouble(), static_cast<double>(0.12345679f))
        << "the row holds the number written";

    osg::ref_ptr<osg::Light> light = new osg::Light;
    light->setDiffuse(osg::Vec4(0.8f, 0.8f, 0.8f, 1.0f));
    _grid->setObject(light.get(), false, false, true);
    // The first half of the test has counted one step; starting from zero keeps the two halves
    // apart.
    steps = 0;
    enterText(rowAt("osg::Light", "Diffuse/Y"), "0.8000001");
    // Floats near 0.8 lie about 0.00000006 apart: 0.8f is about 0.80000001 and the next one about
    // 0.80000007. The typed 0.8000001 is nearest to the latter, so a comparison with a tolerance
    // would wrongly take this edit for no change.
    EXPECT_EQ(light->getDiffuse().y(), std::nextafter(0.8f, 1.0f)) << "the next float above 0.8 is a change";
    EXPECT_EQ(steps, 1u);
    EXPECT_EQ(row("osg::Light", "Diffuse")->GetValueAsString(), "0.8; 0.8000001; 0.8; 1");
}

TEST_F(InspectorTest, HistoryCutsWhatFollowsWhenANewObjectIsShown)
{
    // The four references keep the objects alive throughout, so an entry missing from the history
    // was cut and not skipped as destroyed.
    osg::ref_ptr<osg::Group> a = new osg::Group, b = new osg::Group, c = new osg::Group, d = new osg::Group;
    _grid->setObject(a.get(), false, false, true);
    _grid->setObject(b.get(), false, false, true);
    _grid->setObject(c.get(), false, false, true);
    tool(wxOsgPropGrid::TOOL_PREVIOUS);
    tool(wxOsgPropGrid::TOOL_PREVIOUS);
    EXPECT_EQ(_grid->getCurrentObject(), a.get());
    _grid->setObject(d.get(), false, false, true);
    std::vector<osg::Referenced*> expected = {a.get(), d.get()};
    // Going back twice from c leads to a, with b and c still ahead. Showing d there drops both and
    // puts d after a, so there is a previous entry but no next one.
    EXPECT_EQ(_grid->getHistory(), expected);
    EXPECT_TRUE(_grid->GetToolBar()->GetToolEnabled(wxOsgPropGrid::TOOL_PREVIOUS));
    EXPECT_FALSE(_grid->GetToolBar()->GetToolEnabled(wxOsgPropGrid::TOOL_NEXT));
}

TEST_F(InspectorTest, HistoryPassesOverDestroyedObjects)
{
    osg::ref_ptr<osg::Group> a = new osg::Group, c = new osg::Group;
    _grid->setObject(a.get(), false, false, true);
    {
        // The inner scope holds the only reference to b outside the grid. c is shown before the
        // scope ends, so b is destroyed as a past entry and not while on display. This works only
        // as long as the history does not keep its objects alive.
        osg::ref_ptr<osg::Group> b = new osg::Group;
        _grid->setObject(b.get(), false, false, true);
        _grid->setObject(c.get(), false, false, true);
    }
    tool(wxOsgPropGrid::TOOL_PREVIOUS);
    EXPECT_EQ(_grid->getCurrentObject(), a.get()) << "the destroyed entry is passed over";
}

TEST_F(InspectorTest, ShowingTheSameObjectAgainNeedsForce)
{
    osg::ref_ptr<osg::Group> group = new osg::Group;
    _grid->setObject(group.get(), false, false, false);
    // The first showing may already have sent events, so later counts are measured from here.
    size_t events = _changed.size();
    _grid->setObject(group.get(), false, false, false);
    EXPECT_EQ(_changed.size(), events) << "nothing happens without force";
    tool(wxOsgPropGrid::TOOL_RELOAD);
    EXPECT_EQ(_changed.size(), events + 1) << "Reload lists it again and says so";
    // Reload lists the object anew but adds no second history entry for it.
    EXPECT_EQ(_grid->getHistory().size(), 1u);
}

/** OSG keeps OVERRIDE and PROTECTED with an attribute and ON with its modes:
 *  the controls show both, and a plain attribute writes both. */
TEST_F(InspectorTest, OverrideControlsFollowAndWriteTheAttributesEntry)
{
    osg::ref_ptr<osg::StateSet> stateSet = new osg::StateSet;
    osg::ref_ptr<osg::BlendFunc> blend = new osg::BlendFunc;
    // OSG splits this value: the attribute's entry keeps the OVERRIDE bit, while the GL_BLEND mode
    // gets ON and OVERRIDE together, 1 + 2 = 3. The tick box and the combo box show those two
    // parts.
    stateSet->setAttributeAndModes(blend.get(), osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE);

    _grid->setObject(stateSet.get(), false, false, true);
    // A state set is not itself an attribute, so there is no entry for the controls to act on.
    EXPECT_FALSE(_grid->getOverrideOnBox()->IsEnabled());
    EXPECT_FALSE(_grid->getOverrideCombo()->IsEnabled());

    // Only the attribute is handed over; the values shown come from the state set that contains
    // it.
    _grid->setObject(blend.get(), false, false, true);
    EXPECT_TRUE(_grid->getOverrideOnBox()->IsEnabled());
    EXPECT_TRUE(_grid->getOverrideOnBox()->GetValue());
    EXPECT_EQ(_grid->getOverrideCombo()->GetValue(), "OVERRIDE");

    _grid->getOverrideCombo()->SetSelection(2); // PROTECTED, with On still ticked
    // SetSelection() sends no event in wxWidgets, so the choice has to be announced by hand for
    // the grid to act on it.
    wxCommandEvent selected(wxEVT_COMBOBOX, wxOsgPropGrid::TOOL_OVERRIDE_COMBO);
    selected.SetEventObject(_grid->getOverrideCombo());
    _grid->getOverrideCombo()->GetEventHandler()->ProcessEvent(selected);
    // PROTECTED is 4 and ON is 1. The mode takes their sum, while the attribute's entry checked
    // next takes the 4 alone.
    EXPECT_EQ(stateSet->getMode(GL_BLEND), 5u) << "PROTECTED with On is 5";
    EXPECT_EQ(stateSet->getAttributePair(osg::StateAttribute::BLENDFUNC)->second,
              static_cast<unsigned int>(osg::StateAttribute::PROTECTED));
}

TEST_F(InspectorTest, TextureInTwoUnitsShowsTheHigherAndWritesBoth)
{
    osg::ref_ptr<osg::StateSet> stateSet = new osg::StateSet;
    osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D;
    // One texture in two units means two entries behind a single combo box: 2 for OVERRIDE in unit
    // 0 and 4 for PROTECTED in unit 3. The box shows the 4.
    stateSet->setTextureAttribute(0, texture.get(), osg::StateAttribute::OVERRIDE);
    stateSet->setTextureAttribute(3, texture.get(), osg::StateAttribute::PROTECTED);
    _grid->setObject(texture.get(), false, false, true);
    EXPECT_EQ(_grid->getOverrideCombo()->GetValue(), "PROTECTED");

    _grid->getOverrideCombo()->SetSelection(1); // OVERRIDE
    wxCommandEvent selected(wxEVT_COMBOBOX, wxOsgPropGrid::TOOL_OVERRIDE_COMBO);
    selected.SetEventObject(_grid->getOverrideCombo());
    _grid->getOverrideCombo()->GetEventHandler()->ProcessEvent(selected);
    // Unit 0 had OVERRIDE from the start and must keep it; unit 3 shows that the choice replaces
    // PROTECTED and is not added to it.
    EXPECT_EQ(stateSet->getTextureAttributePair(0, osg::StateAttribute::TEXTURE)->second,
              static_cast<unsigned int>(osg::StateAttribute::OVERRIDE));
    EXPECT_EQ(stateSet->getTextureAttributePair(3, osg::StateAttribute::TEXTURE)->second,
              static_cast<unsigned int>(osg::StateAttribute::OVERRIDE));
}

TEST_F(InspectorTest, ObjectsWithoutReflectionGetNoRows)
{
    // Declared here and never given to the reflection, so the grid can find no properties for it.
    struct Unreflected : osg::Referenced
    {
    };
    osg::ref_ptr<osg::Referenced> plain = new Unreflected;
    _grid->setObject(plain.get(), false, false, true);
    EXPECT_TRUE(categories().empty());
    _grid->setObject(nullptr, false, false, false);
    EXPECT_EQ(_grid->getCurrentObject(), nullptr);
    // The one entry is the object without rows: it is recorded like others, and showing null
    // clears the current object without touching the history.
    EXPECT_EQ(_grid->getHistory().size(), 1u) << "null is never recorded";
}

namespace {

/** An object with the integer widths no OSG class reflects (64 bits,
 *  unsigned long) beside a 32-bit one; counts the writes it receives. */
class IntegerHolder : public osg::Object
{
public:
    IntegerHolder() = default;
    // META_Object's clone() needs this constructor. It copies the osg::Object part and leaves the
    // numbers at their initial 0.
    IntegerHolder(const IntegerHolder& other, const osg::CopyOp& copyOp) : osg::Object(other, copyOp) {}
    META_Object(scenewrightTest, IntegerHolder)

    long long wide = 0;
    unsigned long long unsignedWide = 0;
    // Here long has 64 bits, like long long, yet the two are different C++ types. Both are
    // declared so that reflection has to handle each of them.
    long plainLong = 0;
    unsigned long unsignedLong = 0;
    unsigned int unsigned32 = 0;
    // Raised by the setters that holderProperty() makes, whichever field they set. It reveals a
    // write of an unchanged value, which the fields themselves could not show.
    int writes = 0;
};

// T is deduced from the member pointer, so the property is reflected with exactly the field's type
// and no conversion slips in between row and field.
template <class T>
void holderProperty(osgIntrospection::ClassReflector<IntegerHolder>& reflector, const char* name,
                    T IntegerHolder::*field)
{
    reflector.property(
        name, [field](const IntegerHolder& h) { return h.*field; },
        [field](IntegerHolder& h, T value) {
            h.*field = value;
            ++h.writes;
        });
}

void reflectIntegerHolder()
{
    // The static runs the lambda on the first call alone, so repeated calls do not declare the
    // class twice. The ClassReflector is a local that is gone afterwards; what it declared stays
    // in use for the rows.
    static const bool declared = [] {
        // This name becomes the grid's category, so it must match the one the test passes to
        // row().
        osgIntrospection::ClassReflector<IntegerHolder> reflector("scenewrightTest::IntegerHolder");
        reflector.base("osg::Object");
        holderProperty(reflector, "Wide", &IntegerHolder::wide);
        holderProperty(reflector, "UnsignedWide", &IntegerHolder::unsignedWide);
        holderProperty(reflector, "Long", &IntegerHolder::plainLong);
        holderProperty(reflector, "UnsignedLong", &IntegerHolder::unsignedLong);
        holderProperty(reflector, "Unsigned32", &IntegerHolder::unsigned32);
        return true;
    }();
    (void)declared;
}

// Values are given as text because the largest, 18446744073709551615, fits neither a signed 64-bit
// integer nor, exactly, a double.
struct IntegerRowCase
{
    const char* label;
    const char* type;      // the reflected type's name
    const char* className; // the row's: signed or unsigned
    const char* shown;     // the text of the holder's first values
    const char* typed;     // the other extreme
    std::function<bool(const IntegerHolder&)> holdsTyped;
};

} // namespace

TEST_F(InspectorTest, IntegerRowsShowAndWriteTheirWholeRangeWithTheirSignedness)
{
    // Has to come before the holder is shown, since the grid builds its rows from what has been
    // declared.
    reflectIntegerHolder();
    osg::ref_ptr<IntegerHolder> holder = new IntegerHolder;
    // The fields start at the ends of their ranges, where a wrong sign or width is plain to see:
    // UINT64_MAX read as signed would show as -1.
    holder->wide = INT64_MIN;
    holder->unsignedWide = UINT64_MAX;
    holder->plainLong = INT64_MAX;
    holder->unsignedLong = UINT64_MAX;
    holder->unsigned32 = UINT32_MAX;
    int recorded = 0;
    _grid->setChangeListener([&recorded](const wxString&, const std::vector<PropertyChange>&) { ++recorded; });
    _grid->setObject(holder.get(), false, false, true);

    // The unsigned rows are also given values just past the signed range: 9223372036854775808 is 2
    // to the power 63, one more than INT64_MAX, and 2147483648 is 2 to the power 31.
    const std::vector<IntegerRowCase> cases = {
        {"Wide", "long long int", "wxIntProperty", "-9223372036854775808", "9223372036854775807",
         [](const IntegerHolder& h) { return h.wide == INT64_MAX; }},
        {"UnsignedWide", "unsigned long long int", "wxUIntProperty", "18446744073709551615", "0",
         [](const IntegerHolder& h) { return h.unsignedWide == 0u; }},
        {"Long", "long int", "wxIntProperty", "9223372036854775807", "-9223372036854775808",
         [](const IntegerHolder& h) { return h.plainLong == INT64_MIN; }},
        {"UnsignedLong", "unsigned long int", "wxUIntProperty", "18446744073709551615", "9223372036854775808",
         [](const IntegerHolder& h) { return h.unsignedLong == 9223372036854775808UL; }},
        {"Unsigned32", "unsigned int", "wxUIntProperty", "4294967295", "2147483648",
         [](const IntegerHolder& h) { return h.unsigned32 == 2147483648u; }},
    };
    for (const IntegerRowCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        wxPGProperty* target = row("scenewrightTest::IntegerHolder", c.label);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->GetHelpString(), wxString::Format("Name: %s\nType: %s\n", c.label, c.type));
        EXPECT_EQ(target->GetClassInfo()->GetClassName(), wxString(c.className));
        EXPECT_EQ(target->GetValueAsString(), c.shown);

        // Typing the row's own text must leave this count alone; the typed extreme must raise it
        // by exactly one, which also shows that the other four properties are not written along
        // with it.
        int writes = holder->writes;
        enterText(target, c.shown);
        EXPECT_EQ(holder->writes, writes) << "its own text is no edit";
        EXPECT_EQ(recorded, 0);

        enterText(target, c.typed);
        EXPECT_TRUE(c.holdsTyped(*holder));
        EXPECT_EQ(holder->writes, writes + 1);
        // The edit above recorded a step; without this the next case would fail its check for 0.
        recorded = 0;
    }
    // Looks at the first fields again after the later rows were edited, to show that those edits
    // did not disturb them.
    EXPECT_EQ(holder->wide, INT64_MAX);
    EXPECT_EQ(holder->unsignedWide, 0u);
    EXPECT_EQ(holder->plainLong, INT64_MIN);
}

TEST_F(InspectorTest, TextRowShowsUnicodeAndWritesWhatIsTyped)
{
    osg::ref_ptr<osgText::Text> text = new osgText::Text;
    // The literal is split before the "e" because a hex escape takes in as many hex digits as
    // follow, and "e" is one. The bytes are UTF-8, so the encoding has to be named.
    text->setText(std::string("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"), osgText::String::ENCODING_UTF8);
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    // The text is a drawable, and writeNodeFile() takes a node; the geode carries it into the file
    // further down.
    geode->addDrawable(text.get());
    int recorded = 0;
    _grid->setChangeListener([&recorded](const wxString&, const std::vector<PropertyChange>&) { ++recorded; });
    _grid->setObject(text.get(), false, false, true);

    // The local variable hides the fixture's method of the same name, hence this->.
    wxPGProperty* row = this->row("osgText::TextBase", "Text");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetValueAsString(), wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"));

    enterText(row, row->GetValueAsString());
    EXPECT_EQ(recorded, 0) << "its own text is no edit";

    enterText(row, wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC!"));
    EXPECT_EQ(recorded, 1);
    // osgText keeps one number for each character and not the UTF-8 bytes: the euro sign's three
    // bytes become the single 0x20AC, so there are eight entries in all.
    const std::vector<unsigned int> typed = {0x47u, 0x72u, 0xFCu, 0xDFu, 0x65u, 0x20u, 0x20ACu, 0x21u};
    EXPECT_EQ(std::vector<unsigned int>(text->getText().begin(), text->getText().end()), typed);

    // and a scene saved and read again holds the same characters
    const std::string file = testing::TempDir() + "inspector-text.osg";
    ASSERT_TRUE(osgDB::writeNodeFile(*geode, file));
    osg::ref_ptr<osg::Geode> read = dynamic_cast<osg::Geode*>(osgDB::readNodeFile(file));
    // Removed before the checks, so a failed one does not leave the file behind.
    std::remove(file.c_str());
    ASSERT_TRUE(read.valid());
    ASSERT_EQ(read->getNumDrawables(), 1u);
    auto* readText = dynamic_cast<osgText::Text*>(read->getDrawable(0));
    ASSERT_NE(readText, nullptr);
    EXPECT_EQ(std::vector<unsigned int>(readText->getText().begin(), readText->getText().end()), typed);
}

TEST_F(InspectorTest, ImagesAndTexturesShowAPictureOfTheImageWithItsSizeAndFormat)
{
    // 2 x 2 in OSG's rows from the bottom: red, green, then blue, white
    osg::ref_ptr<osg::Image> image = new osg::Image;
    image->allocateImage(2, 2, 1, GL_RGB, GL_UNSIGNED_BYTE);
    // Two rows of two pixels with three bytes each make 12 bytes, with no padding between the
    // rows.
    const unsigned char pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    std::copy(pixels, pixels + sizeof pixels, image->data());
    // A file name but no pixels, as for an image whose file could not be loaded. The grid tells
    // this apart from a texture with no image at all.
    osg::ref_ptr<osg::Image> gone = new osg::Image;
    gone->setFileName("gone.png");
    osg::ref_ptr<osg::Texture2D> textured = new osg::Texture2D(image.get()), bare = new osg::Texture2D;

    // The objects are plain pointers here; the references declared above own them for the length
    // of the test.
    struct Case
    {
        osg::Referenced* object;
        const char* text;
        bool picture; // the image's picture, else the placeholder
    };
    const Case cases[] = {
        {image.get(), "2 x 2, GL_RGB, GL_UNSIGNED_BYTE", true},
        {textured.get(), "2 x 2, GL_RGB, GL_UNSIGNED_BYTE", true},
        {bare.get(), "no image", false},
        {gone.get(), "not found: gone.png", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        _grid->setObject(c.object, true, false, true);
        ASSERT_FALSE(categories().empty());
        EXPECT_EQ(categories().front(), "Picture");
        // The cast gives null for a missing row as well as for one of another class, so the next
        // check covers both.
        ImageThumbnailProperty* thumbnail = dynamic_cast<ImageThumbnailProperty*>(row("Picture", "Image"));
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_EQ(thumbnail->GetValueAsString(), c.text);
        EXPECT_TRUE(thumbnail->HasFlag(wxPG_PROP_READONLY));
        const wxImage picture = thumbnail->getThumbnail().ConvertToImage();
        ASSERT_EQ(picture.GetSize(), wxSize(32, 16));
        // Joins the three channels into one text, so a failed check prints the whole colour.
        auto rgb = [&](int x, int y) {
            return std::to_string(picture.GetRed(x, y)) + " " + std::to_string(picture.GetGreen(x, y)) + " " +
                   std::to_string(picture.GetBlue(x, y));
        };
        if (c.picture)
        {
            // 16 x 16 in the middle of 32 x 16, the image's top row on top
            EXPECT_EQ(rgb(11, 3), "0 0 255");
            // The 2 x 2 image fills x from 8 to 23, with 8 x 8 points for each of its pixels. x =
            // 20 is 12 points in, the right half, and y = 3 is the upper half: white, from the
            // second row in memory. The points lie well inside their quarters, away from the edges
            // between colours.
            EXPECT_EQ(rgb(20, 3), "255 255 255");
            EXPECT_EQ(rgb(11, 12), "255 0 0");
            EXPECT_EQ(rgb(20, 12), "0 255 0");
            EXPECT_EQ(rgb(3, 8), "255 255 255") << "beside the picture";
        }
        else
        {
            // the red cross of the placeholder, from corner to corner of
            // the 12 x 12 square in its middle
            EXPECT_EQ(rgb(10, 2), "204 0 0");
            // The square covers x from 10 to 21 and y from 2 to 13, so these are its two upper
            // corners. (16, 2) lies on the same row between the arms of the cross and shows the
            // background.
            EXPECT_EQ(rgb(21, 2), "204 0 0");
            EXPECT_EQ(rgb(0, 0), "96 96 96");
            EXPECT_EQ(rgb(16, 2), "224 224 224");
        }
    }
    // other objects have no picture
    osg::ref_ptr<osg::Group> group = new osg::Group;
    // A group is neither an image nor a texture, so its first category must be one of its ordinary
    // ones.
    _grid->setObject(group.get(), true, false, true);
    ASSERT_FALSE(categories().empty());
    EXPECT_NE(categories().front(), "Picture");
}
