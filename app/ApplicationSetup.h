// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QTranslator>

class QEvent;

namespace fomiru {

// What the desktop knows a program by: the id of its desktop entry, and the
// name that is also its executable's, which the window system gives its
// windows as their class (the entry's StartupWMClass).
struct DesktopName {
    const char* entryId;
    const char* applicationName;
};

// What every start of the window needs before the window is made: the main
// program, the screenshot tool and the start-up benchmark all construct one
// right after their QApplication, so that each shows the same program;
// fomiru れんしゅう's main constructs one with the practice's names.
// It sets the style, the names and version the desktop knows the program
// by, and Qt's own texts in Japanese; the window icon follows once the first
// window has been painted.
class ApplicationSetup : public QObject {
public:
    explicit ApplicationSetup(DesktopName name = FomiruName());

    static DesktopName FomiruName();
    static DesktopName PracticeName();

    ApplicationSetup(const ApplicationSetup&) = delete;
    ApplicationSetup& operator=(const ApplicationSetup&) = delete;

    // The id of fomiru's desktop entry, the icon and the metainfo.
    static const char* AppId();
    // Whether Qt's Japanese translations were found and installed.
    bool QtTranslated() const { return qtTranslated_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void SetWindowIcon();

    QTranslator qtTranslator_;
    bool qtTranslated_ = false;
};

} // namespace fomiru
