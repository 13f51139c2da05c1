// SPDX-License-Identifier: MIT
#include "LessonChecker.h"
#include "board/Roles.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace fomiru::test {

namespace {

// Everything the board shows over its cells.
constexpr std::array kMarkerElements = {
    Element::Shape4, Element::Shape5,  Element::Shape10, Element::Line2,
    Element::Line3,  Element::Label17, Element::Label18, Element::Label19,
};

// The order counts twice: CheckedLesson() pairs each entry with the decimal places at the same
// index, and CheckSettled() drops these groups from the end of the list SeenWorksheet() builds, so
// they must stay the tail of kMarkerElements.
constexpr std::array kArrows = {Element::Label17, Element::Label18, Element::Label19};

QString Quoted(const QString& text) { return QLatin1Char('"') + LessonChecker::Printable(text) + QLatin1Char('"'); }

} // namespace

QString LessonChecker::Printable(const QString& text)
{
    QString shown;
    for (const QChar c : text.left(24)) {
        shown += c.isPrint() ? QString(c) : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    }
    // Long pasted texts are told by their start and length.
    return text.size() > 24 ? shown + QStringLiteral("...(%1 characters)").arg(text.size()) : shown;
}

// Both references are kept, so the program and the log must outlive the checker. The log is read
// only when Fail() runs and so includes entries added after construction.
LessonChecker::LessonChecker(Program& program, const QStringList& log) : program_(program), log_(log)
{
    // From here on the window's events arrive here first, and each override passes them on to the
    // flow itself.
    program_.Window().SetHandlers(this);
    Settle();
}

// Hands the events back to the flow, as the window would otherwise go on calling a destroyed
// checker. The program must still exist here.
LessonChecker::~LessonChecker() { program_.Window().SetHandlers(&program_.Flow()); }

void LessonChecker::Fail(const QString& what)
{
    // Five failures are kept and later ones dropped. Each holds its own copy of the history as it
    // stood at that moment.
    if (failures_.size() >= 5) {
        return;
    }
    failures_ << what + QStringLiteral("\n  after:\n    ") + log_.join(QStringLiteral("\n    "));
}

// Reads the widget itself and not the program's stored text, so that the two can be compared. The
// element must be a line edit, since the cast is not tested.
QString LessonChecker::FieldText(Element field) const
{
    return qobject_cast<const QLineEdit*>(program_.Widget({field}))->text();
}

QString LessonChecker::LabelText(ElementId id) const
{
    return qobject_cast<const QLabel*>(program_.Widget(id))->text();
}

// isHidden() looks at the widget's own state, so a marker counts as shown even while a parent is
// not visible.
bool LessonChecker::Shown(ElementId id) const { return !program_.Widget(id)->isHidden(); }

// Can be entered again while an outer call waits in a pause of the flow. The depth is therefore
// kept in a local and compared with itself at the end, not with zero: a press made with one pause
// open must return with one open.
void LessonChecker::Click(ElementId id)
{
    ++handlerCalls_;
    const int depth = program_.Flow().Pauses().Depth();
    tally_.deepestPause = std::max(tally_.deepestPause, depth);
    if (id == role::kEquals) {
        CheckedRun();
    } else if (id == role::kDecimalPoint) {
        CheckedLesson();
    } else {
        program_.Flow().Click(id);
        if (id == role::kClear) {
            CheckBoardEmpty(QStringLiteral("クリア"));
            // Takes the emptied board as the new reference. With the old clear count still in
            // place, CheckSettled() would return early for every later handler until the next
            // Settle().
            Settle();
        }
    }
    CheckSettled(QString::fromStdString(ElementName(id)));
    if (program_.Flow().Pauses().Depth() != depth) {
        Fail(QStringLiteral("%1 returned with %2 pauses open, %3 before")
                 .arg(QString::fromStdString(ElementName(id)))
                 .arg(program_.Flow().Pauses().Depth())
                 .arg(depth));
    }
}

void LessonChecker::KeyPress(ElementId id, int characterCode)
{
    ++handlerCalls_;
    program_.Flow().KeyPress(id, characterCode);
    CheckSettled(QStringLiteral("a key"));
}

// The flow's answer goes back to the window unchanged; true means that the close is refused.
bool LessonChecker::QueryUnload(int origin)
{
    ++handlerCalls_;
    const bool refused = program_.Flow().QueryUnload(origin);
    CheckSettled(QStringLiteral("a close request"));
    return refused;
}

// Gives the same number of entries in the same order each time, so two results can be compared
// index by index. The entry fields are left out, because typing in them is no change to the
// worksheet.
QStringList LessonChecker::SeenWorksheet() const
{
    QStringList seen;
    for (const Row row : kAllRows) {
        for (int i = 0; i < CellCount(row); ++i) {
            const ElementId cell = Board::CellElement(row, i);
            seen << QString::fromStdString(ElementName(cell)) + QLatin1Char('=') + Quoted(LabelText(cell));
        }
    }
    seen << QStringLiteral("Label3=") + Quoted(LabelText(role::kProduct));
    seen << QStringLiteral("Command5 ") + (program_.Widget(role::kDecimalPoint)->isEnabled()
                                               ? QStringLiteral("enabled")
                                               : QStringLiteral("disabled"));
    // kMarkerElements ends with the arrows.
    for (const Element marker : kMarkerElements) {
        for (int i = 0; i < ElementCount(marker); ++i) {
            seen << QString::fromStdString(ElementName({marker, i})) +
                        (Shown({marker, i}) ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
        }
    }
    return seen;
}

// The clear count, the lesson count and the picture belong together: CheckSettled() uses the two
// counts to decide how much of the picture still has to match.
void LessonChecker::Settle()
{
    settledClears_ = program_.Sheet().ClearCount();
    settledLessons_ = lessonStarts_;
    settled_ = SeenWorksheet();
}

void LessonChecker::CheckSettled(const QString& after)
{
    if (program_.Sheet().ClearCount() != settledClears_) {
        return; // a run is writing its own worksheet
    }
    const QStringList now = SeenWorksheet();
    qsizetype compared = now.size();
    // A lesson begun since the last Settle() may show or hide arrows, so their entries at the end
    // of the list are left out while everything before them must still match.
    if (lessonStarts_ != settledLessons_) {
        for (const Element arrows : kArrows) {
            compared -= ElementCount(arrows);
        }
    }
    for (qsizetype i = 0; i < compared; ++i) {
        if (now[i] != settled_[i]) {
            Fail(QStringLiteral("after %1 the worksheet changed outside a run: %2, before %3")
                     .arg(after, now[i], settled_[i]));
            // Accepts the changed board after reporting its first difference, or each later
            // handler would report the same change again.
            Settle();
            return;
        }
    }
}

// Judges a run by the texts on show before the press, because they may be edited or cleared while
// the run waits in a pause. The counters are read beforehand too, so that the comparisons
// afterwards tell what happened during the call.
void LessonChecker::CheckedRun()
{
    // What the pupil sees when pressing "=".
    const QString text1 = FieldText(Element::Text1);
    const QString text2 = FieldText(Element::Text2);
    const QString pair = Quoted(text1) + QStringLiteral(" x ") + Quoted(text2);
    const EntryOracle oracle(text1.toStdString(), text2.toStdString());
    const Worksheet& sheet = program_.Sheet();
    const unsigned long clears = sheet.ClearCount();
    const unsigned long handlerCalls = handlerCalls_;
    // Beyond the nesting limit a press only beeps.
    const bool tooDeep = program_.Flow().Pauses().Depth() >= Pacing::kMaxNestedPauses;

    // A counter and not a flag, since a run started inside another's pause makes two open
    // sequences.
    ++openSequences_;
    program_.Flow().Click(role::kEquals);
    --openSequences_;

    // These presses must not empty the board, so the earlier reference stays valid and no Settle()
    // is needed. A press beyond the nesting limit is tallied here as well.
    if (tooDeep || oracle.Expected() == EntryOutcome::MultiplicandMissing ||
        oracle.Expected() == EntryOutcome::MultiplierMissing) {
        if (sheet.ClearCount() != clears) {
            Fail(QStringLiteral("a press of \"=\" on %1 that must leave the board alone changed it").arg(pair));
        }
        ++tally_.missingRuns;
        return;
    }
    if (oracle.Expected() == EntryOutcome::Refused) {
        ++tally_.refusedRuns;
        CheckBoardEmpty(QStringLiteral("refusing ") + pair);
        Settle();
        return;
    }
    // The entry empties the worksheet once; any later emptying, by "クリア"
    // or by a run started inside this one's pauses, ended this run early.
    if (sheet.ClearCount() != clears + 1) {
        // Example: with 7 clears before, an undisturbed run ends at 8. With any other count and no
        // further handler called meanwhile, nothing can have interrupted the run, so a pair the
        // oracle accepts was turned away.
        if (handlerCalls_ == handlerCalls) {
            Fail(QStringLiteral("%1 was refused").arg(pair));
        }
        ++tally_.interruptedRuns;
        return;
    }
    ++tally_.completedRuns;
    CheckProduct(oracle, pair);
    Settle();
}

void LessonChecker::CheckedLesson()
{
    Lesson& lesson = program_.Flow();
    // Decided before the press, because the lesson itself may change both the button and the pause
    // depth.
    const bool starts =
        program_.Elements().Enabled(role::kDecimalPoint) && lesson.Pauses().Depth() < Pacing::kMaxNestedPauses;
    const unsigned long clears = program_.Sheet().ClearCount();
    const unsigned long lessonsBefore = lessonStarts_;
    // Read before the lesson starts, since a clear or a new run during its pauses can replace
    // these values.
    const std::array<int, 3> places = {program_.Sheet().DecimalsA(), program_.Sheet().DecimalsB(),
                                       program_.Sheet().ResultDecimals()};
    // Raised before the click, so that handlers arriving during the lesson's pauses already leave
    // the arrows out of their comparison.
    lessonStarts_ += starts ? 1 : 0;

    ++openSequences_;
    lesson.Click(role::kDecimalPoint);
    --openSequences_;

    if (!starts) {
        return;
    }
    // A newer lesson or an emptied board ends a lesson quietly.
    if (program_.Sheet().ClearCount() != clears || lessonStarts_ != lessonsBefore + 1) {
        ++tally_.interruptedLessons;
        return;
    }
    ++tally_.completedLessons;
    for (std::size_t k = 0; k < kArrows.size(); ++k) {
        for (int i = 0; i < ElementCount(kArrows[k]); ++i) {
            const ElementId arrow{kArrows[k], i};
            // For 88.88 x 0.888 the places are 2, 3 and 5, so Label17(0) to (1), Label18(0) to (2)
            // and Label19(0) to (4) must be shown and all higher indexes hidden.
            if (Shown(arrow) != (i < places[k])) {
                Fail(QStringLiteral("after a lesson of %1 + %2 places, %3 is %4")
                         .arg(places[0])
                         .arg(places[1])
                         .arg(QString::fromStdString(ElementName(arrow)))
                         .arg(Shown(arrow) ? QStringLiteral("shown") : QStringLiteral("hidden")));
            }
        }
    }
}

void LessonChecker::CheckFieldsMirrored(const QString& after)
{
    for (const Element field : {Element::Text1, Element::Text2}) {
        const std::string& held = program_.Elements().Text({field});
        if (held != FieldText(field).toStdString()) {
            Fail(QStringLiteral("after %1, the board holds %2 for %3, which shows %4")
                     .arg(after, Quoted(QString::fromStdString(held)), QString::fromStdString(ElementName({field})),
                          Quoted(FieldText(field))));
        }
    }
}

// Looks at both the widgets and the program's stored texts, so a text cleared on one side only is
// found. All leftovers go into a single failure, which spares the few that Fail() keeps.
void LessonChecker::CheckBoardEmpty(const QString& after)
{
    QStringList left;
    for (const Element field : {Element::Text1, Element::Text2}) {
        if (!FieldText(field).isEmpty() || !program_.Elements().Text({field}).empty()) {
            left << QString::fromStdString(ElementName({field}));
        }
    }
    if (!LabelText(role::kProduct).isEmpty() || !program_.Sheet().ProductText().empty()) {
        left << QStringLiteral("Label3");
    }
    for (const Row row : kAllRows) {
        for (int i = 0; i < CellCount(row); ++i) {
            const ElementId cell = Board::CellElement(row, i);
            if (!LabelText(cell).isEmpty() || !program_.Sheet().Cell(row, i).empty()) {
                left << QString::fromStdString(ElementName(cell));
            }
        }
    }
    for (const Element marker : kMarkerElements) {
        for (int i = 0; i < ElementCount(marker); ++i) {
            if (Shown({marker, i})) {
                left << QString::fromStdString(ElementName({marker, i}));
            }
        }
    }
    if (program_.Widget(role::kDecimalPoint)->isEnabled()) {
        left << QStringLiteral("Command5 enabled");
    }
    if (!left.isEmpty()) {
        Fail(QStringLiteral("after %1 the board is not empty: %2").arg(after, left.join(QStringLiteral(", "))));
    }
}

void LessonChecker::CheckProduct(const EntryOracle& oracle, const QString& pair)
{
    const Worksheet& sheet = program_.Sheet();
    const Decimal exact = oracle.Product();
    // The scale counts trailing zeros too: 12.5 x 0.8 is 1000 with 2 places, and the slashes below
    // depend on those zeros still being counted.
    const int places = exact.scale;
    const auto fail = [&](const QString& what) {
        Fail(QStringLiteral("%1 (exact product %2): %3").arg(pair, QString::fromStdString(Describe(exact)), what));
    };

    // The product stands under the rule when there is one.
    const bool summed = Shown({Element::Line3});
    const Row row = summed ? Row::SumRow : Row::PartialRow1;
    // The lesson's arrows go where the worksheet says the product stands.
    if (places > 0 && sheet.ResultRow() != row) {
        fail(QStringLiteral("the lesson would look for the product in the other row"));
    }
    // Takes over the exact scale, so this comparison tests the digits alone; the dot is checked
    // separately further down.
    Decimal shown{0, places};
    int highest = -1;
    // Index 0 is the rightmost cell, so counting down reads the number from left to right. For
    // 1000 the blank cells are skipped until index 3, then the mantissa grows as 1, 10, 100, 1000.
    for (int i = CellCount(row) - 1; i >= 0; --i) {
        const QString cell = LabelText(Board::CellElement(row, i));
        if (cell.isEmpty()) {
            if (highest >= 0) {
                fail(QStringLiteral("an empty cell below the highest digit"));
                return;
            }
            continue;
        }
        // isDigit() also accepts digits of other scripts, such as full-width ones, for which
        // subtracting '0' would give a wrong value.
        if (cell.size() != 1 || !cell[0].isDigit() || cell[0].unicode() > '9') {
            fail(QStringLiteral("a result cell shows %1").arg(Quoted(cell)));
            return;
        }
        highest = highest < 0 ? i : highest;
        shown.mantissa = shown.mantissa * 10 + (cell[0].unicode() - '0');
    }
    // With 2 places a digit is needed at index 2, so 0.25 must stand as 025. A wholly empty row
    // leaves -1 and fails here even without decimals.
    if (highest < places) {
        fail(QStringLiteral("no ones place left of the point"));
    }
    if (!SameValue(shown, exact)) {
        fail(QStringLiteral("the worksheet shows %1").arg(QString::fromStdString(Describe(shown))));
    }
    // Exactly the trailing zeros of the decimal part are struck through.
    bool trailing = true;
    for (int i = 0; i < ElementCount(Element::Line2); ++i) {
        // Once false it stays false, so only an unbroken run of zeros from the right counts. 1000
        // with 2 places needs slashes 0 and 1; its third zero lies left of the point and gets
        // none.
        trailing = trailing && i < places && LabelText(Board::CellElement(row, i)) == QLatin1String("0");
        if (Shown({Element::Line2, i}) != trailing) {
            fail(QStringLiteral("slash %1 is %2")
                     .arg(i)
                     .arg(trailing ? QStringLiteral("missing") : QStringLiteral("shown")));
        }
    }
    if (Shown({Element::Shape10}) != (places > 0)) {
        fail(QStringLiteral("the result dot is %1")
                 .arg(places > 0 ? QStringLiteral("missing") : QStringLiteral("shown")));
    }
    if (program_.Widget(role::kDecimalPoint)->isEnabled() != (places > 0)) {
        fail(QStringLiteral("\"小数点\" is %1")
                 .arg(places > 0 ? QStringLiteral("disabled") : QStringLiteral("enabled")));
    }
    const std::optional<Decimal> text = ReadDecimal(LabelText(role::kProduct).toStdString());
    if (!text || !SameValue(*text, exact)) {
        fail(QStringLiteral("Label3 shows %1").arg(Quoted(LabelText(role::kProduct))));
    }
    // What the window shows is what the worksheet holds.
    for (const Row r : kAllRows) {
        for (int i = 0; i < CellCount(r); ++i) {
            const ElementId cell = Board::CellElement(r, i);
            // The factors and the partial products are not calculated here; they are only held to
            // what the worksheet stores.
            if (LabelText(cell).toStdString() != sheet.Cell(r, i)) {
                fail(QStringLiteral("%1 shows %2, the worksheet holds %3")
                         .arg(QString::fromStdString(ElementName(cell)), Quoted(LabelText(cell)),
                              Quoted(QString::fromStdString(sheet.Cell(r, i)))));
            }
        }
    }
}

} // namespace fomiru::test
