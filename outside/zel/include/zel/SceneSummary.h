#pragma once

#include <osg/Node>

#include <map>
#include <string>
#include <vector>

namespace zel {

/** What a scene file has to give back for a save to count as done: how many
 *  nodes, drawables and state sets of each class the scene holds (each
 *  object once, however often it is shared), and the characters of every
 *  text. OSG's writers write some scenes their own readers cannot read
 *  back (OSG 3.6's serializer formats and non-ASCII texts); comparing the
 *  summary of a scene with that of the file read back finds them.
 *
 *  A text's state set is left out: a text makes its own from its font and
 *  style once read. Children a ProxyNode or PagedLOD names by file are left out: they live
 *  in files of their own, which the save does not write. */
class SceneSummary
{
public:
    /** The summary of the graph under `root` (empty for null). Walks the
     *  graph without recursion, so it takes any depth. */
    static SceneSummary of(const osg::Node* root);

    /** The summary as lines of text, one per class counted and one per text,
     *  each without a line break: how the probe hands it over. */
    std::vector<std::string> lines() const;
    /** The summary `lines()` gave; false for a line it did not write. */
    static bool fromLines(const std::vector<std::string>& lines, SceneSummary& summary);

    bool operator==(const SceneSummary& other) const;
    bool operator!=(const SceneSummary& other) const { return !(*this == other); }

    /** How `readBack` differs from this summary, in words the user reads:
     *  at most `most` differences, the number of the rest after them. Empty
     *  when there is none. */
    std::string differences(const SceneSummary& readBack, unsigned int most = 3) const;

    /** True when a text holds a character outside ASCII. */
    bool hasNonAsciiText() const;

private:
    /** "node osg::Group", "drawable osg::Geometry", "stateset osg::StateSet"
     *  to how many there are. */
    std::map<std::string, unsigned long> _counts;
    /** Every text's characters in UTF-8, sorted. */
    std::vector<std::string> _texts;
};

} // namespace zel
