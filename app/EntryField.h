// SPDX-License-Identifier: MIT
#pragma once

#include <QLineEdit>

namespace fomiru {

// An entry field that takes keys as they are typed, with no input method in
// between: a pupil whose Japanese input method is switched on for other
// programs still types plain digits, without a composition window and
// without having to confirm each digit. Full-width digits that arrive
// anyway, pasted, are read by the worksheet as ordinary ones.
class EntryField : public QLineEdit {
    Q_OBJECT
public:
    explicit EntryField(QWidget* parent);

    // An input method asks through either of these whether it may serve
    // the field: by event, which reaches the first, or by name through the
    // meta-object, which finds the second.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

protected:
    void changeEvent(QEvent* event) override;
};

} // namespace fomiru
