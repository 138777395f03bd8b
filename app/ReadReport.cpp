/*
 * Turns the report of a read into one sentence for the user. Unread images and switched-off rigs
 * give at most one part each; the parts are joined with "; " after the subject. A report with
 * neither says nothing.
 */
#include "app/ReadReport.h"
#include "desktop/Utf8Text.h"

#include "desktop/FileMessages.h"

#include <osg/Notify>

#include <vector>

namespace {

} // namespace

void ReadReport::tell(wxFrame* frame, const wxString& subject, const zel::SafeScene::Report& report)
{
    std::vector<wxString> parts;
    const std::vector<std::string>& images = report.unreadImages;
    if (!images.empty())
    {
        wxString names;
        const size_t shown = 4;
        for (size_t i = 0; i < images.size() && i < shown; ++i)
            names << (i ? ", " : "") << fromStd(images[i]);
        // Five images a to e are named as "a, b, c, d, ...", while the count in front still says
        // 5.
        if (images.size() > shown)
            names << ", ...";
        parts.push_back(images.size() == 1 ? "the image " + names + " could not be read"
                                           : wxString::Format("%zu images could not be read: ", images.size()) + names);
    }
    for (const std::string& line : report.disabledRigs)
        OSG_WARN << line << std::endl;
    // One rig is told in its own words; two or more become a number, their lines being in the OSG
    // log.
    if (report.disabledRigs.size() == 1)
        parts.push_back(fromStd(report.disabledRigs.front()));
    else if (!report.disabledRigs.empty())
        parts.push_back(wxString::Format("the skinning of %zu rigs was switched off, as it would crash",
                                         report.disabledRigs.size()));
    if (parts.empty())
        return;
    wxString text = subject + ", but ";
    for (size_t i = 0; i < parts.size(); ++i)
        text << (i ? "; " : "") << parts[i];
    FileMessages::tell(frame, text + ".");
}
