// SPDX-License-Identifier: MIT
#include "Form1.h"

#include "BoardFont.h"
#include "BoardStyle.h"
#include "ElementWidget.h"
#include "Form1Accessible.h"
#include "LineWidget.h"
#include "board/ResizeDesign.h"
#include "board/Roles.h"
#include "board/Twips.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cmath>

namespace fomiru {

namespace {

QRect ToQRect(const PixelRect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }

} // namespace

Form1::Form1(Board& board, QWidget* parent)
    : QWidget(parent), board_(board), reading_(board, [this](ElementId id) { return Widget(id); })
{
    Form1Accessible::Install();
    const ElementDesign& design = DesignOf({Element::Form1});
    setObjectName(QStringLiteral("Form1"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToColor(design.backColour));
    palette.setColor(QPalette::WindowText, ToColor(design.foreColour));
    setPalette(palette);
    setAutoFillBackground(true);

    EntryOf({Element::Form1}) = {this, &design};
    // In the order of the registry, which puts every frame before the radio
    // buttons it holds.
    ForEachMember([this](ElementId id) {
        if (id.element != Element::Form1) {
            CreateWidget(id);
        }
    });
    Stack();
    ChainFocus();
    ForEachMember([this](ElementId id) {
        // Visibility is set explicitly once, so a hidden element stays
        // hidden when the window is first shown.
        if (id.element != Element::Form1) {
            Widget(id)->setVisible(board_.Visible(id));
        }
        Mirror(id);
    });

    resize(ToPixels(design.width - window::kFrameWidth), ToPixels(design.height - window::kFrameHeight));
    setMinimumSize(CeilPixels(window::kMinimumWidth - window::kFrameWidth),
                   CeilPixels(window::kMinimumHeight - window::kFrameHeight));
    board_.SetObserver(this);
    board_.SetTextMeasure(this);
}

Form1::~Form1()
{
    board_.SetObserver(nullptr);
    board_.SetTextMeasure(nullptr);
    // The widgets go before the style they are drawn with.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

Form1::Entry& Form1::EntryOf(ElementId id) { return entries_[id]; }

QWidget* Form1::Widget(ElementId id) const { return const_cast<Form1*>(this)->EntryOf(id).widget; }

void Form1::CreateWidget(ElementId id)
{
    const ElementDesign& design = DesignOf(id);
    QWidget* widget = CreateElementWidget(id, Widget({design.parent}), &style_);
    EntryOf(id) = {widget, &design};
    ConnectInput(id, widget);
}

void Form1::ConnectInput(ElementId id, QWidget* widget)
{
    if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        // Every way a text reaches the field goes to the board: typing, an
        // input method, paste, drop, undo, a program's or an assistive
        // tool's setText. Only the board's own writes (ShowText) are not
        // written back: the field may hold them a little otherwise (a
        // QString drops a leading byte order mark), and the board keeps
        // what it was given.
        connect(field, &QLineEdit::textChanged, this, [this, id](const QString& text) {
            if (!EntryOf(id).showingBoard) {
                board_.SetText(id, text.toStdString());
            }
        });
        field->installEventFilter(this);
    } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
        connect(radio, &QRadioButton::toggled, this, [this, id](bool checked) { board_.SetChecked(id, checked); });
        connect(radio, &QRadioButton::clicked, this, [this, id] { Click(id); });
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
        connect(button, &QPushButton::clicked, this, [this, id] { Click(id); });
    }
}

void Form1::Stack()
{
    for (const Element element : kOverlays) {
        for (int i = 0; i < ElementCount(element); ++i) {
            Widget({element, i})->raise();
        }
    }
}

void Form1::ChainFocus()
{
    for (std::size_t i = 1; i < kFocusOrder.size(); ++i) {
        setTabOrder(Widget(kFocusOrder[i - 1]), Widget(kFocusOrder[i]));
    }
}

void Form1::ElementChanged(ElementId id) { Mirror(id); }

void Form1::Told(const std::string& text) { reading_.Tell(QString::fromStdString(text)); }

// What the window told is in no place a reader walks through
// (ToldAccessible): there is nothing to take away.
void Form1::ToldWithdrawn() {}

void Form1::Mirror(ElementId id)
{
    Entry& entry = EntryOf(id);
    const ElementState& state = board_.State(id);
    if (entry.design->kind == ElementKind::Window) {
        setWindowTitle(QString::fromStdString(state.text));
        return;
    }
    ShowGeometryAndFont(entry, state);
    ShowText(entry, state);
    ShowVisibility(entry, state);
    ShowToAssistiveTechnology(id, state);
}

void Form1::ShowGeometryAndFont(Entry& entry, const ElementState& state)
{
    QWidget* widget = entry.widget;
    if (entry.design->kind == ElementKind::Line) {
        static_cast<LineWidget*>(widget)->SetSegment(ToPixelLine(state));
    } else if (const QRect rect = ToQRect(ToPixelRect(state)); widget->geometry() != rect) {
        widget->setGeometry(rect);
    }
    if (entry.design->fontSize != 0 && entry.fontSize != state.shownFontSize) {
        entry.fontSize = state.shownFontSize;
        widget->setFont(BoardFont(state.shownFontSize, entry.design->bold, *widget));
    }
}

void Form1::ShowText(Entry& entry, const ElementState& state)
{
    const QString text = QString::fromStdString(state.text);
    switch (entry.design->kind) {
    case ElementKind::Label:
        if (auto* label = static_cast<QLabel*>(entry.widget); label->text() != text) {
            label->setText(text);
        }
        break;
    case ElementKind::TextField:
        // Compared as the board holds it: a QString made from it would drop a
        // leading byte order mark, and the field would lose a character the
        // board keeps.
        if (auto* field = static_cast<QLineEdit*>(entry.widget); field->text().toStdString() != state.text) {
            entry.showingBoard = true;
            field->setText(text);
            entry.showingBoard = false;
        }
        break;
    case ElementKind::Button:
    case ElementKind::RadioButton:
        if (auto* button = static_cast<QAbstractButton*>(entry.widget); button->text() != text) {
            button->setText(text);
        }
        break;
    case ElementKind::Frame:
        if (auto* frame = static_cast<QGroupBox*>(entry.widget); frame->title() != text) {
            frame->setTitle(text);
        }
        break;
    case ElementKind::Window:
    case ElementKind::Line:
    case ElementKind::Dot:
        break;
    }
}

void Form1::ShowVisibility(Entry& entry, const ElementState& state)
{
    QWidget* widget = entry.widget;
    if (auto* radio = qobject_cast<QRadioButton*>(widget); radio && radio->isChecked() != state.checked) {
        // An exclusive group refuses to clear its selected button; the board
        // may leave both clear.
        radio->setAutoExclusive(state.checked);
        radio->setChecked(state.checked);
        radio->setAutoExclusive(true);
    }
    if (widget->isHidden() == state.visible) {
        widget->setVisible(state.visible);
    }
    if (widget->isEnabledTo(this) != state.enabled) {
        widget->setEnabled(state.enabled);
    }
}

void Form1::ShowToAssistiveTechnology(ElementId id, const ElementState& state)
{
    reading_.ElementChanged(id, state);
    if (!inLayout_) {
        reading_.Publish();
    }
}

const std::vector<QWidget*>& Form1::AccessibleChildren() const { return reading_.Children(); }

void Form1::LayoutStarting()
{
    // Every widget moves: without this, each move would work out what it
    // uncovers among its transparent neighbours.
    setUpdatesEnabled(false);
    inLayout_ = true;
}

void Form1::LayoutFinished()
{
    // Turning updates back on repaints the whole window once.
    setUpdatesEnabled(true);
    inLayout_ = false;
    reading_.Publish();
}

TextExtent Form1::Measure(ElementId id, const std::string& text, double fontSize) const
{
    QWidget* widget = Widget(id);
    const ElementDesign& design = DesignOf(id);
    const QFontMetricsF metrics(BoardFont(fontSize, design.bold, *widget), widget);
    return {ToTwips(std::ceil(metrics.horizontalAdvance(QString::fromStdString(text)))),
            ToTwips(std::ceil(metrics.height()))};
}

double Form1::TextInset(ElementId id) const
{
    QWidget* widget = Widget(id);
    if (qobject_cast<QLineEdit*>(widget) == nullptr) {
        return 0;
    }
    // The field's frame and text margins on both sides, and the cursor.
    return ToTwips(2 * (widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget) + 2) + 2);
}

void Form1::PlaceOnScreen(const QRect& available)
{
    const window::OuterSize outer = window::FirstOuterSize(ToTwips(available.width()), ToTwips(available.height()));
    // Whole pixels within the size, so that the window stays inside.
    const QSize client(static_cast<int>((outer.width - window::kFrameWidth) / kTwipsPerPixel),
                       static_cast<int>((outer.height - window::kFrameHeight) / kTwipsPerPixel));
    resize(client.expandedTo(minimumSize()));
    const QSize frame(static_cast<int>(outer.width / kTwipsPerPixel), static_cast<int>(outer.height / kTwipsPerPixel));
    move(available.topLeft() +
         QPoint((available.width() - frame.width()) / 2, (available.height() - frame.height()) / 2));
}

double Form1::OuterWidth() const { return ToTwips(width()) + window::kFrameWidth; }

double Form1::OuterHeight() const { return ToTwips(height()) + window::kFrameHeight; }

void Form1::RunResizeRule()
{
    if (const auto request = board_.Resize(OuterWidth(), OuterHeight(), isMinimized())) {
        // The size change runs the rule again.
        resize(CeilPixels(request->width - window::kFrameWidth), CeilPixels(request->height - window::kFrameHeight));
    }
}

void Form1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RunResizeRule();
}

void Form1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // A restored window may come back at its old size without a resize.
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) {
        RunResizeRule();
    }
}

void Form1::closeEvent(QCloseEvent* event)
{
    // A spontaneous close comes from the window system: the pupil's own close
    // box or window menu.
    const CloseOrigin origin = event->spontaneous() ? kClosedByUser : kClosedOtherwise;
    if (handlers_ != nullptr && handlers_->QueryUnload(origin)) {
        event->ignore();
    } else {
        event->accept();
    }
}

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handlers_ != nullptr) {
        for (const ElementId id : {role::kMultiplicand, role::kMultiplier}) {
            if (watched != Widget(id)) {
                continue;
            }
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter) {
                handlers_->KeyPress(id, kEnterKey);
            } else if (!key->text().isEmpty()) {
                handlers_->KeyPress(id, key->text().at(0).unicode());
            }
        }
    }
    // The key goes on to the field either way.
    return QWidget::eventFilter(watched, event);
}

void Form1::Click(ElementId id)
{
    if (handlers_ != nullptr) {
        handlers_->Click(id);
    }
}

} // namespace fomiru
