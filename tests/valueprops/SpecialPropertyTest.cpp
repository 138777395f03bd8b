// The pointer, text-string and parent rows on a real property grid.
#include "GridFixture.h"

#include "valueprops/OsgValueProperties.h"

#include <osg/Node>
#include <osg/ref_ptr>

#include <wx/propgrid/props.h>

#include <vector>

using PointerPropertyTest = GridFixture;

TEST_F(PointerPropertyTest, ShowsTheFullWidthAddressInUpperCaseHex)
{
    auto* null = append(new wxOsgPointerPropertyClass("null"));
    // A null pointer is padded like any other address instead of showing as an empty text.
    EXPECT_EQ(shownText(null), "0x0000000000000000");

    // The number has twelve hex digits, so four zeros are put in front. Cut to 32 bits it would
    // read 12CD0040. The address is made up and serves only as a number to show.
    auto* high = append(new wxOsgPointerPropertyClass("high", "high", reinterpret_cast<const void*>(0x7fab12cd0040ULL)));
    EXPECT_EQ(shownText(high), "0x00007FAB12CD0040") << "sixteen digits, not the low eight";

    osg::ref_ptr<osg::Node> node = new osg::Node;
    auto* real = append(new wxOsgPointerPropertyClass("node", "node", node.get()));
    char expected[32];
    // The node's address differs from run to run, so the expected text is formatted here, with
    // zero padding to sixteen digits and upper-case letters.
    std::snprintf(expected, sizeof(expected), "0x%016llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(node.get())));
    EXPECT_EQ(shownText(real), expected);
    EXPECT_EQ(osgPropertyClassName(real), "wxOsgPointerProperty");
    const void* address = nullptr;
    // Reads the address back from the row's variant, not from its text, so the full pointer has to
    // survive being stored there.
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
    // The button is the grid's secondary control; the primary one, where a text field would be,
    // must be missing.
    EXPECT_EQ(_grid->GetEditorControl(), nullptr) << "no text field";
    EXPECT_NE(_grid->GetEditorControlSecondary(), nullptr) << "the button";
    // False means the text was refused. The row must then keep its pointer, as a typed number
    // taken for an address would point at nothing known.
    EXPECT_FALSE(property->SetValueFromString("0x1234", 0));
    EXPECT_EQ(property->getOsgValue(), node.get());
}

TEST_F(PointerPropertyTest, ButtonAsksToFollowOnlyARealAddress)
{
    osg::ref_ptr<osg::Node> node = new osg::Node;
    auto* real = append(new wxOsgPointerPropertyClass("node", "node", node.get()));
    auto* null = append(new wxOsgPointerPropertyClass("none"));

    // The null row is clicked first, while nothing has been reported yet, so the single change
    // counted further down can only come from the real one.
    clickButton(null);
    EXPECT_TRUE(_changed.empty());

    clickButton(real);
    // Clicking reports a change although the pointer stays the same, so whoever handles changes
    // cannot treat an equal value as nothing to do for this kind of row.
    ASSERT_EQ(_changed.size(), 1u);
    EXPECT_EQ(_changed[0], real);
    const void* address = nullptr;
    ASSERT_TRUE(getOsgValue(_changedValues[0], address));
    EXPECT_EQ(address, node.get()) << "the value is unchanged: the change means 'follow it'";
}

using TextStringPropertyTest = GridFixture;

/** "Grüße €" as osgText keeps it: one code point per character. */
osgText::String greeting()
{
    osgText::String text;
    // Given as numbers, so the text does not depend on the encoding of this source file: 0xFC is
    // ü, 0xDF is ß and 0x20AC is €.
    for (unsigned int code : {0x47u, 0x72u, 0xFCu, 0xDFu, 0x65u, 0x20u, 0x20ACu})
        text.push_back(code);
    return text;
}

// Copies the codes into a plain vector, which EXPECT_EQ compares element by element and prints
// when they differ.
std::vector<unsigned int> codesOf(const osgText::String& text)
{
    return std::vector<unsigned int>(text.begin(), text.end());
}

TEST_F(TextStringPropertyTest, ShowsTheCharactersOfTheCodes)
{
    auto* property = append(new wxOsgTextStringPropertyClass("text", "text", greeting()));
    wxString shown = shownText(property);
    // The literal is split before the e because e is a hex digit and would otherwise be read as
    // part of the escape \x9F. The text takes eleven bytes in UTF-8 but must count as seven
    // characters.
    EXPECT_EQ(shown, wxString::FromUTF8("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC")) << "Grüße €, seven characters";
    EXPECT_EQ(shown.length(), 7u);

    auto* plain = append(new wxOsgTextStringPropertyClass("plain", "plain", osgText::String(std::string("abc"))));
    EXPECT_EQ(shownText(plain), "abc");
    EXPECT_EQ(shownText(append(new wxOsgTextStringPropertyClass("empty"))), "");
    EXPECT_EQ(osgPropertyClassName(plain), "wxOsgTextStringProperty");

    // codes that are no character show as the replacement character
    osgText::String odd;
    // 0xD800 is a lone surrogate and 0x110000 is one past the last code point, 0x10FFFF. Each
    // becomes one U+FFFD, the bytes EF BF BD, so the A is followed by two of them.
    for (unsigned int code : {0x41u, 0xD800u, 0x110000u})
        odd.push_back(code);
    EXPECT_EQ(shownText(append(new wxOsgTextStringPropertyClass("odd", "odd", odd))),
              wxString::FromUTF8("A\xEF\xBF\xBD\xEF\xBF\xBD"));
}

TEST_F(TextStringPropertyTest, TypedTextIsTakenOneCodePointPerCharacter)
{
    struct Case
    {
        const char* typedUtf8;
        std::vector<unsigned int> codes;
    };
    // Typed é must give the single code 0xE9, not its two UTF-8 bytes. The emoji 0x1F600 takes two
    // units where wchar_t has 16 bits, and these must be joined into one code. A line break is
    // kept as 0x0A.
    const std::vector<Case> cases = {
        {"\xC3\xA9", {0xE9u}},                                         // é
        {"Gr\xC3\xBC\xC3\x9F" "e $", {0x47u, 0x72u, 0xFCu, 0xDFu, 0x65u, 0x20u, 0x24u}},
        {"\xE2\x82\xAC\xF0\x9F\x98\x80", {0x20ACu, 0x1F600u}},   // € and an emoji beyond 16 bits
        {"two\nlines", {0x74u, 0x77u, 0x6Fu, 0x0Au, 0x6Cu, 0x69u, 0x6Eu, 0x65u, 0x73u}},
    };
    // One row serves all cases in turn. Neighbouring texts differ, which matters because typing
    // the text already shown would report nothing.
    auto* property = append(new wxOsgTextStringPropertyClass("text"));
    for (const Case& c : cases)
    {
        // Clears what the previous case reported, so that the count of one below belongs to this
        // case alone.
        forgetChanges();
        enterText(property, wxString::FromUTF8(c.typedUtf8));
        EXPECT_EQ(_changed.size(), 1u) << c.typedUtf8;
        osgText::String value;
        ASSERT_TRUE(getOsgValue(property->GetValue(), value));
        EXPECT_EQ(codesOf(value), c.codes) << c.typedUtf8;
        EXPECT_EQ(shownText(property), wxString::FromUTF8(c.typedUtf8));
    }
}

TEST_F(TextStringPropertyTest, TheTextItShowsIsNoChange)
{
    osgText::String odd = greeting();
    odd.push_back(0xD800u); // kept although it shows as U+FFFD
    auto* property = append(new wxOsgTextStringPropertyClass("text", "text", odd));
    // Parsing this text would turn the last code from 0xD800 into 0xFFFD. The row must notice that
    // the text is the one it shows and leave its codes alone.
    enterText(property, shownText(property));
    EXPECT_TRUE(_changed.empty());
    osgText::String value;
    ASSERT_TRUE(getOsgValue(property->GetValue(), value));
    EXPECT_EQ(codesOf(value), codesOf(odd));

    // one character edited: the others, non-ASCII ones included, stay
    wxString edited = shownText(property);
    // Now the text really differs, so the codes are read from it: G (0x47) becomes g (0x67), and
    // the last character is taken as the 0xFFFD that was shown, no longer 0xD800.
    edited[0] = 'g';
    enterText(property, edited);
    ASSERT_EQ(_changed.size(), 1u);
    ASSERT_TRUE(getOsgValue(property->GetValue(), value));
    std::vector<unsigned int> expected = {0x67u, 0x72u, 0xFCu, 0xDFu, 0x65u, 0x20u, 0x20ACu, 0xFFFDu};
    EXPECT_EQ(codesOf(value), expected);
}

TEST(TextStringVariant, EqualWhenTheCodesAre)
{
    osgText::String abc(std::string("abc"));
    osgText::String abd(std::string("abd"));
    osgText::String ab(std::string("ab"));
    // Two variants are made from the same string, so they can only be equal by content, not by
    // being one object. The shorter `ab` below catches a comparison that stops at the end of the
    // common part.
    EXPECT_TRUE(wxOsgTextStringPropertyClass::makeVariant(abc) == wxOsgTextStringPropertyClass::makeVariant(abc));
    EXPECT_FALSE(wxOsgTextStringPropertyClass::makeVariant(abc) == wxOsgTextStringPropertyClass::makeVariant(abd));
    EXPECT_FALSE(wxOsgTextStringPropertyClass::makeVariant(abc) == wxOsgTextStringPropertyClass::makeVariant(ab));
}

using ParentPropertyTest = GridFixture;

TEST_F(ParentPropertyTest, BothKindsReportTheParentClassNameAndComposeChildren)
{
    auto* plain = append(new wxOsgParentPropertyClass("indexed"));
    auto* array = append(new wxOsgParentPropertyWithButtonClass("array"));
    // Two different classes answer with one name, so code that goes by this name cannot tell them
    // apart.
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
    // Pieces go to the children by position. Two pieces for three items set the first to 7 and the
    // second to 8, and the third keeps its 3.
    enterText(array, "7; 8");
    EXPECT_EQ(items[0]->GetValue().GetLong(), 7);
    EXPECT_EQ(items[1]->GetValue().GetLong(), 8);
    EXPECT_EQ(items[2]->GetValue().GetLong(), 3);
    EXPECT_EQ(shownText(array), "7; 8; 3");
    // Leaves open how many changes are reported, one for the parent or one for each item; it only
    // asks that the edit does not go unnoticed.
    EXPECT_FALSE(_changed.empty());
}

TEST_F(ParentPropertyTest, NeitherParentDrawsAButton)
{
    auto* plain = append(new wxOsgParentPropertyClass("indexed"));
    _grid->AppendIn(plain, new wxIntProperty("a", wxPG_LABEL, 1));
    auto* array = append(new wxOsgParentPropertyWithButtonClass("array"));
    _grid->AppendIn(array, new wxIntProperty("array[0]", wxPG_LABEL, 1));

    // The casts give both pointers the one type that a braced list in a for loop needs.
    for (wxPGProperty* parent : {static_cast<wxPGProperty*>(plain), static_cast<wxPGProperty*>(array)})
    {
        ASSERT_TRUE(_grid->SelectProperty(parent, true));
        flushEvents();
        EXPECT_NE(wxDynamicCast(_grid->GetEditorControl(), wxTextCtrl), nullptr) << parent->GetLabel();
        // Holds for the class with "WithButton" in its name too: its editor is a text field alone.
        EXPECT_EQ(_grid->GetEditorControlSecondary(), nullptr) << parent->GetLabel() << " has a button";
    }
    // Selecting a row and opening its editor must not count as an edit.
    EXPECT_TRUE(_changed.empty());
    EXPECT_EQ(shownText(array), "1");
}

TEST_F(ParentPropertyTest, EmptyParentTakesNoText)
{
    auto* array = append(new wxOsgParentPropertyWithButtonClass("array"));
    // With no children there is nothing to receive the pieces, so the text is dropped and no
    // change is reported.
    enterText(array, "1; 2");
    EXPECT_TRUE(_changed.empty());
    EXPECT_EQ(shownText(array), "");
}
