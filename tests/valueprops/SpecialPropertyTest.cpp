// The pointer, text-string and parent rows on a real property grid.
#include "GridFixture.h"

#include "valueprops/OsgValueProperties.h"

#include <osg/Node>
#include <osg/ref_ptr>

#include <wx/propgrid/props.h>

using PointerPropertyTest = GridFixture;

TEST_F(PointerPropertyTest, ShowsTheFullWidthAddressInUpperCaseHex)
{
    auto* null = append(new wxOsgPointerPropertyClass("null"));
    EXPECT_EQ(shownText(null), "0x0000000000000000");

    auto* high = append(new wxOsgPointerPropertyClass("high", "high", reinterpret_cast<const void*>(0x7fab12cd0040ULL)));
    EXPECT_EQ(shownText(high), "0x00007FAB12CD0040") << "sixteen digits, not the low eight";

    osg::ref_ptr<osg::Node> node = new osg::Node;
    auto* real = append(new wxOsgPointerPropertyClass("node", "node", node.get()));
    char expected[32];
    std::snprintf(expected, sizeof(expected), "0x%016llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(node.get())));
    EXPECT_EQ(shownText(real), expected);
    EXPECT_EQ(osgPropertyClassName(real), "wxOsgPointerProperty");
    const void* address = nullptr;
    ASSERT_TRUE(getOsgValue(real->GetValue(), address));
    EXPECT_EQ(address, node.get());
    EXPECT_EQ(real->GetValue().GetType(), "OsgPointer");
}

TEST_F(PointerPropertyTest, HasOnlyAButtonAndIgnoresText)
{
    osg::ref_ptr<osg::Node> node = new osg::Node;
    auto* property = append(new wxOsgPointerPropertyClass("node", "node", node.get()));
    ASSERT_TRUE(_grid->SelectProperty(property, true));
    flushEvents();
    EXPECT_EQ(_grid->GetEditorControl(), nullptr) << "no text field";
    EXPECT_NE(_grid->GetEditorControlSecondary(), nullptr) << "the button";
    EXPECT_FALSE(property->SetValueFromString("0x1234", 0));
    EXPECT_EQ(property->getOsgValue(), node.get());
}

TEST_F(PointerPropertyTest, ButtonAsksToFollowOnlyARealAddress)
{
    osg::ref_ptr<osg::Node> node = new osg::Node;
    auto* real = append(new wxOsgPointerPropertyClass("node", "node", node.get()));
    auto* null = append(new wxOsgPointerPropertyClass("none"));

    clickButton(null);
    EXPECT_TRUE(_changed.empty());

    clickButton(real);
    ASSERT_EQ(_changed.size(), 1u);
    EXPECT_EQ(_changed[0], real);
    const void* address = nullptr;
    ASSERT_TRUE(getOsgValue(_changedValues[0], address));
    EXPECT_EQ(address, node.get()) << "the value is unchanged: the change means 'follow it'";
}

using TextStringPropertyTest = GridFixture;

TEST_F(TextStringPropertyTest, ShowsTheUtf8BytesOneCharacterEach)
{
    osgText::String eAcute;
    eAcute.push_back(233);
    auto* property = append(new wxOsgTextStringPropertyClass("text", "text", eAcute));
    wxString shown = shownText(property);
    ASSERT_EQ(shown.length(), 2u);
    EXPECT_EQ(shown[0].GetValue(), 0xC3u);
    EXPECT_EQ(shown[1].GetValue(), 0xA9u);

    auto* plain = append(new wxOsgTextStringPropertyClass("plain", "plain", osgText::String(std::string("abc"))));
    EXPECT_EQ(shownText(plain), "abc");
    EXPECT_EQ(shownText(append(new wxOsgTextStringPropertyClass("empty"))), "");
    EXPECT_EQ(osgPropertyClassName(plain), "wxOsgTextStringProperty");
}

TEST_F(TextStringPropertyTest, TypedTextIsTakenOneCodePerCharacter)
{
    auto* property = append(new wxOsgTextStringPropertyClass("text"));
    enterText(property, wxString(wxUniChar(233)));
    osgText::String value;
    ASSERT_TRUE(getOsgValue(property->GetValue(), value));
    ASSERT_EQ(value.size(), 1u);
    EXPECT_EQ(value[0], 233u) << "no UTF-8 decoding";
    EXPECT_EQ(_changed.size(), 1u);

    // the two bytes the row shows for it come back as two codes
    enterText(property, shownText(property));
    ASSERT_TRUE(getOsgValue(property->GetValue(), value));
    EXPECT_EQ(value.size(), 2u);
}

TEST_F(TextStringPropertyTest, TheSameTextTypedAgainIsStillAChange)
{
    auto* property = append(new wxOsgTextStringPropertyClass("text", "text", osgText::String(std::string("abc"))));
    enterText(property, "abc");
    EXPECT_EQ(_changed.size(), 1u);
    enterText(property, "abc");
    EXPECT_EQ(_changed.size(), 2u);
    osgText::String value;
    ASSERT_TRUE(getOsgValue(property->GetValue(), value));
    EXPECT_EQ(value.createUTF8EncodedString(), "abc");
}

TEST(TextStringVariant, EqualWhenTheCodesAre)
{
    osgText::String abc(std::string("abc"));
    osgText::String abd(std::string("abd"));
    osgText::String ab(std::string("ab"));
    EXPECT_TRUE(wxOsgTextStringPropertyClass::makeVariant(abc) == wxOsgTextStringPropertyClass::makeVariant(abc));
    EXPECT_FALSE(wxOsgTextStringPropertyClass::makeVariant(abc) == wxOsgTextStringPropertyClass::makeVariant(abd));
    EXPECT_FALSE(wxOsgTextStringPropertyClass::makeVariant(abc) == wxOsgTextStringPropertyClass::makeVariant(ab));
}

using ParentPropertyTest = GridFixture;

TEST_F(ParentPropertyTest, BothKindsReportTheParentClassNameAndComposeChildren)
{
    auto* plain = append(new wxOsgParentPropertyClass("indexed"));
    auto* array = append(new wxOsgParentPropertyWithButtonClass("array"));
    EXPECT_EQ(osgPropertyClassName(plain), "wxParentProperty");
    EXPECT_EQ(osgPropertyClassName(array), "wxParentProperty");
    EXPECT_EQ(shownText(array), "") << "no children yet";

    _grid->AppendIn(array, new wxIntProperty("array[0]", wxPG_LABEL, 1));
    _grid->AppendIn(array, new wxIntProperty("array[1]", wxPG_LABEL, 2));
    _grid->AppendIn(array, new wxIntProperty("array[2]", wxPG_LABEL, 3));
    EXPECT_EQ(shownText(array), "1; 2; 3");
}

TEST_F(ParentPropertyTest, TypedPiecesSetSeveralItemsAtOnce)
{
    auto* array = append(new wxOsgParentPropertyWithButtonClass("array"));
    wxPGProperty* items[3];
    for (int i = 0; i < 3; ++i)
        items[i] = _grid->AppendIn(array, new wxIntProperty(wxString::Format("array[%d]", i), wxPG_LABEL, i + 1));
    enterText(array, "7; 8");
    EXPECT_EQ(items[0]->GetValue().GetLong(), 7);
    EXPECT_EQ(items[1]->GetValue().GetLong(), 8);
    EXPECT_EQ(items[2]->GetValue().GetLong(), 3);
    EXPECT_EQ(shownText(array), "7; 8; 3");
    EXPECT_FALSE(_changed.empty());
}

TEST_F(ParentPropertyTest, NeitherParentDrawsAButton)
{
    auto* plain = append(new wxOsgParentPropertyClass("indexed"));
    _grid->AppendIn(plain, new wxIntProperty("a", wxPG_LABEL, 1));
    auto* array = append(new wxOsgParentPropertyWithButtonClass("array"));
    _grid->AppendIn(array, new wxIntProperty("array[0]", wxPG_LABEL, 1));

    for (wxPGProperty* parent : {static_cast<wxPGProperty*>(plain), static_cast<wxPGProperty*>(array)})
    {
        ASSERT_TRUE(_grid->SelectProperty(parent, true));
        flushEvents();
        EXPECT_NE(wxDynamicCast(_grid->GetEditorControl(), wxTextCtrl), nullptr) << parent->GetLabel();
        EXPECT_EQ(_grid->GetEditorControlSecondary(), nullptr) << parent->GetLabel() << " has a button";
    }
    EXPECT_TRUE(_changed.empty());
    EXPECT_EQ(shownText(array), "1");
}

TEST_F(ParentPropertyTest, EmptyParentTakesNoText)
{
    auto* array = append(new wxOsgParentPropertyWithButtonClass("array"));
    enterText(array, "1; 2");
    EXPECT_TRUE(_changed.empty());
    EXPECT_EQ(shownText(array), "");
}
