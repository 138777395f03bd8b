#include "desktop/ThemeBitmaps.h"

#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// GTK's own resources: the theme's check and radio marks, which its style
// sheet names as the fall-back of its SVG files, and the arrows GTK keeps
// for an icon theme without them
const char* const pictures =
    "check:checked { -gtk-icon-source: -gtk-recolor(url(\"resource:///org/gtk/libgtk/theme/Adwaita/assets/"
    "check-symbolic.symbolic.png\")); }\n"
    "check:indeterminate, radio:indeterminate { -gtk-icon-source: -gtk-recolor(url(\"resource:///org/gtk/libgtk/"
    "theme/Adwaita/assets/dash-symbolic.symbolic.png\")); }\n"
    "radio:checked { -gtk-icon-source: -gtk-recolor(url(\"resource:///org/gtk/libgtk/theme/Adwaita/assets/"
    "bullet-symbolic.symbolic.png\")); }\n"
    "treeview.view.expander { -gtk-icon-source: -gtk-recolor(url(\"resource:///org/gtk/libgtk/icons/16x16/status/"
    "pan-end-symbolic.symbolic.png\")); }\n"
    "treeview.view.expander:dir(rtl) { -gtk-icon-source: -gtk-recolor(url(\"resource:///org/gtk/libgtk/icons/"
    "16x16/status/pan-start-symbolic.symbolic.png\")); }\n"
    "treeview.view.expander:checked { -gtk-icon-source: -gtk-recolor(url(\"resource:///org/gtk/libgtk/icons/"
    "16x16/status/pan-down-symbolic.symbolic.png\")); }\n";

GtkCssProvider* provider = nullptr;
bool added = false;

/** The theme GTK draws with: GTK_THEME's name when set, else the setting. */
std::string themeName(GtkSettings* settings)
{
    if (const char* forced = std::getenv("GTK_THEME"))
        if (*forced)
            return std::string(forced, std::strcspn(forced, ":"));
    gchar* name = nullptr;
    g_object_get(settings, "gtk-theme-name", &name, nullptr);
    std::string theme = name ? name : "";
    g_free(name);
    return theme;
}

/** Follows the theme: the pictures are Adwaita's and stand only for its own. */
void follow(GtkSettings* settings)
{
    GdkScreen* screen = gdk_screen_get_default();
    if (!screen || !provider)
        return;
    const std::string theme = themeName(settings);
    const bool adwaita = theme == "Adwaita" || theme == "Adwaita-dark";
    if (adwaita && !added)
        gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                                  GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    else if (!adwaita && added)
        gtk_style_context_remove_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider));
    added = adwaita;
}

void themeChanged(GtkSettings* settings, GParamSpec*, gpointer)
{
    follow(settings);
}

} // namespace

void ThemeBitmaps::use()
{
    GtkSettings* settings = gtk_settings_get_default();
    if (provider || !settings)
        return;
    provider = gtk_css_provider_new();
    if (!gtk_css_provider_load_from_data(provider, pictures, -1, nullptr))
    {
        g_object_unref(provider);
        provider = nullptr;
        return;
    }
    g_signal_connect(settings, "notify::gtk-theme-name", G_CALLBACK(themeChanged), nullptr);
    follow(settings);
}

bool ThemeBitmaps::inUse()
{
    return added;
}
