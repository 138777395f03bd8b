#pragma once

#include <wx/dialog.h>

struct SceneStatistics;
class wxListCtrl;
class wxStaticText;

/** The counts of the chosen node's sub-tree, for finding out why a scene
 *  draws slowly: one line per count, along the paths (what is drawn) and
 *  of the distinct objects (what is kept). Modeless; whoever shows it keeps
 *  it up to date. */
class wxOsgStatisticsDialog : public wxDialog
{
public:
    explicit wxOsgStatisticsDialog(wxWindow* parent);

    /** Shows the counts of `subject`; null counts for no node chosen. */
    void showStatistics(const wxString& subject, const SceneStatistics* statistics);

    wxStaticText* getSubject() const { return _subject; }
    wxListCtrl* getList() const { return _list; }

private:
    void addLine(const wxString& what, unsigned long long drawn, unsigned long long distinct);

    wxStaticText* _subject = nullptr;
    wxListCtrl* _list = nullptr;
};
