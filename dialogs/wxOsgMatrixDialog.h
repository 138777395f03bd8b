#pragma once

#include <osg/Matrixd>

#include <wx/dialog.h>
#include <wx/string.h>

class wxBookCtrlEvent;
class wxNotebook;
class wxTextCtrl;

/** Edits one double matrix in six forms, one notebook page each: the raw
 *  elements, position/rotation/scale, look-at, ortho, frustum and
 *  perspective. Applying a page (Enter in one of its fields, leaving it, or
 *  OK while it is shown) rebuilds the matrix from that page alone and fills
 *  every page again, but only when a field of that page was edited since the
 *  last fill: a page the user did not touch keeps the matrix bit for bit, so
 *  OK with no edit gives back the very matrix the dialog was given. Numbers
 *  show as the shortest text that reads back to the same value (a float
 *  shown from a single-precision form, to the same float), and are read with
 *  atof, so text that is no number reads 0.
 *
 *  The Euler page reads the matrix as the scale x rotation x translation it
 *  builds: the scale is the length of each of the first three rows and the
 *  angles are those of the rotation left when that scale is divided out, so
 *  a scaled rotation shows its true angles and applies back unchanged.
 *
 *  When the matrix has no ortho, frustum or perspective form, that page shows
 *  empty fields, and applying a page whose fields are all empty keeps the
 *  matrix: looking at such a page and leaving it must not turn the matrix into
 *  a degenerate projection. A single field typed into still applies the page,
 *  with 0 for the empty ones. */
class wxOsgMatrixDialog : public wxDialog
{
public:
    /** The pages in notebook order. */
    enum Page
    {
        RawPage,
        EulerPage,
        LookAtPage,
        OrthoPage,
        FrustumPage,
        PerspectivePage,
        PageCount
    };

    /** Loads the "Matrix" layout as a child of `parent` on the identity. */
    explicit wxOsgMatrixDialog(wxWindow* parent);

    void setMatrix(const osg::Matrixd& matrix);
    const osg::Matrixd& getMatrix() const { return _matrix; }

    /** Rebuilds the matrix from one page's fields, edited or not, and
     *  refills every page; an index outside the pages does nothing. */
    void applyPage(int page);
    /** Shows the matrix in every page. */
    void fillPages();
    /** True when a field of the page differs from what the last fill showed. */
    bool pageEdited(int page) const;

private:
    void fillRaw();
    void fillEuler();
    void fillLookAt();
    void fillOrtho();
    void fillFrustum();
    void fillPerspective();

    void applyRaw();
    void applyEuler();
    void applyLookAt();
    void applyOrtho();
    void applyFrustum();
    void applyPerspective();

    /** The fields of a page, in the order the page reads them. */
    struct PageFields
    {
        wxTextCtrl* const* fields;
        int count;
    };
    PageFields fieldsOf(int page) const;
    /** The page a field belongs to, or -1. */
    int pageOf(const wxObject* field) const;
    bool pageIsBlank(int page) const;
    /** Applies the page when the user edited it; the matrix stays otherwise. */
    void applyEditedPage(int page);

    void onTextEnter(wxCommandEvent& event);
    void onPageChanging(wxBookCtrlEvent& event);
    void onIdentity(wxCommandEvent& event);
    void onOK(wxCommandEvent& event);
    void onCancel(wxCommandEvent& event);

    osg::Matrixd _matrix;
    wxNotebook* _notebook = nullptr;
    wxTextCtrl* _raw[16] = {};
    /** Pos x y z, rot h p r, scale x y z. */
    wxTextCtrl* _euler[9] = {};
    /** Eye x y z, centre x y z, up x y z. */
    wxTextCtrl* _lookAt[9] = {};
    /** Left, right, top, bottom, near, far. */
    wxTextCtrl* _ortho[6] = {};
    wxTextCtrl* _frustum[6] = {};
    /** Vertical field of view (degrees), aspect ratio, near, far. */
    wxTextCtrl* _perspective[4] = {};
    /** What the last fill put into each field, by page and field. */
    wxString _filled[PageCount][16];

    wxDECLARE_EVENT_TABLE();
};
