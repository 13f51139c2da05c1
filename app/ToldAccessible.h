// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace fomiru {

// One thing the window tells a screen reader (the board's Told), as
// assistive technology finds it: a notification of the window, named with
// the text, which readers say as it shows. It is no child of the window,
// so a pupil walking through the window does not come upon it again.
class ToldAccessible : public QAccessibleObject {
public:
    // `anchor` is this interface's object: the interface lives as long as
    // it does.
    ToldAccessible(QObject* anchor, QWidget* window, QString text);

    QAccessibleInterface* parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QString text(QAccessible::Text type) const override;
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override;

private:
    QPointer<QWidget> window_;
    QString text_;
};

} // namespace fomiru
