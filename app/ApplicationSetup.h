// SPDX-License-Identifier: MIT
#pragma once

#include <QTranslator>

namespace fomiru {

// What every start of the window needs before the window is made: the main
// program, the screenshot tool and the start-up benchmark all construct one
// right after their QApplication, so that each shows the same program.
// It sets the style, the names and version the desktop knows the program
// by, the window icon, and Qt's own texts in Japanese.
class ApplicationSetup {
public:
    ApplicationSetup();

    ApplicationSetup(const ApplicationSetup&) = delete;
    ApplicationSetup& operator=(const ApplicationSetup&) = delete;

    // The id of the desktop entry, the icon and the metainfo.
    static const char* AppId();
    // Whether Qt's Japanese translations were found and installed.
    bool QtTranslated() const { return qtTranslated_; }

private:
    QTranslator qtTranslator_;
    bool qtTranslated_ = false;
};

} // namespace fomiru
