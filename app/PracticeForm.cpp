// SPDX-License-Identifier: MIT
#include "PracticeForm.h"

#include "AccessibleText.h"
#include "BoardFont.h"
#include "DotWidget.h"
#include "ElementWidget.h"
#include "LineWidget.h"
#include "board/ElementDesign.h"
#include "board/Roles.h"
#include "board/Twips.h"
#include "board/WorksheetElements.h"
#include "worksheet/Marker.h"
#include "worksheet/Row.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <string>

namespace fomiru {

namespace {

// The texts stand under the product, as wide as from the product's left to
// the right of "終了", down to about where "次へ" stands in the
// demonstration: the timing frame and "次へ" are hidden in the practice, so
// nothing else is drawn there at any size of the window.
constexpr double kTextsGap = 120;
constexpr double kTextsHeight = 2400;
// As the smaller buttons' texts.
constexpr double kTextsFontSize = 14.25;

QColor MarkColour(Mark mark, const ElementDesign& design)
{
    switch (mark) {
    case Mark::Hinted:
        return {PracticeForm::kHintColour};
    case Mark::Wrong:
        return {PracticeForm::kWrongColour};
    case Mark::Empty:
    case Mark::Given:
    case Mark::Written:
        break;
    }
    return ToColor(design.foreColour);
}

void SetTextColour(QWidget* widget, const QColor& colour)
{
    if (QPalette palette = widget->palette(); palette.color(QPalette::WindowText) != colour) {
        palette.setColor(QPalette::WindowText, colour);
        widget->setPalette(palette);
    }
}

// The dots and the lines; the arrows are labels the practice never asks for.
void SetMarkerColour(QWidget* widget, const QColor& colour)
{
    if (auto* dot = qobject_cast<DotWidget*>(widget)) {
        dot->SetColour(colour);
    } else if (auto* line = qobject_cast<LineWidget*>(widget)) {
        line->SetColour(colour);
    }
}

} // namespace

PracticeForm::PracticeForm(Board& board, PracticeFlow& flow, QWidget* parent)
    : Form1(board, parent), flow_(flow), board_(board), texts_(new QLabel(this))
{
    for (const Row row : kAllRows) {
        for (int i = 0; i < CellCount(row); ++i) {
            const ElementId id = Board::CellElement(row, i);
            QWidget* cell = Widget(id);
            cells_.emplace(cell, id);
            // An input method's committed text reaches the asked cell too.
            cell->setAttribute(Qt::WA_InputMethodEnabled);
            cell->installEventFilter(this);
        }
    }
    texts_->setObjectName(QStringLiteral("PracticeTexts"));
    texts_->setTextFormat(Qt::PlainText);
    texts_->setWordWrap(true);
    texts_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColour(texts_, ToColor(DesignOf(role::kProduct).foreColour));
    SetHandlers(this);
    PlaceTexts();
    ShowPractice();
}

void PracticeForm::Click(ElementId id)
{
    flow_.Click(id);
    ShowPractice();
}

void PracticeForm::KeyPress(ElementId id, int characterCode)
{
    flow_.KeyPress(id, characterCode);
    ShowPractice();
}

bool PracticeForm::QueryUnload(int origin) { return flow_.QueryUnload(origin); }

bool PracticeForm::eventFilter(QObject* watched, QEvent* event)
{
    const auto cell = cells_.find(watched);
    if (cell == cells_.end()) {
        return Form1::eventFilter(watched, event);
    }
    const bool asked = asked_ == cell->second;
    switch (event->type()) {
    case QEvent::KeyPress:
        return asked && KeyOnAsk(*static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        if (asked) {
            const QString commit = static_cast<QInputMethodEvent*>(event)->commitString();
            if (!commit.isEmpty()) {
                Answered(flow_.TypeOnAsk(commit.toStdString()));
            }
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
        PressOnCell(cell->second);
        return true;
    case QEvent::Paint:
        if (asked && static_cast<QWidget*>(watched)->hasFocus()) {
            PaintFocused(static_cast<QWidget*>(watched), event);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool PracticeForm::KeyOnAsk(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Left:
        // Places are counted leftwards.
        flow_.MoveChoice(1);
        ShowPractice();
        return true;
    case Qt::Key_Right:
        flow_.MoveChoice(-1);
        ShowPractice();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Answered(flow_.ConfirmChoice());
        return true;
    case Qt::Key_Backspace:
        flow_.TakeBack();
        ShowPractice();
        return true;
    default:
        break;
    }
    if (key.text().isEmpty()) {
        return false;
    }
    Answered(flow_.TypeOnAsk(key.text().toStdString()));
    return true;
}

void PracticeForm::PressOnCell(ElementId id)
{
    // A press chooses a place only in the product's row while a point or a
    // strike is asked; elsewhere it does nothing, nor takes the focus.
    const PracticeAsk* ask = flow_.Sheet().CurrentAsk();
    if (ask != nullptr && ask->kind != AskKind::Digit && id.element == kCellElements[RowIndex(ask->row)]) {
        Answered(flow_.ChoosePlace(id.index));
    }
}

void PracticeForm::PaintFocused(QWidget* cell, QEvent* event)
{
    // The label paints itself first: the mark goes round its text.
    static_cast<QObject*>(cell)->event(event);
    QPainter painter(cell);
    QStyleOptionFocusRect option;
    option.initFrom(cell);
    // The style draws the mark a pixel outside the box it is given.
    option.rect = cell->rect().adjusted(1, 1, -1, -1);
    style_.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, cell);
}

void PracticeForm::Answered(Verdict verdict)
{
    ShowPractice();
    if (verdict == Verdict::Ignored) {
        return;
    }
    Tell(QString::fromStdString(flow_.VerdictText()));
    if (const std::string tries = flow_.FirstTriesText(); !tries.empty()) {
        Tell(QString::fromStdString(tries));
    }
}

void PracticeForm::ShowPractice()
{
    // The asked cell first: the wrong digit is drawn in it.
    ShowAsk();
    ShowMarks();
    ShowTexts();
}

void PracticeForm::ShowMarks()
{
    const PracticeSheet& sheet = flow_.Sheet();
    for (const Row row : kAllRows) {
        for (int i = 0; i < CellCount(row); ++i) {
            const ElementId id = Board::CellElement(row, i);
            auto* label = static_cast<QLabel*>(Widget(id));
            const Mark mark = sheet.CellMark(row, i);
            QString text = QString::fromStdString(board_.Text(id));
            // The board holds only what is written; the wrong digit is the
            // view's to show, in the cell it was typed in.
            if (mark == Mark::Wrong && sheet.WrongDigit() && asked_ == id) {
                text = QChar::fromLatin1(*sheet.WrongDigit());
            }
            if (label->text() != text) {
                label->setText(text);
            }
            SetTextColour(label, MarkColour(mark, DesignOf(id)));
        }
    }
    for (const MarkerKind kind : kAllMarkerKinds) {
        for (int i = 0; i < MarkerCount(kind); ++i) {
            const Marker marker{kind, i};
            Mark mark = sheet.MarkerMark(marker);
            // The candidate point is one dot that moves with the choice: it
            // is wrong only at the place the pupil confirmed.
            if (mark == Mark::Wrong && kind == MarkerKind::ResultDot && flow_.Choice() != sheet.WrongPlace()) {
                mark = Mark::Empty;
            }
            const ElementId id{kMarkerElements[static_cast<std::size_t>(kind)], i};
            SetMarkerColour(Widget(id), MarkColour(mark, DesignOf(id)));
        }
    }
}

void PracticeForm::ShowAsk()
{
    const std::optional<ElementId> asked = flow_.AskElement();
    if (asked_ && asked_ != asked) {
        QWidget* cell = Widget(*asked_);
        cell->setFocusPolicy(Qt::NoFocus);
        cell->setAccessibleDescription(AccessibleTextOf(*asked_).description);
        // The focus mark goes with the ask.
        cell->update();
    }
    asked_ = asked;
    if (!asked_) {
        return;
    }
    QWidget* cell = Widget(*asked_);
    // Only the asked cell can be tabbed to or clicked into: a press on
    // another cell leaves the focus where the pupil answers.
    cell->setFocusPolicy(Qt::StrongFocus);
    if (const QString text = QString::fromStdString(flow_.AskText()); cell->accessibleDescription() != text) {
        cell->setAccessibleDescription(text);
    }
}

void PracticeForm::ShowTexts()
{
    QString text = QString::fromStdString(flow_.VerdictText());
    if (const std::string tries = flow_.FirstTriesText(); !tries.empty()) {
        text += QLatin1Char('\n') + QString::fromStdString(tries);
    }
    if (texts_->text() != text) {
        texts_->setText(text);
    }
}

void PracticeForm::PlaceTexts()
{
    const ElementState& product = board_.State(role::kProduct);
    const ElementState& end = board_.State(role::kEnd);
    const double top = product.top + product.height + kTextsGap * board_.ScaleY();
    const QRect rect(ToPixels(product.left), ToPixels(top), ToPixels(end.left + end.width - product.left),
                     ToPixels(kTextsHeight * board_.ScaleY()));
    if (texts_->geometry() != rect) {
        texts_->setGeometry(rect);
    }
    texts_->setFont(BoardFont(kTextsFontSize * board_.FontScale(), false, *texts_));
}

void PracticeForm::resizeEvent(QResizeEvent* event)
{
    Form1::resizeEvent(event);
    flow_.LaidOut();
    PlaceTexts();
    // The resize pass shows the board's texts again, the wrong digit's cell
    // among them.
    ShowMarks();
}

void PracticeForm::changeEvent(QEvent* event)
{
    Form1::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) {
        flow_.LaidOut();
        PlaceTexts();
        ShowMarks();
    }
}

} // namespace fomiru
