// SPDX-License-Identifier: MIT
#pragma once

#include "AssistiveReading.h"
#include "BoardStyle.h"
#include "board/Board.h"
#include "board/ElementDesign.h"
#include "board/ElementMap.h"
#include "board/TextMeasure.h"
#include "lesson/Handlers.h"

#include <QWidget>

#include <vector>

namespace fomiru {

// The program's window. It mirrors the board: one widget per element, named
// after it, placed from the board's twips; the window's size changes run the
// board's resize rule, and the pupil's edits and choices are written back
// into the board. Button presses, keys in the entry fields and close requests
// go to the handlers.
class Form1 : public QWidget, private BoardObserver, private TextMeasure {
    Q_OBJECT
public:
    explicit Form1(Board& board, QWidget* parent = nullptr);
    ~Form1() override;

    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    // Without handlers, presses and keys do nothing and a close is let
    // through.
    void SetHandlers(Handlers* handlers) { handlers_ = handlers; }

    // The widget that shows an element; Form1 itself for Form1.
    QWidget* Widget(ElementId id) const;

    // Sizes and places the window for its first showing on a screen whose
    // free area is `available`: the design size where it fits, else the
    // largest of its proportions that does, centred.
    void PlaceOnScreen(const QRect& available);

    // The outer size the resize rule works with, in twips: the client size
    // plus the design frame, the same under any window manager or none.
    double OuterWidth() const;
    double OuterHeight() const;

    // The child widgets as assistive technology reads them (ReadingOrder);
    // a window that adds widgets of its own to the board's reads them too.
    virtual const std::vector<QWidget*>& AccessibleChildren() const;

    // Tells a listening screen reader `text`, once, as the board's news are
    // told: for what a view adds to the board, which the board cannot tell.
    void Tell(const QString& text) { reading_.Tell(text); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QWidget* widget = nullptr;
        const ElementDesign* design = nullptr;
        double fontSize = 0;       // as last handed to the widget
        bool showingBoard = false; // a field taking the board's text
    };

    void CreateWidget(ElementId id);
    void ConnectInput(ElementId id, QWidget* widget);
    void Stack();
    void ChainFocus();
    // Each element's change is shown by concern.
    void ElementChanged(ElementId id) override;
    void Told(const std::string& text) override;
    void ToldWithdrawn() override;
    void Mirror(ElementId id);
    void ShowGeometryAndFont(Entry& entry, const ElementState& state);
    void ShowText(Entry& entry, const ElementState& state);
    void ShowVisibility(Entry& entry, const ElementState& state);
    void ShowToAssistiveTechnology(ElementId id, const ElementState& state);
    void LayoutStarting() override;
    void LayoutFinished() override;
    TextExtent Measure(ElementId id, const std::string& text, double fontSize) const override;
    double TextInset(ElementId id) const override;
    void RunResizeRule();
    void Click(ElementId id);

    Entry& EntryOf(ElementId id);

    Board& board_;
    // Before the widgets that use it, so it outlives them.
    BoardStyle style_;
    Handlers* handlers_ = nullptr;
    ElementMap<Entry> entries_;
    AssistiveReading reading_;
    bool inLayout_ = false;
};

} // namespace fomiru
