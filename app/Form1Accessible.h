// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

#include <vector>

namespace fomiru {

class Form1;

// How assistive technology sees the window: its children in reading order
// (Form1::AccessibleChildren) instead of the order the widgets were made
// and stacked in, which follows the board's element table and puts every
// overlay last. Dots and lines are read as marks on the worksheet.
class Form1Accessible : public QAccessibleWidget {
public:
    explicit Form1Accessible(Form1* form);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

    // Makes Qt use these interfaces; once per program, later calls do nothing.
    static void Install();

private:
    const std::vector<QWidget*>& Children() const;
};

} // namespace fomiru
