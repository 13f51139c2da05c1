// SPDX-License-Identifier: MIT
#pragma once

#include "BoardStyle.h"
#include "Form1.h"
#include "board/Board.h"
#include "lesson/Handlers.h"
#include "practice/PracticeFlow.h"
#include "practice/PracticeLayout.h"

#include <QColor>

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

class QLabel;
class QKeyEvent;
class QPushButton;

namespace fomiru {

// The practice's window: the demonstration's board widgets (Form1), whose
// events go to the practice flow, and what the practice adds to them. The
// asked cell takes the keyboard focus, drawn with the board's focus mark,
// and its keys answer the ask; a press on a cell of the product's row
// chooses a place. Each cell shows how it was answered: in the worksheet's
// ink, a hint in blue, the pupil's wrong digit in red in the asked cell;
// a dot or a strike as its cell, the candidate red where it was wrong.
// The verdict of the last answer and, at the end, the count of first tries
// stand in a label of the practice's own under the product, and are told
// to a listening screen reader as the board's news are. Under them, the
// pad (PracticeLayout): a key of each digit, which answers as that digit
// typed on the asked cell does, and a take-back key, as Backspace there;
// none takes the focus from the asked cell. The digit keys are switched
// off while no digit is asked (a point or a strike is answered by a place,
// and before "=" and after the last ask there is nothing to answer), the
// take-back key while there is no answer to take back, so that a key which
// would do nothing says so before it is pressed, as the board's switched-off
// "小数点" does.
class PracticeForm : public Form1, private Handlers {
    Q_OBJECT
public:
    PracticeForm(Board& board, PracticeFlow& flow, QWidget* parent = nullptr);

    // A hint: a blue that stays apart from the ink and from the red for
    // every kind of colour vision.
    static constexpr QRgb kHintColour = 0x0050c8;
    // A wrong digit: a vermilion, which reads as red and, unlike a pure
    // red, stays clear of black where red and green are hard to tell apart.
    static constexpr QRgb kWrongColour = 0xd55e00;

    // The verdict and the count of first tries, one line each.
    QLabel* Texts() const { return texts_; }
    // The pad's keys.
    QPushButton* DigitKey(int digit) const { return keys_.at(DigitKeyExtra(digit)); }
    QPushButton* TakeBackKey() const { return keys_.at(kTakeBackExtra); }

    // The board's children in its reading order, then the pad's keys.
    const std::vector<QWidget*>& AccessibleChildren() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Handlers: the window's own events go on to the flow, and the board
    // is shown anew as the answer left it.
    void Click(ElementId id) override;
    void KeyPress(ElementId id, int characterCode) override;
    bool QueryUnload(int origin) override;

    bool KeyOnAsk(const QKeyEvent& key);
    void PressOnCell(ElementId id);
    void PaintFocused(QWidget* cell, QEvent* event);
    void Answered(Verdict verdict);
    // The marks of the cells and of the dots and lines, the asked cell and
    // the texts as the flow now has them.
    void ShowPractice();
    void ShowMarks();
    void ShowAsk();
    void ShowTexts();
    void ShowPad();
    void MakePad();
    void PressKey(const PracticeExtraDesign& key);
    // The texts and the keys where PracticeLayout puts them for the board
    // as the resize rule has left it.
    void PlaceExtras();

    PracticeFlow& flow_;
    Board& board_;
    // Draws the focus mark round the asked cell as round the controls.
    BoardStyle style_;
    // Every cell label, to the cell it shows.
    std::unordered_map<const QObject*, ElementId> cells_;
    std::optional<ElementId> asked_;
    QLabel* texts_ = nullptr;
    // By their index in kPracticeExtras; none for the texts.
    std::array<QPushButton*, kPracticeExtras.size()> keys_{};
    mutable std::vector<QWidget*> accessibleChildren_;
};

} // namespace fomiru
