/*
 * Counts what a scene holds and collects its texts, so that a scene and its copy read back from a
 * file can be compared. SceneSummary::of walks the graph, lines and fromLines carry the result
 * through plain text lines, and differences words what changed for the user. The counts are keyed
 * by kind and class, as in "node osg::Group". The texts are kept sorted by both of and fromLines,
 * which the comparison and the set differences rely on.
 */
#include <zel/SceneSummary.h>

#include <osg/Group>
#include <osg/PagedLOD>
#include <osg/ProxyNode>
#include <osgText/TextBase>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <unordered_set>

namespace zel {

namespace {

// Both lines and fromLines use these prefixes, and the trailing space belongs to them: fromLines
// cuts the line right after it.
const char* const CountWord = "count ";
const char* const TextWord = "text ";

std::string classOf(const osg::Object& object)
{
    return std::string(object.libraryName()) + "::" + object.className();
}

/** The children of `group` kept in the scene's own file. */
bool keptInFile(const osg::Group& group, unsigned int child)
{
    // A child with a file name is loaded from that file, so it is left out of the count. Children
    // beyond the list of names, or with an empty name, are stored with the group itself.
    if (const osg::PagedLOD* paged = dynamic_cast<const osg::PagedLOD*>(&group))
        return child >= paged->getNumFileNames() || paged->getFileName(child).empty();
    if (const osg::ProxyNode* proxy = dynamic_cast<const osg::ProxyNode*>(&group))
        return child >= proxy->getNumFileNames() || proxy->getFileName(child).empty();
    return true;
}

// Hex keeps a text on one line whatever it holds, line breaks included. The unsigned loop variable
// keeps bytes from 0x80 up from being widened as negative numbers, so each gives two digits.
std::string toHex(const std::string& bytes)
{
    std::string hex;
    char digits[3];
    for (unsigned char c : bytes)
    {
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    return hex;
}

// Takes only the lower case digits toHex writes: "41" gives 4 * 16 + 1 = 65, the letter A. An odd
// length or another character fails, and bytes may then hold the part decoded so far.
bool fromHex(const std::string& hex, std::string& bytes)
{
    if (hex.size() % 2 != 0)
        return false;
    bytes.clear();
    for (std::size_t i = 0; i < hex.size(); i += 2)
    {
        unsigned int value = 0;
        for (std::size_t j = i; j < i + 2; ++j)
        {
            char c = hex[j];
            if (c >= '0' && c <= '9')
                value = value * 16 + static_cast<unsigned int>(c - '0');
            else if (c >= 'a' && c <= 'f')
                value = value * 16 + static_cast<unsigned int>(c - 'a' + 10);
            else
                return false;
        }
        bytes += static_cast<char>(value);
    }
    return true;
}

/** A text as the user reads it in a message: quoted, long ones cut short
 *  between characters. */
std::string quoted(const std::string& text)
{
    const std::size_t longest = 40;
    if (text.size() <= longest)
        return "\"" + text + "\"";
    std::size_t end = longest;
    // Bytes of the form 10xxxxxx continue a UTF-8 character. If a two-byte character lies on bytes
    // 39 and 40, end steps back from 40 to 39 and the whole character is dropped rather than
    // split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80)
        --end;
    return "\"" + text.substr(0, end) + "...\"";
}

std::string kindWord(const std::string& kind, unsigned long count)
{
    std::string word = kind == "stateset" ? "state set" : kind;
    return count == 1 ? word : word + "s";
}

} // namespace

SceneSummary SceneSummary::of(const osg::Node* root)
{
    SceneSummary summary;
    if (!root)
        return summary;
    // Nodes and state sets share this set, so one reached through several parents counts once.
    // Marking nodes when they are pushed also keeps them from being queued twice.
    std::unordered_set<const osg::Object*> seen{root};
    std::vector<const osg::Node*> left{root};
    while (!left.empty())
    {
        const osg::Node* node = left.back();
        left.pop_back();
        ++summary._counts[(node->asDrawable() ? "drawable " : "node ") + classOf(*node)];
        const osgText::TextBase* text = dynamic_cast<const osgText::TextBase*>(node);
        if (text)
            summary._texts.push_back(text->getText().createUTF8EncodedString());
        // a text makes its own state set from its font and style when read
        const osg::StateSet* stateSet = text ? nullptr : node->getStateSet();
        if (stateSet && seen.insert(stateSet).second)
            ++summary._counts["stateset " + classOf(*stateSet)];
        if (const osg::Group* group = node->asGroup())
            for (unsigned int i = 0; i < group->getNumChildren(); ++i)
            {
                const osg::Node* child = group->getChild(i);
                if (child && keptInFile(*group, i) && seen.insert(child).second)
                    left.push_back(child);
            }
    }
    // The walk meets the texts in an order that depends on how the graph is built; sorting makes
    // equal sets of texts compare equal.
    std::sort(summary._texts.begin(), summary._texts.end());
    return summary;
}

std::vector<std::string> SceneSummary::lines() const
{
    std::vector<std::string> lines;
    for (const auto& count : _counts)
        lines.push_back(CountWord + count.first + " " + std::to_string(count.second));
    for (const std::string& text : _texts)
        lines.push_back(TextWord + toHex(text));
    return lines;
}

// Rejects the whole input at the first line it can't read; summary may then be partly filled and
// should not be used.
bool SceneSummary::fromLines(const std::vector<std::string>& lines, SceneSummary& summary)
{
    summary = SceneSummary();
    const std::string countWord = CountWord, textWord = TextWord;
    for (const std::string& line : lines)
    {
        if (line.compare(0, countWord.size(), countWord) == 0)
        {
            // The key holds a space itself, so the number is split off at the last one: "count
            // node osg::Group 3" gives the key "node osg::Group" and 3. In "count 3" the last
            // space belongs to the prefix, and the line is refused.
            std::size_t space = line.rfind(' ');
            if (space <= countWord.size())
                return false;
            std::istringstream number(line.substr(space + 1));
            unsigned long count = 0;
            // Reading must stop at the end of the string, so "3x" fails instead of passing as 3.
            if (!(number >> count) || !number.eof())
                return false;
            summary._counts[line.substr(countWord.size(), space - countWord.size())] = count;
        }
        else if (line.compare(0, textWord.size(), textWord) == 0)
        {
            std::string text;
            if (!fromHex(line.substr(textWord.size()), text))
                return false;
            summary._texts.push_back(text);
        }
        else
            return false;
    }
    std::sort(summary._texts.begin(), summary._texts.end());
    return true;
}

bool SceneSummary::operator==(const SceneSummary& other) const
{
    return _counts == other._counts && _texts == other._texts;
}

std::string SceneSummary::differences(const SceneSummary& readBack, unsigned int most) const
{
    std::vector<std::string> found;
    // Pairs the count here with the count read back. A class found on one side only keeps 0 for
    // the other, because map entries start at zero.
    std::map<std::string, std::pair<unsigned long, unsigned long>> both;
    for (const auto& count : _counts)
        both[count.first].first = count.second;
    for (const auto& count : readBack._counts)
        both[count.first].second = count.second;
    for (const auto& entry : both)
    {
        if (entry.second.first == entry.second.second)
            continue;
        // The kind is the part before the first space, so "node osg::Group" with counts 3 and 2
        // reads "3 osg::Group nodes came back as 2".
        std::size_t space = entry.first.find(' ');
        std::string kind = entry.first.substr(0, space), name = entry.first.substr(space + 1);
        found.push_back(std::to_string(entry.second.first) + " " + name + " " + kindWord(kind, entry.second.first) +
                        " came back as " + std::to_string(entry.second.second));
    }
    std::vector<std::string> lost, gained;
    // Repeated texts count one by one: a text held twice here and once in readBack is lost once.
    std::set_difference(_texts.begin(), _texts.end(), readBack._texts.begin(), readBack._texts.end(),
                        std::back_inserter(lost));
    std::set_difference(readBack._texts.begin(), readBack._texts.end(), _texts.begin(), _texts.end(),
                        std::back_inserter(gained));
    // Lost and gained texts are paired by their place in sorted order, not by likeness; what is
    // left over on the longer side is reported alone.
    for (std::size_t i = 0; i < std::max(lost.size(), gained.size()); ++i)
    {
        if (i < lost.size() && i < gained.size())
            found.push_back("the text " + quoted(lost[i]) + " came back as " + quoted(gained[i]));
        else if (i < lost.size())
            found.push_back("the text " + quoted(lost[i]) + " did not come back");
        else
            found.push_back("a text " + quoted(gained[i]) + " came back that the scene does not hold");
    }
    std::string text;
    for (std::size_t i = 0; i < found.size() && i < most; ++i)
        text += (i == 0 ? "" : "; ") + found[i];
    // With five differences and most at 3, three are written out and " (and 2 more)" follows.
    // Equal summaries give an empty string.
    if (found.size() > most)
        text += " (and " + std::to_string(found.size() - most) + " more)";
    return text;
}

// In UTF-8 each byte of a character outside ASCII is 0x80 or above, so looking at single bytes is
// enough.
bool SceneSummary::hasNonAsciiText() const
{
    for (const std::string& text : _texts)
        for (unsigned char c : text)
            if (c >= 0x80)
                return true;
    return false;
}

} // namespace zel
