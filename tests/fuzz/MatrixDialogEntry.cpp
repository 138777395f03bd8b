// The matrix dialog's fields as a user may fill them: the first byte picks
// the page, each following line is one of its fields in order. The page is
// applied, then every page in turn, as a user leafing through them does: a
// page applies the numbers the others showed for the matrix before.
#include "FuzzEntries.h"
#include "FuzzText.h"

#include "dialogs/wxOsgMatrixDialog.h"

#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/xrc/xmlres.h>

#include <string>
#include <vector>

namespace {

/** The fields of each page by their names in the layout, in page order. */
std::vector<std::vector<std::string>> fieldNames()
{
    std::vector<std::vector<std::string>> pages(wxOsgMatrixDialog::PageCount);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            pages[wxOsgMatrixDialog::RawPage].push_back("ID_MATRIX_RAW" + std::to_string(row) +
                                                        std::to_string(column) + "_TEXTCTRL");
    for (const char* name : {"EULERPOSX", "EULERPOSY", "EULERPOSZ", "EULERROTH", "EULERROTP", "EULERROTR",
                             "EULERSCALEX", "EULERSCALEY", "EULERSCALEZ"})
        pages[wxOsgMatrixDialog::EulerPage].push_back(std::string("ID_MATRIX_") + name + "_TEXTCTRL");
    for (const char* name : {"LOOKATEYEX", "LOOKATEYEY", "LOOKATEYEZ", "LOOKATCENTERX", "LOOKATCENTERY",
                             "LOOKATCENTERZ", "LOOKATUPX", "LOOKATUPY", "LOOKATUPZ"})
        pages[wxOsgMatrixDialog::LookAtPage].push_back(std::string("ID_MATRIX_") + name + "_TEXTCTRL");
    for (const char* name : {"LEFT", "RIGHT", "TOP", "BOTTOM", "NEAR", "FAR"})
    {
        pages[wxOsgMatrixDialog::OrthoPage].push_back(std::string("ID_MATRIX_ORTHO") + name + "_TEXTCTRL");
        pages[wxOsgMatrixDialog::FrustumPage].push_back(std::string("ID_MATRIX_FRUSTUM") + name + "_TEXTCTRL");
    }
    for (const char* name : {"FOVY", "ASPECT", "NEAR", "FAR"})
        pages[wxOsgMatrixDialog::PerspectivePage].push_back(std::string("ID_MATRIX_PERSP") + name + "_TEXTCTRL");
    return pages;
}

} // namespace

int swfuzz::matrixDialog(const std::uint8_t* data, std::size_t size)
{
    startToolkit();
    static wxOsgMatrixDialog* dialog = new wxOsgMatrixDialog(nullptr);
    static const std::vector<std::vector<std::string>> pages = fieldNames();
    if (size == 0)
        return 0;

    int page = data[0] % wxOsgMatrixDialog::PageCount;
    wxString text = typedText(data + 1, size - 1);
    wxArrayString lines = wxSplit(text, '\n', '\0');

    dialog->setMatrix(osg::Matrixd::identity());
    const std::vector<std::string>& names = pages[page];
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(dialog->FindWindow(XRCID(names[i].c_str())));
        if (!field)
            __builtin_trap(); // the layout lost a field the dialog reads
        field->ChangeValue(i < lines.size() ? lines[i] : wxString());
    }
    dialog->applyPage(page);
    for (int other = 0; other < wxOsgMatrixDialog::PageCount; ++other)
        dialog->applyPage(other);
    return 0;
}
