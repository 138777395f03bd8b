/*
 * Edits one matrix through six notebook pages, each a different description of it: raw elements,
 * position with angles and scale, a look-at and three projections. fillPages writes _matrix to all
 * pages and remembers their texts in _filled. A page's texts go back through applyEditedPage,
 * which compares them with _filled and calls applyPage, and that refills all pages. Enter, a
 * change of page and OK start this path. Code that changes _matrix must end with fillPages, or the
 * pages go on showing the old one.
 */
#include "dialogs/wxOsgMatrixDialog.h"

#include "resource/FitToText.h"
#include "resource/Resources.h"

#include <zel/Euler.h>

#include <osg/Notify>
#include <osg/Quat>
#include <osg/Vec3d>
#include <osg/Vec3f>

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

/** The fewest "%g" digits whose text reads back (as atof reads it) to the
 *  very same double, the sign of zero included; a value no text gives back
 *  (a NaN with a payload) shows with all 17 digits. */
wxString formatNumber(double value)
{
    char text[40] = "";
    // Tries ever more digits until the text reads back: 0.25 fails as "0.2" and stops at two
    // digits, and 100 stops at one, as "1e+02". Comparing bytes rather than values tells -0 from 0
    // and lets a NaN match itself.
    for (int digits = 1; digits <= 17; ++digits)
    {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        double back = std::strtod(text, nullptr);
        if (std::memcmp(&back, &value, sizeof value) == 0)
            break;
    }
    return wxString::FromAscii(text);
}

/** The same for a single-precision value, read back as readFloat reads it:
 *  a float needs at most 9 digits. */
wxString formatNumber(float value)
{
    char text[40] = "";
    // The test is made in float, so 0.1f stops at "0.1"; tested as the double it widens to, it
    // would show as 0.10000000149011612.
    for (int digits = 1; digits <= 9; ++digits)
    {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        float back = static_cast<float>(std::strtod(text, nullptr));
        if (std::memcmp(&back, &value, sizeof value) == 0)
            break;
    }
    return wxString::FromAscii(text);
}

/** atof: the longest leading number, 0 when there is none. */
double readNumber(const wxTextCtrl* field)
{
    return field ? std::atof(field->GetValue().utf8_str()) : 0.0;
}

// Goes through double and then rounds, the same steps formatNumber(float) tests with, so a field
// left as shown gives back the same float.
float readFloat(const wxTextCtrl* field)
{
    return static_cast<float>(readNumber(field));
}

// The type of `value` picks the overload and with it the number of digits. ChangeValue raises no
// text event, so filling a page does not look like typing.
void show(wxTextCtrl* field, double value)
{
    if (field)
        field->ChangeValue(formatNumber(value));
}

void show(wxTextCtrl* field, float value)
{
    if (field)
        field->ChangeValue(formatNumber(value));
}

// Empties a projection page whose form the matrix does not have; pageIsBlank recognises that state
// later.
void clear(wxTextCtrl* const* fields, int count)
{
    for (int i = 0; i < count; ++i)
        if (fields[i])
            fields[i]->ChangeValue(wxString());
}

/** The scale of each axis as the page builds it: scale x rotation x
 *  translation scales the rotation's rows, so the lengths of the first three
 *  rows are the scale (OSG's getScale measures columns, which is right only
 *  for a uniform scale). */
osg::Vec3d rowScale(const osg::Matrixd& matrix)
{
    osg::Vec3d scale;
    // With scale (2, 1, 1) and a quarter turn about z the first row is (0, 2, 0), of length 2, and
    // the second (-1, 0, 0), of length 1. The columns would give 1 and 2, the wrong way round.
    for (int i = 0; i < 3; ++i)
        scale[i] = osg::Vec3d(matrix(i, 0), matrix(i, 1), matrix(i, 2)).length();
    return scale;
}

/** The rotation with that scale divided out; the quaternion read from a
 *  matrix (get) is only right without scale. A zero row stays as it is. */
osg::Quat rotationOf(const osg::Matrixd& matrix, const osg::Vec3d& scale)
{
    osg::Matrixd unscaled = matrix;
    for (int i = 0; i < 3; ++i)
        if (scale[i] > 0.0)
            for (int j = 0; j < 3; ++j)
                unscaled(i, j) /= scale[i];
    osg::Quat rotation;
    unscaled.get(rotation);
    return rotation;
}

// Both arrays share N, so a list of names that does not match its fields in length fails to
// compile. A missing control leaves null in its place, which the code using these arrays has to
// check for.
template <int N>
void lookUp(wxWindow& dialog, wxTextCtrl* (&fields)[N], const char* const (&names)[N])
{
    for (int i = 0; i < N; ++i)
    {
        fields[i] = XRCCTRL(dialog, names[i], wxTextCtrl);
        if (!fields[i])
            OSG_WARN << "Scenewright: the Matrix dialog has no field " << names[i] << std::endl;
    }
}

} // namespace

// Enter is caught for every text field at once with wxID_ANY; onTextEnter works out the page from
// the control that sent it.
wxBEGIN_EVENT_TABLE(wxOsgMatrixDialog, wxDialog)
    EVT_TEXT_ENTER(wxID_ANY, wxOsgMatrixDialog::onTextEnter)
    EVT_NOTEBOOK_PAGE_CHANGING(XRCID("ID_MATRIX_NOTEBOOK"), wxOsgMatrixDialog::onPageChanging)
    EVT_BUTTON(XRCID("ID_MATRIX_IDENTITY_BUTTON"), wxOsgMatrixDialog::onIdentity)
    EVT_BUTTON(XRCID("ID_MATRIX_OK_BUTTON"), wxOsgMatrixDialog::onOK)
    EVT_BUTTON(XRCID("ID_MATRIX_CANCEL_BUTTON"), wxOsgMatrixDialog::onCancel)
wxEND_EVENT_TABLE()

wxOsgMatrixDialog::wxOsgMatrixDialog(wxWindow* parent)
{
    registerOsgLayouts();
    // LoadDialog creates the window of this very object. When it fails, Create makes an empty
    // dialog instead, so that the look-ups below have a window to search; they then find nothing
    // and the fields stay null.
    if (!wxXmlResource::Get()->LoadDialog(this, parent, "Matrix"))
    {
        OSG_WARN << "Scenewright: the Matrix dialog layout could not be loaded" << std::endl;
        Create(parent, wxID_ANY, "Matrix Settings");
    }
    _notebook = XRCCTRL(*this, "ID_MATRIX_NOTEBOOK", wxNotebook);

    // The order of the names is the order of the indexes used in the fill and apply methods: here
    // entry k is row k / 4, column k % 4.
    static const char* const rawNames[16] = {
        "ID_MATRIX_RAW00_TEXTCTRL", "ID_MATRIX_RAW01_TEXTCTRL", "ID_MATRIX_RAW02_TEXTCTRL", "ID_MATRIX_RAW03_TEXTCTRL",
        "ID_MATRIX_RAW10_TEXTCTRL", "ID_MATRIX_RAW11_TEXTCTRL", "ID_MATRIX_RAW12_TEXTCTRL", "ID_MATRIX_RAW13_TEXTCTRL",
        "ID_MATRIX_RAW20_TEXTCTRL", "ID_MATRIX_RAW21_TEXTCTRL", "ID_MATRIX_RAW22_TEXTCTRL", "ID_MATRIX_RAW23_TEXTCTRL",
        "ID_MATRIX_RAW30_TEXTCTRL", "ID_MATRIX_RAW31_TEXTCTRL", "ID_MATRIX_RAW32_TEXTCTRL", "ID_MATRIX_RAW33_TEXTCTRL"};
    // Position at 0 to 2, angles at 3 to 5, scale at 6 to 8.
    static const char* const eulerNames[9] = {
        "ID_MATRIX_EULERPOSX_TEXTCTRL", "ID_MATRIX_EULERPOSY_TEXTCTRL", "ID_MATRIX_EULERPOSZ_TEXTCTRL",
        "ID_MATRIX_EULERROTH_TEXTCTRL", "ID_MATRIX_EULERROTP_TEXTCTRL", "ID_MATRIX_EULERROTR_TEXTCTRL",
        "ID_MATRIX_EULERSCALEX_TEXTCTRL", "ID_MATRIX_EULERSCALEY_TEXTCTRL", "ID_MATRIX_EULERSCALEZ_TEXTCTRL"};
    static const char* const lookAtNames[9] = {
        "ID_MATRIX_LOOKATEYEX_TEXTCTRL", "ID_MATRIX_LOOKATEYEY_TEXTCTRL", "ID_MATRIX_LOOKATEYEZ_TEXTCTRL",
        "ID_MATRIX_LOOKATCENTERX_TEXTCTRL", "ID_MATRIX_LOOKATCENTERY_TEXTCTRL", "ID_MATRIX_LOOKATCENTERZ_TEXTCTRL",
        "ID_MATRIX_LOOKATUPX_TEXTCTRL", "ID_MATRIX_LOOKATUPY_TEXTCTRL", "ID_MATRIX_LOOKATUPZ_TEXTCTRL"};
    // Top stands before bottom here and in the frustum list, while OSG's functions take bottom
    // first; fillOrtho and applyOrtho, like their frustum twins, swap the two.
    static const char* const orthoNames[6] = {
        "ID_MATRIX_ORTHOLEFT_TEXTCTRL", "ID_MATRIX_ORTHORIGHT_TEXTCTRL", "ID_MATRIX_ORTHOTOP_TEXTCTRL",
        "ID_MATRIX_ORTHOBOTTOM_TEXTCTRL", "ID_MATRIX_ORTHONEAR_TEXTCTRL", "ID_MATRIX_ORTHOFAR_TEXTCTRL"};
    static const char* const frustumNames[6] = {
        "ID_MATRIX_FRUSTUMLEFT_TEXTCTRL", "ID_MATRIX_FRUSTUMRIGHT_TEXTCTRL", "ID_MATRIX_FRUSTUMTOP_TEXTCTRL",
        "ID_MATRIX_FRUSTUMBOTTOM_TEXTCTRL", "ID_MATRIX_FRUSTUMNEAR_TEXTCTRL", "ID_MATRIX_FRUSTUMFAR_TEXTCTRL"};
    static const char* const perspectiveNames[4] = {
        "ID_MATRIX_PERSPFOVY_TEXTCTRL", "ID_MATRIX_PERSPASPECT_TEXTCTRL", "ID_MATRIX_PERSPNEAR_TEXTCTRL",
        "ID_MATRIX_PERSPFAR_TEXTCTRL"};
    lookUp(*this, _raw, rawNames);
    lookUp(*this, _euler, eulerNames);
    lookUp(*this, _lookAt, lookAtNames);
    lookUp(*this, _ortho, orthoNames);
    lookUp(*this, _frustum, frustumNames);
    lookUp(*this, _perspective, perspectiveNames);

    // the layout asks for a 200x160 notebook; it grows so every page shows whole
    if (_notebook && GetSizer())
    {
        wxSize size = _notebook->GetMinSize();
        size.IncTo(_notebook->GetBestSize());
        _notebook->SetMinSize(size);
        GetSizer()->SetSizeHints(this);
    }

    // Escape answers like Cancel; closing the window does too (no wxID_CANCEL
    // button here, so the dialog ends with wxID_CANCEL itself)
    SetEscapeId(XRCID("ID_MATRIX_CANCEL_BUTTON"));

    // Needs the look-ups above, as fillPages writes through their pointers. The identity fills the
    // orthographic page with -1, 1, 1, -1, 1, -1 and leaves the frustum and perspective pages
    // blank.
    _matrix.makeIdentity();
    fillPages();
    fitToText(this);
}

// Refilling the pages discards whatever was typed and not yet applied.
void wxOsgMatrixDialog::setMatrix(const osg::Matrixd& matrix)
{
    _matrix = matrix;
    fillPages();
}

void wxOsgMatrixDialog::fillPages()
{
    fillRaw();
    fillEuler();
    fillLookAt();
    fillOrtho();
    fillFrustum();
    fillPerspective();
    // Taken from the controls once all pages are filled, so that pageEdited compares like with
    // like.
    for (int page = 0; page < PageCount; ++page)
    {
        PageFields shown = fieldsOf(page);
        for (int i = 0; i < shown.count; ++i)
            _filled[page][i] = shown.fields[i] ? shown.fields[i]->GetValue() : wxString();
    }
}

// Compares texts, not numbers: "1.0" typed over "1" is an edit, while a change typed and undone is
// none.
bool wxOsgMatrixDialog::pageEdited(int page) const
{
    PageFields shown = fieldsOf(page);
    for (int i = 0; i < shown.count; ++i)
        if (shown.fields[i] && shown.fields[i]->GetValue() != _filled[page][i])
            return true;
    return false;
}

void wxOsgMatrixDialog::fillRaw()
{
    for (int k = 0; k < 16; ++k)
        show(_raw[k], _matrix(k / 4, k % 4));
}

void wxOsgMatrixDialog::fillEuler()
{
    osg::Vec3f translation = _matrix.getTrans();
    // The scale stays in double for dividing it out of the rotation; the single-precision copies
    // of it and of the translation are only for display.
    osg::Vec3d rows = rowScale(_matrix);
    osg::Vec3f scale = rows;
    // applyEuler passes the same false to eulerToQuat; the two have to agree, or the angles shown
    // would not be those read.
    osg::Vec3 angles = zel::quatToEuler(rotationOf(_matrix, rows), false);
    for (int i = 0; i < 3; ++i)
    {
        show(_euler[i], translation[i]);
        show(_euler[3 + i], angles[i]);
        show(_euler[6 + i], scale[i]);
    }
}

void wxOsgMatrixDialog::fillLookAt()
{
    osg::Vec3f eye, centre, up;
    // A view matrix does not hold how far the centre is, so it is put at distance 1: eye (0, 0, 5)
    // looking at the origin comes back with centre (0, 0, 4).
    _matrix.getLookAt(eye, centre, up, 1.0);
    for (int i = 0; i < 3; ++i)
    {
        show(_lookAt[i], eye[i]);
        show(_lookAt[3 + i], centre[i]);
        show(_lookAt[6 + i], up[i]);
    }
}

void wxOsgMatrixDialog::fillOrtho()
{
    double left, right, bottom, top, zNear, zFar;
    // False means the matrix is no orthographic projection; old numbers left here would describe
    // another matrix.
    if (!_matrix.getOrtho(left, right, bottom, top, zNear, zFar))
        return clear(_ortho, 6);
    const double values[6] = {left, right, top, bottom, zNear, zFar};
    for (int i = 0; i < 6; ++i)
        show(_ortho[i], values[i]);
}

void wxOsgMatrixDialog::fillFrustum()
{
    double left, right, bottom, top, zNear, zFar;
    if (!_matrix.getFrustum(left, right, bottom, top, zNear, zFar))
        return clear(_frustum, 6);
    const double values[6] = {left, right, top, bottom, zNear, zFar};
    for (int i = 0; i < 6; ++i)
        show(_frustum[i], values[i]);
}

// An off-centre frustum reads as a perspective too, but makePerspective builds only centred ones,
// so applying an edit made here centres it.
void wxOsgMatrixDialog::fillPerspective()
{
    double fovy, aspect, zNear, zFar;
    if (!_matrix.getPerspective(fovy, aspect, zNear, zFar))
        return clear(_perspective, 4);
    const double values[4] = {fovy, aspect, zNear, zFar};
    for (int i = 0; i < 4; ++i)
        show(_perspective[i], values[i]);
}

void wxOsgMatrixDialog::applyPage(int page)
{
    // A blank page is refused because its fields would all read 0 and make a projection of no
    // width, height or depth.
    if (page < 0 || page >= PageCount || pageIsBlank(page))
        return;
    switch (page)
    {
    case RawPage: applyRaw(); break;
    case EulerPage: applyEuler(); break;
    case LookAtPage: applyLookAt(); break;
    case OrthoPage: applyOrtho(); break;
    case FrustumPage: applyFrustum(); break;
    case PerspectivePage: applyPerspective(); break;
    }
    // The other pages now show the new matrix, and the applied page shows its numbers as the
    // matrix gives them back, with _filled renewed so that it no longer counts as edited.
    fillPages();
}

void wxOsgMatrixDialog::applyRaw()
{
    // All sixteen elements are replaced; an emptied field puts 0 in its place.
    for (int k = 0; k < 16; ++k)
        _matrix(k / 4, k % 4) = readNumber(_raw[k]);
}

void wxOsgMatrixDialog::applyEuler()
{
    osg::Vec3d position(readNumber(_euler[0]), readNumber(_euler[1]), readNumber(_euler[2]));
    osg::Vec3 angles(readFloat(_euler[3]), readFloat(_euler[4]), readFloat(_euler[5]));
    osg::Vec3d scale(readNumber(_euler[6]), readNumber(_euler[7]), readNumber(_euler[8]));
    // scaled, then rotated, then moved (OSG's row vectors multiply left to right)
    _matrix.makeScale(scale);
    // Point (1, 0, 0) with scale 2, a quarter turn about z and a move of 5 along x goes to (2, 0,
    // 0), (0, 2, 0) and then (5, 2, 0). Another order would scale or turn the move as well.
    _matrix.postMult(osg::Matrixd::rotate(zel::eulerToQuat(angles, false)));
    _matrix.postMult(osg::Matrixd::translate(position));
}

void wxOsgMatrixDialog::applyLookAt()
{
    // Read in single precision, as fillLookAt shows them.
    osg::Vec3f eye(readFloat(_lookAt[0]), readFloat(_lookAt[1]), readFloat(_lookAt[2]));
    osg::Vec3f centre(readFloat(_lookAt[3]), readFloat(_lookAt[4]), readFloat(_lookAt[5]));
    osg::Vec3f up(readFloat(_lookAt[6]), readFloat(_lookAt[7]), readFloat(_lookAt[8]));
    _matrix.makeLookAt(eye, centre, up);
}

void wxOsgMatrixDialog::applyOrtho()
{
    // Index 3 before 2: bottom goes before top in the call.
    _matrix.makeOrtho(readNumber(_ortho[0]), readNumber(_ortho[1]), readNumber(_ortho[3]), readNumber(_ortho[2]),
                      readNumber(_ortho[4]), readNumber(_ortho[5]));
}

void wxOsgMatrixDialog::applyFrustum()
{
    _matrix.makeFrustum(readNumber(_frustum[0]), readNumber(_frustum[1]), readNumber(_frustum[3]),
                        readNumber(_frustum[2]), readNumber(_frustum[4]), readNumber(_frustum[5]));
}

void wxOsgMatrixDialog::applyPerspective()
{
    _matrix.makePerspective(readNumber(_perspective[0]), readNumber(_perspective[1]), readNumber(_perspective[2]),
                            readNumber(_perspective[3]));
}

// The page constants are also the notebook's page numbers, as onPageChanging and onOK pass those
// in, so the layout's pages must keep this order. Each count is the length of its array and bounds
// the loops over the fields and _filled; an unknown page gives 0 and the loops do nothing.
wxOsgMatrixDialog::PageFields wxOsgMatrixDialog::fieldsOf(int page) const
{
    switch (page)
    {
    case RawPage: return {_raw, 16};
    case EulerPage: return {_euler, 9};
    case LookAtPage: return {_lookAt, 9};
    case OrthoPage: return {_ortho, 6};
    case FrustumPage: return {_frustum, 6};
    case PerspectivePage: return {_perspective, 4};
    default: return {nullptr, 0};
    }
}

// Gives -1 for a control on none of the pages, which applyEditedPage ignores. A null `field` must
// not be compared, since it would match the entry of a missing control.
int wxOsgMatrixDialog::pageOf(const wxObject* field) const
{
    for (int page = 0; page < PageCount; ++page)
    {
        PageFields fields = fieldsOf(page);
        for (int i = 0; i < fields.count; ++i)
            if (field && fields.fields[i] == field)
                return page;
    }
    return -1;
}

bool wxOsgMatrixDialog::pageIsBlank(int page) const
{
    // Only these pages are ever emptied by the fill methods; on the others empty fields count as
    // zeros. Trimming one side is enough to empty a text of spaces, and a single field with text
    // makes the page count as filled.
    if (page != OrthoPage && page != FrustumPage && page != PerspectivePage)
        return false;
    PageFields fields = fieldsOf(page);
    for (int i = 0; i < fields.count; ++i)
        if (fields.fields[i] && !wxString(fields.fields[i]->GetValue()).Trim(false).empty())
            return false;
    return true;
}

// Accepts any number, including the -1 for no page that pageOf or the notebook may give.
void wxOsgMatrixDialog::applyEditedPage(int page)
{
    // a page applied as shown would round the matrix to its text (and the
    // Euler page would drop shear): only the user's edit may change it
    if (page >= 0 && page < PageCount && pageEdited(page))
        applyPage(page);
}

void wxOsgMatrixDialog::onTextEnter(wxCommandEvent& event)
{
    applyEditedPage(pageOf(event.GetEventObject()));
}

void wxOsgMatrixDialog::onPageChanging(wxBookCtrlEvent& event)
{
    // the page being left takes effect before the next one shows
    applyEditedPage(event.GetOldSelection());
    event.Skip();
}

// Goes through setMatrix, so the pages follow at once and unapplied typing is lost.
void wxOsgMatrixDialog::onIdentity(wxCommandEvent&)
{
    setMatrix(osg::Matrixd::identity());
}

void wxOsgMatrixDialog::onOK(wxCommandEvent&)
{
    // Only the page in view can hold edits not yet applied, since leaving a page applies its own.
    // This comes before the dialog ends, so that _matrix is complete when the caller goes on.
    if (_notebook)
        applyEditedPage(_notebook->GetSelection());
    // EndModal is only for a dialog run with ShowModal; a modeless one is hidden, not destroyed,
    // and keeps its result in the return code.
    if (IsModal())
        EndModal(wxID_OK);
    else
    {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

// Text in view is not applied, but _matrix is not put back either: edits applied earlier by Enter
// or a change of page stay in it, and the return code alone tells a cancel from an OK.
void wxOsgMatrixDialog::onCancel(wxCommandEvent&)
{
    if (IsModal())
        EndModal(wxID_CANCEL);
    else
    {
        SetReturnCode(wxID_CANCEL);
        Hide();
    }
}
