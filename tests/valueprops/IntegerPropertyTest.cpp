// The integer rows of every width and signedness on a real property grid:
// the whole range shown and taken exactly, out-of-range text refused, and
// the text a row already shows taken as no change.
#include "GridFixture.h"

#include "valueprops/wxOsgIntegerPropertyClass.h"

#include <functional>
#include <vector>

namespace {

// One integer type with its texts. The functions hide the template argument, so rows of different
// widths fit in one table and run through the same steps.
struct IntegerCase
{
    const char* type;
    std::function<wxPGProperty*()> make; // the row, holding the first value
    const char* shown;                   // its text
    const char* className;
    const char* otherText;               // another value to type
    std::function<bool(const wxVariant&)> holdsOther;
    const char* outside;                 // a number the type cannot hold
    const char* range;                   // the numbers it can, as the refusal says
};

// Builds the case for one type and keeps its numbers typed inside the two lambdas. The expected
// class name follows from signedness alone, whatever the width.
template <class Integer>
IntegerCase integerCase(const char* type, Integer value, const char* shown, Integer other, const char* otherText,
                        const char* outside, const char* range)
{
    return {type,
            [type, value] { return new wxOsgIntegerPropertyClass<Integer>(type, type, value); },
            shown,
            std::is_signed_v<Integer> ? "wxIntProperty" : "wxUIntProperty",
            otherText,
            [other](const wxVariant& variant) {
                // The test passes only if the payload can be read as exactly this Integer type and
                // equals the other value, so a number kept in some other type would fail.
                Integer held = 0;
                return wxOsgIntegerPropertyClass<Integer>::valueOf(variant, held) && held == other;
            },
            outside,
            range};
}

// The first value sits at an end of each range and the refused text is one step past an end, such
// as 256 for 0 to 255. The table presumes a signed char and a 64-bit long. Lowest values are
// written as -max - 1, because the positive literal would not fit the type before the minus
// applies.
std::vector<IntegerCase> integerCases()
{
    return {
        integerCase<char>("char", -128, "-128", 127, "127", "128", "-128 to 127"),
        integerCase<signed char>("signed char", -128, "-128", 127, "127", "-129", "-128 to 127"),
        integerCase<unsigned char>("unsigned char", 255, "255", 0, "0", "256", "0 to 255"),
        integerCase<short>("short", -32768, "-32768", 32767, "32767", "32768", "-32768 to 32767"),
        integerCase<unsigned short>("unsigned short", 65535, "65535", 1, "1", "65536", "0 to 65535"),
        integerCase<int>("int", -2147483647 - 1, "-2147483648", 2147483647, "2147483647", "2147483648",
                         "-2147483648 to 2147483647"),
        integerCase<unsigned int>("unsigned int", 4294967295u, "4294967295", 1u, "1", "4294967296", "0 to 4294967295"),
        integerCase<long>("long", -9223372036854775807L - 1, "-9223372036854775808", 9223372036854775807L,
                          "9223372036854775807", "9223372036854775808",
                          "-9223372036854775808 to 9223372036854775807"),
        integerCase<unsigned long>("unsigned long", 18446744073709551615UL, "18446744073709551615",
                                   9223372036854775808UL, "9223372036854775808",
                                   "18446744073709551616", "0 to 18446744073709551615"),
        integerCase<long long>("long long", 9223372036854775807LL, "9223372036854775807",
                               -9223372036854775807LL - 1, "-9223372036854775808", "-9223372036854775809",
                               "-9223372036854775808 to 9223372036854775807"),
        integerCase<unsigned long long>("unsigned long long", 0ULL, "0", 18446744073709551615ULL,
                                        "18446744073709551615", "18446744073709551616", "0 to 18446744073709551615"),
    };
}

} // namespace

using IntegerPropertyTest = GridFixture;

// Takes each row through three entries in sequence: its own text, which is no change; another
// value, which is one change; and a number outside the range, which is refused. The last step
// relies on the second, as the row must still hold the other value afterwards.
TEST_F(IntegerPropertyTest, EveryWidthShowsAndTakesItsWholeRange)
{
    for (const IntegerCase& c : integerCases())
    {
        SCOPED_TRACE(c.type);
        wxPGProperty* row = append(c.make());
        EXPECT_EQ(shownText(row), c.shown);
        EXPECT_EQ(row->GetClassInfo()->GetClassName(), wxString(c.className));

        forgetChanges();
        enterText(row, c.shown);
        EXPECT_TRUE(_changed.empty()) << "the text it shows is no change";

        enterText(row, c.otherText);
        ASSERT_EQ(_changed.size(), 1u);
        EXPECT_TRUE(c.holdsOther(row->GetValue()));
        EXPECT_EQ(shownText(row), c.otherText);

        // refused with a message, not wrapped or cut
        forgetChanges();
        // For an unsigned char, "256" must not become 0 by wrapping; the status bar then says
        // "256" is not a whole number from 0 to 255.
        enterText(row, c.outside);
        EXPECT_TRUE(_changed.empty());
        EXPECT_TRUE(c.holdsOther(row->GetValue()));
        EXPECT_EQ(statusText(), wxString::Format("\"%s\" is not a whole number from %s.", c.outside, c.range));
    }
}

// The largest 64-bit number, 2^64 - 1, has more digits than a double can keep: passing through one
// would round it up to 2^64. Typing it key by key also shows that the editor lets all twenty
// digits in.
TEST_F(IntegerPropertyTest, TheLargestUnsignedValueTypedOnTheKeyboard)
{
    auto* row = append(new wxOsgIntegerPropertyClass<unsigned long long>("count", "count", 7));
    ASSERT_TRUE(typeOnKeyboard(row, "18446744073709551615"));
    unsigned long long held = 0;
    ASSERT_TRUE(wxOsgIntegerPropertyClass<unsigned long long>::valueOf(row->GetValue(), held));
    EXPECT_EQ(held, 18446744073709551615ULL);
    EXPECT_EQ(shownText(row), "18446744073709551615");
}

// The C library's unsigned parsers accept a minus sign and wrap, which would turn "-1" into
// 18446744073709551615. The row has to refuse it like any number outside the range and keep its 5.
TEST_F(IntegerPropertyTest, AMinusSignInAnUnsignedRowIsRefusedWithTheRange)
{
    auto* row = append(new wxOsgIntegerPropertyClass<unsigned long>("count", "count", 5));
    enterText(row, "-1");
    EXPECT_TRUE(_changed.empty());
    EXPECT_EQ(shownText(row), "5") << "not the largest number";
    EXPECT_EQ(statusText(), "\"-1\" is not a whole number from 0 to 18446744073709551615.");
}
