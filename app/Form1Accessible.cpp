// SPDX-License-Identifier: MIT
#include "Form1Accessible.h"

#include "DotWidget.h"
#include "Form1.h"
#include "LineWidget.h"
#include "RadioButtonAccessible.h"

#include <QRadioButton>

#include <algorithm>
#include <mutex>

namespace fomiru {

namespace {

QAccessibleInterface* Factory(const QString& /*className*/, QObject* object)
{
    if (auto* form = qobject_cast<Form1*>(object)) {
        return new Form1Accessible(form);
    }
    // A plain widget would be an unnamed "client" area; these are marks
    // written on the worksheet, read by the names the window gives them.
    if (qobject_cast<DotWidget*>(object) != nullptr || qobject_cast<LineWidget*>(object) != nullptr) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
    }
    // Chosen through assistive technology as by a click, so that the
    // lesson hears of it.
    if (auto* radio = qobject_cast<QRadioButton*>(object)) {
        return new RadioButtonAccessible(radio);
    }
    return nullptr;
}

} // namespace

Form1Accessible::Form1Accessible(Form1* form) : QAccessibleWidget(form, QAccessible::Window) {}

const std::vector<QWidget*>& Form1Accessible::Children() const
{
    // While the window is being destroyed it is a Form1 no more, and its
    // children are going; they are not read then.
    static const std::vector<QWidget*> none;
    const auto* form = qobject_cast<const Form1*>(object());
    return form != nullptr ? form->AccessibleChildren() : none;
}

int Form1Accessible::childCount() const { return static_cast<int>(Children().size()); }

QAccessibleInterface* Form1Accessible::child(int index) const
{
    const auto& children = Children();
    if (index < 0 || index >= static_cast<int>(children.size())) {
        return nullptr;
    }
    return QAccessible::queryAccessibleInterface(children[static_cast<std::size_t>(index)]);
}

int Form1Accessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr) {
        return -1;
    }
    const auto& children = Children();
    const auto found = std::find(children.begin(), children.end(), child->object());
    return found == children.end() ? -1 : static_cast<int>(found - children.begin());
}

void Form1Accessible::Install()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(Factory); });
}

} // namespace fomiru
