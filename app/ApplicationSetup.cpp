// SPDX-License-Identifier: MIT
#include "ApplicationSetup.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QWindow>

namespace fomiru {

ApplicationSetup::ApplicationSetup(DesktopName name)
{
    // A style that paints buttons and frames in their palette colours on
    // every desktop; native styles may ignore them.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(name.entryId));
    // No display name: Qt would append it to the window's caption.
    QCoreApplication::setApplicationName(QString::fromLatin1(name.applicationName));
    QCoreApplication::setApplicationVersion(QStringLiteral(FOMIRU_VERSION));

    // Looking the icon up in the icon themes and handing it to the window
    // system takes about as long as the rest of the start: it waits until
    // the first window is on the screen.
    QCoreApplication::instance()->installEventFilter(this);

    // Every text of the program is Japanese, so Qt's own (the fields' context
    // menu, for one) are too, whatever the user's locale.
    qtTranslated_ = qtTranslator_.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (qtTranslated_) {
        QCoreApplication::installTranslator(&qtTranslator_);
    }
}

DesktopName ApplicationSetup::FomiruName() { return {FOMIRU_APP_ID, "fomiru"}; }

DesktopName ApplicationSetup::PracticeName() { return {FOMIRU_PRACTICE_APP_ID, "fomiru-renshuu"}; }

const char* ApplicationSetup::AppId() { return FOMIRU_APP_ID; }

bool ApplicationSetup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose) {
        if (const auto* window = qobject_cast<QWindow*>(watched); window != nullptr && window->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued: the window paints its first frame while it handles
            // this exposure.
            QMetaObject::invokeMethod(this, &ApplicationSetup::SetWindowIcon, Qt::QueuedConnection);
        }
    }
    return false;
}

void ApplicationSetup::SetWindowIcon()
{
    // The installed theme's icon where there is one; the same icon built in
    // for a desktop without it and for the program run from its build tree.
    QIcon builtIn;
    for (const int size : {32, 64, 256}) {
        builtIn.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(QIcon::fromTheme(QString::fromLatin1(AppId()), builtIn));
}

} // namespace fomiru
