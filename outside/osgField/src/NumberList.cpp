/*
 * Reads numbers separated by blanks, commas or semicolons and appends them, so "1, 2;3" adds three
 * and an empty text succeeds with none.
 */
#include <osgField/NumberList.h>

#include <cstdlib>

namespace osgField {

bool readNumberList(const std::string& text, std::vector<double>& numbers)
{
    const char* p = text.c_str();
    while (true)
    {
        while (*p == ' ' || *p == '\t' || *p == ',' || *p == ';' || *p == '\n' || *p == '\r')
            ++p;
        if (!*p)
            return true;
        char* end = nullptr;
        const double x = std::strtod(p, &end);
        // Numbers read before the bad word stay in the list.
        if (end == p)
            return false;
        numbers.push_back(x);
        p = end;
    }
}

} // namespace osgField
