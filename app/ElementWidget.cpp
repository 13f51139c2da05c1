// SPDX-License-Identifier: MIT
#include "ElementWidget.h"

#include "AccessibleText.h"
#include "BoardLabel.h"
#include "DotWidget.h"
#include "EntryField.h"
#include "LineWidget.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace fomiru {

namespace {

// Grey enough to read as switched off, dark enough to read on every face.
const QColor kDisabledText(112, 112, 112);

QLabel* MakeLabel(const ElementDesign& design, QWidget* parent)
{
    auto* label = new BoardLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setMargin(0);
    label->setIndent(0);
    // Centring both ways stands every digit in the middle of its own cell,
    // whatever the face's widths and line height.
    label->setAlignment(design.alignment == Alignment::Left ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ToColor(design.foreColour));
    if (design.opaque) {
        palette.setColor(QPalette::Window, ToColor(design.backColour));
        label->setAutoFillBackground(true);
    }
    label->setPalette(palette);
    return label;
}

// Buttons, the frame and the radio buttons on their own background colour,
// drawn by `style`. A push button's colour is its face (QPalette::Button);
// the frame and a radio button fill their box with it (QPalette::Window: a
// button's background role would be Button, the style's grey).
template <typename W> W* MakeColoured(Rgb colour, QWidget* parent, QPalette::ColorRole role, QStyle* style)
{
    auto* widget = new W(parent);
    widget->setStyle(style);
    QPalette palette = widget->palette();
    palette.setColor(role, ToColor(colour));
    // Switched off, a button keeps its face and greys its text.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, kDisabledText);
    widget->setPalette(palette);
    if (role == QPalette::Window) {
        widget->setBackgroundRole(QPalette::Window);
        widget->setAutoFillBackground(true);
    }
    return widget;
}

} // namespace

QColor ToColor(Rgb rgb) { return {rgb.red, rgb.green, rgb.blue}; }

QPushButton* CreateBoardButton(Rgb face, QWidget* parent, QStyle* style)
{
    return MakeColoured<QPushButton>(face, parent, QPalette::Button, style);
}

QWidget* CreateElementWidget(ElementId id, QWidget* parent, QStyle* style)
{
    const ElementDesign& design = DesignOf(id);
    QWidget* widget = nullptr;
    switch (design.kind) {
    case ElementKind::Window:
        return nullptr;
    case ElementKind::Label:
        widget = MakeLabel(design, parent);
        break;
    case ElementKind::TextField: {
        auto* field = new EntryField(parent);
        field->setAlignment(Qt::AlignCenter);
        field->setMaxLength(design::kFieldLengthLimit);
        widget = field;
        break;
    }
    case ElementKind::Button: {
        auto* button = CreateBoardButton(design.backColour, parent, style);
        // Enter presses the button that has the focus, as Space does.
        button->setAutoDefault(true);
        widget = button;
        break;
    }
    case ElementKind::Frame:
        widget = MakeColoured<QGroupBox>(design.backColour, parent, QPalette::Window, style);
        break;
    case ElementKind::RadioButton:
        widget = MakeColoured<QRadioButton>(design.backColour, parent, QPalette::Window, style);
        break;
    case ElementKind::Line:
        widget = new LineWidget(parent);
        break;
    case ElementKind::Dot:
        widget = new DotWidget(parent);
        break;
    }
    widget->setObjectName(QString::fromStdString(ElementName(id)));
    const AccessibleText spoken = AccessibleTextOf(id);
    if (!spoken.name.isEmpty()) {
        widget->setAccessibleName(spoken.name);
    }
    if (!spoken.description.isEmpty()) {
        widget->setAccessibleDescription(spoken.description);
    }
    return widget;
}

} // namespace fomiru
