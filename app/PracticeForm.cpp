// SPDX-License-Identifier: MIT
#include "PracticeForm.h"

#include "AccessibleText.h"
#include "BoardFont.h"
#include "DotWidget.h"
#include "ElementWidget.h"
#include "LineWidget.h"
#include "board/ElementDesign.h"
#include "board/PracticeSpokenText.h"
#include "board/Roles.h"
#include "board/Twips.h"
#include "board/WorksheetElements.h"
#include "worksheet/Marker.h"
#include "worksheet/Row.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <string>

namespace fomiru {

namespace {

// Lays a practice over the board's window: keys and presses on the cells and taps on the pad
// become calls on flow_, and the flow's state is then read back into the widgets. Where an answer
// can bring a verdict, Answered shows the practice and tells the verdict to a screen reader;
// elsewhere ShowPractice alone follows. ShowAsk keeps asked_ in step with the flow, and the event
// filter and the pad go by it. Mark colours and wrong digits live only in the widgets, so they are
// put back after each layout.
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
    // ShowMarks comes here for each cell after every input; setting an equal palette would cost a
    // change event and a repaint each time.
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

// The order counts: PlaceExtras uses the pad's buttons without a null test, so MakePad must have
// made them, and the first ShowPractice comes when all widgets stand in place.
PracticeForm::PracticeForm(Board& board, PracticeFlow& flow, QWidget* parent)
    : Form1(board, parent), flow_(flow), board_(board), texts_(new QLabel(this))
{
    for (const Row row : kAllRows) {
        for (int i = 0; i < CellCount(row); ++i) {
            const ElementId id = Board::CellElement(row, i);
            QWidget* cell = Widget(id);
            // Maps the watched object back to its element, so that eventFilter needs one lookup to
            // tell a cell from any other widget.
            cells_.emplace(cell, id);
            // An input method's committed text reaches the asked cell too.
            cell->setAttribute(Qt::WA_InputMethodEnabled);
            cell->installEventFilter(this);
        }
    }
    const PracticeExtraDesign& texts = kPracticeExtras[kTextsExtra];
    texts_->setObjectName(QStringLiteral("PracticeTexts"));
    texts_->setTextFormat(Qt::PlainText);
    texts_->setWordWrap(true);
    // Any alignment other than Left is shown centred.
    texts_->setAlignment((texts.alignment == Alignment::Left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);
    SetTextColour(texts_, ToColor(texts.foreColour));
    MakePad();
    SetHandlers(this);
    PlaceExtras();
    ShowPractice();
}

void PracticeForm::MakePad()
{
    // Drawn by the board's buttons' own style, which outlives every widget
    // of the window.
    QStyle* style = Widget(role::kClear)->style();
    for (std::size_t i = 0; i < kPracticeExtras.size(); ++i) {
        const PracticeExtraDesign& design = kPracticeExtras[i];
        // The texts have their label already. Their slot in keys_ is passed over, not closed up,
        // so keys_ and kPracticeExtras share one index; hence the null tests where the keys are
        // walked.
        if (design.kind == PracticeExtraKind::Texts) {
            continue;
        }
        QPushButton* key = CreateBoardButton(design.backColour, this, style);
        const bool digit = design.kind == PracticeExtraKind::DigitKey;
        key->setObjectName(digit ? QStringLiteral("PracticeKey%1").arg(design.digit)
                                 : QStringLiteral("PracticeTakeBack"));
        key->setText(QString::fromUtf8(design.text.data(), static_cast<qsizetype>(design.text.size())));
        QPalette palette = key->palette();
        // Only the active and inactive groups are set: a key that ShowPad disables keeps the
        // palette's disabled text colour and so looks switched off.
        palette.setColor(QPalette::Active, QPalette::ButtonText, ToColor(design.foreColour));
        palette.setColor(QPalette::Inactive, QPalette::ButtonText, ToColor(design.foreColour));
        key->setPalette(palette);
        // A tap leaves the focus, and its mark, on the asked cell.
        key->setFocusPolicy(Qt::NoFocus);
        key->setAutoDefault(false);
        const auto spoken = [](PracticeMessage message) {
            const std::string_view text = PracticeMessageText(message);
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        };
        key->setAccessibleName(digit ? key->text() : spoken(PracticeMessage::TakeBackKey));
        key->setAccessibleDescription(spoken(digit ? PracticeMessage::DigitKeyHelp : PracticeMessage::TakeBackKeyHelp));
        // The captured reference is to the entry in kPracticeExtras, not to a local copy, so it
        // still holds when a tap comes long after MakePad has returned.
        connect(key, &QPushButton::clicked, this, [this, &design] { PressKey(design); });
        keys_.at(i) = key;
    }
}

// A digit key takes the same way as a typed digit, verdict included; taking back has no verdict,
// so the practice is only shown again.
void PracticeForm::PressKey(const PracticeExtraDesign& key)
{
    if (key.kind == PracticeExtraKind::DigitKey) {
        Answered(flow_.TypeOnAsk(key.text));
    } else {
        flow_.TakeBack();
        ShowPractice();
    }
    // The key answered where the focus mark stands; had the pupil gone to
    // a field since, the focus comes back to the ask.
    if (asked_) {
        // asked_ was renewed by ShowPractice just above, so this is the cell asked now, which may
        // not be the one the key answered.
        if (QWidget* cell = Widget(*asked_); !cell->hasFocus()) {
            cell->setFocus(Qt::OtherFocusReason);
        }
    }
}

const std::vector<QWidget*>& PracticeForm::AccessibleChildren() const
{
    // After the board: the verdict and the first tries, then the pad.
    const std::vector<QWidget*>& board = Form1::AccessibleChildren();
    const auto keys = static_cast<std::size_t>(
        std::count_if(keys_.begin(), keys_.end(), [](QPushButton* key) { return key != nullptr; }));
    // The list is rebuilt only when it no longer matches: with 40 board children and 11 keys it
    // must hold 52, and begin with the same 40. The size is tested first because std::equal reads
    // as many entries from the kept list as the board has.
    if (accessibleChildren_.size() != board.size() + 1 + keys ||
        !std::equal(board.begin(), board.end(), accessibleChildren_.begin())) {
        accessibleChildren_ = board;
        accessibleChildren_.push_back(texts_);
        for (QPushButton* key : keys_) {
            if (key != nullptr) {
                accessibleChildren_.push_back(key);
            }
        }
    }
    // A reference to the kept list: it is good until a later call finds a difference and rebuilds
    // it.
    return accessibleChildren_;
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

// True keeps an event from the cell, false lets it go on. Events of the cells are settled here and
// do not reach Form1's filter.
bool PracticeForm::eventFilter(QObject* watched, QEvent* event)
{
    const auto cell = cells_.find(watched);
    if (cell == cells_.end()) {
        return Form1::eventFilter(watched, event);
    }
    // An empty asked_ equals no id, so with nothing asked keys and committed text pass through to
    // the cells.
    const bool asked = asked_ == cell->second;
    switch (event->type()) {
    case QEvent::KeyPress:
        return asked && KeyOnAsk(*static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        if (asked) {
            const QString commit = static_cast<QInputMethodEvent*>(event)->commitString();
            // While text is still being composed the events carry no commit string; they are
            // swallowed without an answer being given.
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
        // PaintFocused has the label draw itself, so the event is consumed; passed on, it would
        // paint the label a second time over the mark.
        if (asked && static_cast<QWidget*>(watched)->hasFocus()) {
            PaintFocused(static_cast<QWidget*>(watched), event);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Returns whether the key was used. Enter, Space and Backspace carry text of their own, so they
// must be caught before the text branch, or they would be typed as answers.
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
    // Shift or a function key alone brings no text and is left to the widget.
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
    // The cell's index in its row is the place: a press on index 3 of the asked row chooses place
    // 3. A digit is asked for by typing, so presses are passed over then.
    if (ask != nullptr && ask->kind != AskKind::Digit && id.element == kCellElements[RowIndex(ask->row)]) {
        Answered(flow_.ChoosePlace(id.index));
    }
}

// Calls the cell's event() directly instead of sending the event, which would go through
// eventFilter and come back here without end. The call goes through QObject, where event() is
// public.
void PracticeForm::PaintFocused(QWidget* cell, QEvent* event)
{
    // The label paints itself first: the mark goes round its text.
    static_cast<QObject*>(cell)->event(event);
    QPainter painter(cell);
    QStyleOptionFocusRect option;
    // Fills in the whole cell as the box, so it must come before the box is narrowed: a 20 by 30
    // cell gives 18 by 28 at (1, 1), and the mark falls on the cell's outermost pixels.
    option.initFrom(cell);
    // The style draws the mark a pixel outside the box it is given.
    option.rect = cell->rect().adjusted(1, 1, -1, -1);
    style_.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, cell);
}

// The widgets are brought up to date even for an ignored answer, and before anything is told, so
// that a screen reader finds the new ask when it hears the verdict.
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

// Safe to repeat after any call on the flow: each step reads the flow afresh and keeps no record
// of what the input was.
void PracticeForm::ShowPractice()
{
    // The asked cell first: the wrong digit is drawn in it.
    ShowAsk();
    ShowMarks();
    ShowTexts();
    ShowPad();
}

void PracticeForm::ShowPad()
{
    for (std::size_t i = 0; i < kPracticeExtras.size(); ++i) {
        if (QPushButton* key = keys_.at(i)) {
            key->setEnabled(flow_.KeyOn(kPracticeExtras[i].kind));
        }
    }
}

void PracticeForm::ShowMarks()
{
    // One snapshot serves the whole pass; markOf returns pointers into it, or null for an element
    // without a mark, which is then coloured as Written.
    const std::vector<ShownMark> shown = flow_.ShownMarks();
    const auto markOf = [&shown](ElementId id) -> const ShownMark* {
        const auto at = std::find_if(shown.begin(), shown.end(), [id](const ShownMark& mark) { return mark.id == id; });
        return at == shown.end() ? nullptr : &*at;
    };
    for (const Row row : kAllRows) {
        for (int i = 0; i < CellCount(row); ++i) {
            const ElementId id = Board::CellElement(row, i);
            auto* label = static_cast<QLabel*>(Widget(id));
            const ShownMark* mark = markOf(id);
            // The board holds only what is written; the wrong digit is the
            // view's to show, in the cell it was typed in.
            const QString text = mark != nullptr && mark->wrongDigit ? QString(QChar::fromLatin1(*mark->wrongDigit))
                                                                     : QString::fromStdString(board_.Text(id));
            // With a wrong 7 in a cell the board leaves empty, the label shows 7; once the flow
            // drops that mark, the board's empty text takes its place here.
            if (label->text() != text) {
                label->setText(text);
            }
            SetTextColour(label, MarkColour(mark != nullptr ? mark->mark : Mark::Written, DesignOf(id)));
        }
    }
    for (const MarkerKind kind : kAllMarkerKinds) {
        for (int i = 0; i < MarkerCount(kind); ++i) {
            const ElementId id{kMarkerElements[static_cast<std::size_t>(kind)], i};
            const ShownMark* mark = markOf(id);
            SetMarkerColour(Widget(id), MarkColour(mark != nullptr ? mark->mark : Mark::Written, DesignOf(id)));
        }
    }
}

void PracticeForm::ShowAsk()
{
    const std::optional<ElementId> asked = flow_.AskElement();
    // The former cell gives up what the ask lent it: its focus policy, and its description, which
    // returns to the board's own. An unchanged ask skips this.
    if (asked_ && asked_ != asked) {
        QWidget* cell = Widget(*asked_);
        cell->setFocusPolicy(Qt::NoFocus);
        cell->setAccessibleDescription(AccessibleTextOf(*asked_).description);
        // The focus mark goes with the ask.
        cell->update();
    }
    // update() only queues the repaint, so when the former cell is drawn asked_ already names
    // another, or none, and eventFilter leaves the mark out.
    asked_ = asked;
    if (!asked_) {
        return;
    }
    QWidget* cell = Widget(*asked_);
    // Only the asked cell can be tabbed to or clicked into: a press on
    // another cell leaves the focus where the pupil answers.
    cell->setFocusPolicy(Qt::StrongFocus);
    // Compared even when the asked cell is the same, since the ask's text can change while the
    // cell stays; an equal text sends no needless change to assistive technology.
    if (const QString text = QString::fromStdString(flow_.AskText()); cell->accessibleDescription() != text) {
        cell->setAccessibleDescription(text);
    }
}

void PracticeForm::ShowTexts()
{
    const QString text = QString::fromStdString(flow_.ShownText());
    if (texts_->text() != text) {
        texts_->setText(text);
    }
}

void PracticeForm::PlaceExtras()
{
    // Worked out from the board as it stands now, so the board must have been laid out before.
    const PracticeLayout layout(board_);
    for (std::size_t i = 0; i < kPracticeExtras.size(); ++i) {
        QWidget* widget = i == kTextsExtra ? static_cast<QWidget*>(texts_) : keys_.at(i);
        const PracticeExtraBox& box = layout.Box(i);
        const PixelRect pixels = ToPixelRect(box);
        if (const QRect rect(pixels.left, pixels.top, pixels.width, pixels.height); widget->geometry() != rect) {
            widget->setGeometry(rect);
        }
        widget->setFont(BoardFont(box.fontSize, kPracticeExtras[i].bold, *widget));
    }
}

void PracticeForm::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, since it fits the board to the new size; the flow and the extras
    // are then placed by the result.
    Form1::resizeEvent(event);
    flow_.LaidOut();
    PlaceExtras();
    // The resize pass shows the board's texts again, the wrong digit's cell
    // among them.
    ShowMarks();
}

void PracticeForm::changeEvent(QEvent* event)
{
    Form1::changeEvent(event);
    // Maximising and restoring are followed by the same steps as a resize; a minimised window
    // shows nothing to place.
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) {
        flow_.LaidOut();
        PlaceExtras();
        ShowMarks();
    }
}

} // namespace fomiru
