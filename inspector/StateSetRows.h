#pragma once

#include <osg/StateAttribute>
#include <osg/StateSet>
#include <osg/Uniform>
#include <osg/ref_ptr>

#include <wx/string.h>

#include <functional>
#include <map>

class wxPGProperty;
class wxPropertyGridInterface;

/** The rows of what a state set holds besides its attributes, which
 *  reflection cannot list: its GL modes by their GL names, each texture
 *  unit's modes, its uniforms in rows of their own types; with rows to add
 *  and remove each. An edit of one of them is an Edit the inspector hands
 *  on, so that it can be taken back. */
class StateSetRows
{
public:
    /** A change the user asked for: `owner` is the object whose contents
     *  `change` alters (the state set, or a uniform for its values). */
    struct Edit
    {
        wxString name;
        osg::ref_ptr<osg::Referenced> owner;
        std::function<bool()> change;
        /** The rows list something else afterwards: list them again. */
        bool relist = false;
        /** Why nothing is changed, for the user; empty when `change` runs. */
        wxString problem;
    };

    explicit StateSetRows(osg::StateSet* stateSet);

    /** Appends the modes', texture modes' and uniforms' rows under `parent`
     *  (a category of the grid `grid`). */
    void addRows(wxPropertyGridInterface& grid, wxPGProperty* parent);

    /** Whether `row` (or a row it belongs to) is one of these rows. */
    bool owns(wxPGProperty* row) const;
    /** What the user's change of `row` asks for. */
    Edit edit(wxPGProperty* row) const;

    /** The texture units listed: every unit with a texture mode or a
     *  texture attribute, and at least unit 0. */
    unsigned int unitCount() const;

private:
    enum Role
    {
        MODE,
        ADD_MODE,
        REMOVE_MODE,
        UNIFORM,
        ADD_UNIFORM,
        REMOVE_UNIFORM
    };
    struct RowRole
    {
        Role role;
        /** The texture unit of a texture mode's rows, -1 for the others. */
        int unit = -1;
        osg::StateAttribute::GLMode mode = 0;
        osg::ref_ptr<osg::Uniform> uniform;
        /** The element of the uniform a row shows, -1 for all of an array. */
        int element = -1;
    };

    void addModeRows(wxPropertyGridInterface& grid, wxPGProperty* parent, int unit);
    void addUniformRows(wxPropertyGridInterface& grid, wxPGProperty* parent);
    wxPGProperty* rowOf(wxPGProperty* row) const;

    Edit modeEdit(wxPGProperty* row, const RowRole& role) const;
    Edit uniformEdit(wxPGProperty* row, const RowRole& role) const;
    Edit addUniformEdit(wxPGProperty* row) const;

    osg::ref_ptr<osg::StateSet> _stateSet;
    std::map<wxPGProperty*, RowRole> _roles;
};
