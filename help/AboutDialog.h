// The About dialog: the version, a link to the web site and OK. Its constructor runs the dialog
// modally and closes it; nothing in the plug-in changes.
#pragma once

class AboutDialog {
public:
    AboutDialog();
    virtual ~AboutDialog();
    AboutDialog(const AboutDialog&) = delete;
    AboutDialog& operator=(const AboutDialog&) = delete;
};
