// SPDX-License-Identifier: MIT
#include "PracticePupil.h"

#include "board/Roles.h"
#include "board/WorksheetElements.h"
#include "practice/PracticeSpeech.h"
#include "testsupport/Describe.h"
#include "testsupport/EntryOracle.h"
#include "testsupport/ExactDecimal.h"
#include "worksheet/Stages.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>

// The user's close box reaches a window as a spontaneous close event; only
// the application may send one.
bool qt_sendSpontaneousEvent(QObject* receiver, QEvent* event)
{
    // QCoreApplication keeps this call private and befriends a global function of exactly this
    // name and signature, so the definition has to stay outside the namespace below.
    return QCoreApplication::sendSpontaneousEvent(receiver, event);
}

namespace fomiru::test {

namespace {

// Log drops its oldest lines beyond this many, so a failure message carries the last thirty at
// most, however long the run was.
constexpr int kLogLines = 30;
// The largest window the pupil asks for: a 4K screen.
constexpr int kLargestWidth = 3840;
constexpr int kLargestHeight = 2160;

// One pair of each shape a practice can take, so that every seed meets
// some of each: the point inside, padding zeros, struck zeros, no decimal
// part, one to three partial rows, a factor typed from its point or ending
// in it, full-width as an input method gives them.
constexpr std::array<std::array<const char*, 2>, 14> kShapes = {{
    {"88.88", "0.888"},
    {"12", "3"},
    {"25", "4"},
    {"2", "0.03"},
    {"2", "0.05"},
    {"1.25", "4"},
    {"4", ".25"},
    {"12.", "3"},
    {"0.001", "0.002"},
    {"9999", "999"},
    {"3.7", "2.4"},
    {"0.5", "0.2"},
    {"305", "0.60"},
    {"\uFF18\uFF18\uFF0E\uFF18\uFF18", "\uFF10\uFF0E\uFF18\uFF18\uFF18"},
}};

// The quotes make an empty text visible in a message, as a pair of quotes with nothing between.
QString Shown(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString Name(ElementId id) { return QString::fromStdString(ElementName(id)); }

// The cast is unchecked: callers must pass a widget known to be a QLabel, as the worksheet's cells
// and the product are here.
QString LabelText(QWidget* widget) { return static_cast<QLabel*>(widget)->text(); }

std::string FieldText(QWidget* field) { return static_cast<QLineEdit*>(field)->text().toStdString(); }

// The kind's enum value is the position in kMarkerElements, so that table has to follow the order
// of MarkerKind.
ElementId MarkerElement(Marker marker)
{
    return {kMarkerElements[static_cast<std::size_t>(marker.kind)], marker.index};
}

// The places a point or a strike can be answered with.
int Choices(const PracticeAsk& ask)
{
    // This is a count, so the valid places run from 0 to one less. A point can stand in any cell
    // of the asked row, a strike on any of the ZeroSlash markers.
    return ask.kind == AskKind::Point ? CellCount(ask.row) : MarkerCount(MarkerKind::ZeroSlash);
}

} // namespace

// The seed is kept beside the generator it starts because Fail prints it: the same seed is what
// makes a failing run repeatable.
PracticePupil::PracticePupil(PracticeProgram& program, std::uint32_t seed) : program_(program), seed_(seed), rng_(seed)
{
    // This is the reverse of Widget(): ElementOf uses it to tell which element a tapped widget
    // belongs to.
    for (const ElementId id : kAllMembers) {
        if (id.element != Element::Form1) {
            elements_.emplace(Widget(id), id);
        }
    }
    for (int digit = 0; digit < 10; ++digit) {
        keys_.emplace(program_.Window().DigitKey(digit), digit);
    }
    // The take-back key is entered as -1, the same number TapKey takes for it, so TapBoard can
    // hand on what it finds without telling the keys apart.
    keys_.emplace(program_.Window().TakeBackKey(), -1);
    actions_ = {
        // Seldom over a practice under way, so that many reach their end:
        // with no ask, an answer is a pair typed.
        {2, [this] { TypePair(); }},  {40, [this] { AnswerRight(); }}, {9, [this] { AnswerWrong(); }},
        {5, [this] { Backspace(); }}, {2, [this] { TakeBackKey(); }},  {5, [this] { TapCell(); }},
        {4, [this] { TapBoard(); }},  {3, [this] { Resize(); }},       {1, [this] { Clear(Widget(role::kClear), {}); }},
    };
    // The weights are copied in the order of actions_, because the number pick_ draws is used as
    // an index into that vector. They are relative and need no fixed sum: here they add up to 71,
    // so AnswerRight comes up in 40 of 71 draws, about 56 percent.
    std::vector<int> weights;
    for (const Action& action : actions_) {
        weights.push_back(action.weight);
    }
    pick_ = std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
}

// Lines are numbered by the action that wrote them, so several lines with one number belong to a
// single action, such as a pair typed and the equals sign pressed after it.
void PracticePupil::Log(const QString& what)
{
    log_ << QStringLiteral("#%1 %2").arg(done_).arg(what);
    while (log_.size() > kLogLines) {
        log_.removeFirst();
    }
}

// Only the first failure is kept, since later ones may just follow from it, and Act and Check stop
// once there is one. The result is false so that a check can report and return in one statement.
bool PracticePupil::Fail(const QString& what)
{
    if (failure_.isEmpty()) {
        // One arg call fills both places marked %1. The message and the log go in together through
        // the two-argument form, which replaces both in a single pass: a percent sign and digit in
        // a typed text is then not taken for a placeholder.
        failure_ = QStringLiteral("seed %1 (FOMIRU_RANDOM_SEED=%1), action %2: %3\nlast actions:\n%4")
                       .arg(seed_)
                       .arg(done_)
                       .arg(what, log_.join(QLatin1Char('\n')));
    }
    return false;
}

// Null means that nothing is asked. Callers compare the result with the focus widget, so they have
// to rule out the case where both are null.
QWidget* PracticePupil::Asked() const
{
    const std::optional<ElementId> asked = program_.Flow().AskElement();
    return asked ? Widget(*asked) : nullptr;
}

std::optional<ElementId> PracticePupil::ElementOf(QWidget* widget) const
{
    // The climb through the parents lets a tap on a widget nested inside an element count for that
    // element. It stops at the window, and a null widget falls straight through to no element.
    for (; widget != nullptr && widget != &program_.Window(); widget = widget->parentWidget()) {
        if (const auto found = elements_.find(widget); found != elements_.end()) {
            return found->second;
        }
    }
    return std::nullopt;
}

// The actions return nothing, so success is read from failure_. The count goes up before the
// action runs, which makes the first action number 1 in the log. CheckWritten runs even after an
// action that returned early without doing anything, so a stray change of the sheet is noticed at
// once.
bool PracticePupil::Act()
{
    if (!failure_.isEmpty()) {
        return false;
    }
    ++done_;
    actions_[pick_(rng_)].act();
    if (failure_.isEmpty()) {
        CheckWritten();
    }
    return failure_.isEmpty();
}

std::pair<QString, QString> PracticePupil::AnyPair()
{
    const auto digit = [this](int low) { return QChar(u'0' + Uniform(low, 9)); };
    // The ten equally likely draws set the mix: three for the fixed shapes, two for generated
    // texts, one each for padding zeros, struck zeros and refusals, and the remaining two for
    // half-typed factors.
    switch (Uniform(0, 9)) {
    case 0:
    case 1:
    case 2: {
        const auto& shape = kShapes[static_cast<std::size_t>(Uniform(0, static_cast<int>(kShapes.size()) - 1))];
        return {QString::fromUtf8(shape[0]), QString::fromUtf8(shape[1])};
    }
    case 3:
    case 4:
        // Mostly accepted; the few the entry refuses are refusals to see.
        return {texts_.Multiplicand(), texts_.Multiplier()};
    case 5:
        // Padding zeros: a product below a hundredth.
        return {QStringLiteral("0.0") + digit(1), QStringLiteral("0.") + digit(1)};
    case 6: {
        // Struck zeros: a 5 times an even digit after the point.
        const QString half = QString(digit(0)) + QStringLiteral(".5");
        // The second factor's digit is 2, 4, 6 or 8, and five times an even digit ends in 0. For
        // example 3.5 x 0.4 is 1.40, whose last zero is to be struck.
        return {half, QStringLiteral("0.") + QChar(u'0' + 2 * Uniform(1, 4))};
    }
    case 7:
        // Refused: one factor past the rules or no number at all.
        return Chance(0.5) ? std::pair{texts_.NearMiss(), texts_.Multiplier()}
                           : std::pair{texts_.Multiplicand(), texts_.Junk()};
    default: {
        // Half typed: one factor cut short, possibly to nothing.
        std::pair<QString, QString> pair{texts_.Multiplicand(), texts_.Multiplier()};
        QString& cut = Chance(0.5) ? pair.first : pair.second;
        // At least one character goes, so the text must not be empty beforehand. "12.5" becomes
        // "", "1", "12" or "12.", and some of these are still numbers: whether the pair is
        // accepted is therefore left to the oracle in PressEquals.
        cut.truncate(Uniform(0, static_cast<int>(cut.size()) - 1));
        return pair;
    }
    }
}

// Replaces what the field holds, key by key, so that the field's own handling of input is
// exercised. The keys are sent to the field itself and arrive whether or not the click before them
// happened.
void PracticePupil::TypeInto(ElementId field, const QString& text)
{
    QWidget* widget = Widget(field);
    if (Chance(0.5)) {
        QTest::mouseClick(widget, Qt::LeftButton);
    }
    // Everything is selected and deleted first; otherwise the new text would be mixed with that of
    // an earlier pair.
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_Delete);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An emoji comes as one key with both halves.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString key = text.mid(i, length);
        const char16_t c = key[0].unicode();
        // Printable ASCII gets the key code of its upper-case form, as Qt's key codes have it: 'a'
        // is 0x61 and is sent as Key_A, 0x41. For other characters the code is unknown and the
        // text of the event carries the character.
        const auto code = c >= 0x20 && c < 0x7F ? static_cast<Qt::Key>(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, code, key, Qt::NoModifier);
        // Steps over the second half of a surrogate pair, which has gone out with the first.
        i += length - 1;
    }
    // From here CheckUnderWay must not demand the focus on the asked cell, even if a practice goes
    // on. The next answer restores that demand.
    focusOnAsk_ = false;
}

void PracticePupil::TypePair()
{
    const auto [text1, text2] = AnyPair();
    Log(QStringLiteral("type %1 x %2").arg(Shown(text1), Shown(text2)));
    TypeInto(role::kMultiplicand, text1);
    TypeInto(role::kMultiplier, text2);
    PressEquals(Widget(role::kEquals), {});
}

// Predicts the outcome with the oracle, clicks, and then holds the program to the prediction. A
// missing factor leaves account_ as it was, a refused pair drops it, and an accepted one replaces
// it. A null point makes QTest click the middle of the target.
void PracticePupil::PressEquals(QWidget* target, QPoint at)
{
    // The fields are read back instead of being told what was typed, because a tap on the board
    // can press the equals sign over any half-finished content. They are read before the click, so
    // the expectation can't be influenced by its effects.
    const std::string text1 = FieldText(Widget(role::kMultiplicand));
    const std::string text2 = FieldText(Widget(role::kMultiplier));
    const EntryOutcome expected = EntryOracle(text1, text2).Expected();
    Log(QStringLiteral("= on %1 x %2, expecting %3")
            .arg(Shown(QString::fromStdString(text1)), Shown(QString::fromStdString(text2)),
                 QString::fromStdString(Describe(expected))));
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    switch (expected) {
    case EntryOutcome::MultiplicandMissing:
    case EntryOutcome::MultiplierMissing: {
        // The practice under way goes on; the pupil is sent to the field.
        const ElementId field = expected == EntryOutcome::MultiplicandMissing ? role::kMultiplicand : role::kMultiplier;
        focusOnAsk_ = false;
        if (QApplication::focusWidget() != Widget(field)) {
            Fail(QStringLiteral("a missing factor left the focus on %1, not in %2")
                     .arg(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                      : QStringLiteral("nothing"),
                          Name(field)));
        }
        return;
    }
    case EntryOutcome::Refused:
        // A refused pair also ends the practice that was under way, so from here on CheckWritten
        // expects 0 of 0.
        account_.reset();
        focusOnAsk_ = false;
        if (program_.Flow().Sheet().AskCount() != 0) {
            Fail(QStringLiteral("a refused pair left %1 asks").arg(program_.Flow().Sheet().AskCount()));
            return;
        }
        if (QApplication::focusWidget() != Widget(role::kMultiplicand)) {
            Fail(QStringLiteral("a refused pair left the focus outside the multiplicand"));
            return;
        }
        CheckEmpty();
        return;
    case EntryOutcome::Accepted:
        break;
    }
    Account account{text1, text2, {}, 0, 0, false, '0', {}};
    // The demonstration is run to its end on a sheet of the pupil's own. That finished sheet is
    // the reference the later checks compare the window with, apart from the sheet the program is
    // filling.
    if (CompleteRun(account.sheet, text1, text2) != EntryOutcome::Accepted) {
        Fail(QStringLiteral("the demonstration refuses a pair the oracle accepts"));
        return;
    }
    // The total is read from the program once and then held: CheckWritten demands that it stay the
    // same until the practice is ended or replaced.
    account.asks = program_.Flow().Sheet().AskCount();
    // There is one slot for each ask, empty until its first try, which is how Answered tells a
    // first try from a later one.
    account.firstTries.assign(static_cast<std::size_t>(account.asks), std::nullopt);
    account_ = std::move(account);
    ++started_;
    if (account_->asks == 0 || program_.Flow().Sheet().CurrentAsk() == nullptr) {
        Fail(QStringLiteral("an accepted pair started no practice"));
        return;
    }
    focusOnAsk_ = true;
    CheckUnderWay();
}

void PracticePupil::FocusOnAsk()
{
    // After typing in a field the pupil tabs back to the asked cell, the
    // only cell the focus can reach.
    if (QWidget* asked = Asked(); asked != nullptr && QApplication::focusWidget() != asked) {
        Log(QStringLiteral("tab to the asked cell"));
        // The focus is set directly, with the reason a Tab key would give, so one step is enough
        // from whichever field it stands in.
        asked->setFocus(Qt::TabFocusReason);
    }
}

void PracticePupil::MoveChoiceTo(int place)
{
    // Places count from the right: with the choice on 1 and the place 3, two Left keys are sent.
    // The choice is read anew after each key, and the limit of 16 keeps a choice that does not
    // move from holding up the run for ever.
    for (int moves = 0; program_.Flow().Choice() && *program_.Flow().Choice() != place && moves < 16; ++moves) {
        QTest::keyClick(QApplication::focusWidget(), place > *program_.Flow().Choice() ? Qt::Key_Left : Qt::Key_Right);
    }
}

void PracticePupil::AnswerRight()
{
    // Without an ask, or without an account to book the answer in, there is nothing to answer, so
    // a new pair is typed instead.
    const PracticeAsk* current = program_.Flow().Sheet().CurrentAsk();
    if (current == nullptr || !account_) {
        TypePair();
        return;
    }
    // The ask is copied because answering moves the sheet on, while the answer is still described
    // from it afterwards.
    const PracticeAsk ask = *current;
    FocusOnAsk();
    if (ask.kind == AskKind::Digit) {
        const int digit = ask.text.at(0) - '0';
        switch (Uniform(0, 3)) {
        case 3:
            // On the pad, where there is no keyboard.
            TapKey(digit, {});
            // TapKey books the answer itself. Going on to the Answered call below would count it
            // twice.
            return;
        case 0:
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(Qt::Key_0 + digit));
            break;
        case 1:
            // Full-width, as a Japanese input method's key gives it.
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), static_cast<Qt::Key>(Qt::Key_0 + digit),
                                QString(QChar(0xFF10 + digit)), Qt::NoModifier);
            break;
        default: {
            // An input method commits text in an event of its own, without a key. sendEvent
            // delivers it before returning, so the checks in Answered already see its effect.
            QInputMethodEvent commit;
            commit.setCommitString(QString(QChar(0xFF10 + digit)));
            QApplication::sendEvent(QApplication::focusWidget(), &commit);
            break;
        }
        }
        Answered(true, QStringLiteral("the digit %1").arg(digit));
        return;
    }
    // The index of a strike counts markers, not cells, so a tap is possible only where the row has
    // a cell with that number. TapCellAt does its own booking, hence the return.
    if (ask.index < CellCount(ask.row) && Chance(0.3)) {
        TapCellAt(Board::CellElement(ask.row, ask.index), nullptr, {});
        return;
    }
    MoveChoiceTo(ask.index);
    QTest::keyClick(QApplication::focusWidget(), Chance(0.5) ? Qt::Key_Return : Qt::Key_Space);
    Answered(true, QStringLiteral("the place %1 by the arrows").arg(ask.index));
}

void PracticePupil::AnswerWrong()
{
    const PracticeAsk* current = program_.Flow().Sheet().CurrentAsk();
    if (current == nullptr || !account_) {
        TypePair();
        return;
    }
    const PracticeAsk ask = *current;
    FocusOnAsk();
    if (Chance(0.15)) {
        // No answer at all: a letter, or Enter on a digit.
        const bool enter = ask.kind == AskKind::Digit && Chance(0.5);
        // Enter counts as no answer only while a digit is asked. On a point or a strike it would
        // confirm the current choice, so the letter is used there.
        QTest::keyClick(QApplication::focusWidget(), enter ? Qt::Key_Return : Qt::Key_X);
        Ignored(enter ? QStringLiteral("Enter on a digit") : QStringLiteral("the letter x"));
        return;
    }
    if (ask.kind == AskKind::Digit) {
        const int right = ask.text.at(0) - '0';
        // Adding 1 to 9 and wrapping at ten reaches every digit but the right one: for 7, adding 5
        // gives 12 and so 2.
        const int digit = (right + Uniform(1, 9)) % 10;
        if (Chance(0.25)) {
            TapKey(digit, {});
            return;
        }
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(Qt::Key_0 + digit));
        // The digit has to be noted before Answered is called, because the checks there compare it
        // with what the asked cell shows.
        account_->wrongDigit = static_cast<char>('0' + digit);
        Answered(false, QStringLiteral("the wrong digit %1 for %2").arg(digit).arg(right));
        return;
    }
    const int choices = Choices(ask);
    // With a single place there is no wrong one to choose, and the draw below would have an empty
    // range.
    if (choices < 2) {
        Backspace();
        return;
    }
    // Mostly a place off by one, as the pupil miscounts; else any other.
    int place = (ask.index + Uniform(1, choices - 1)) % choices;
    if (Chance(0.6)) {
        // Left is the higher place. Place 0 can only be missed to the left and the last place only
        // to the right; with at least two choices the result stays in range.
        const bool left = ask.index == 0 || (ask.index + 1 < choices && Chance(0.5));
        place = left ? ask.index + 1 : ask.index - 1;
    }
    if (place < CellCount(ask.row) && Chance(0.3)) {
        TapCellAt(Board::CellElement(ask.row, place), nullptr, {});
        return;
    }
    MoveChoiceTo(place);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Answered(false, QStringLiteral("the wrong place %1 for %2 by the arrows").arg(place).arg(ask.index));
}

// Books an answer already given to the window, by the pupil's own copy of the rules, and then
// checks that the program came to the same state. It needs an account, and a wrong digit must have
// been noted before.
void PracticePupil::Answered(bool right, const QString& how)
{
    Log(QStringLiteral("answer %1 (%2)").arg(how, right ? QStringLiteral("right") : QStringLiteral("wrong")));
    Account& account = *account_;
    if (account.written >= account.asks) {
        Fail(QStringLiteral("an answer after the last ask"));
        return;
    }
    // The slot is picked by the number of answers written. After an answer is taken back the same
    // slot is used again, but it is filled by then, so the verdict on the very first try stands.
    auto& firstTry = account.firstTries[static_cast<std::size_t>(account.written)];
    if (!firstTry) {
        firstTry = right;
    }
    // The second wrong try in a row writes the answer as a hint.
    if (right || account.wrongShown) {
        // Two wrong tries run as follows: the first sets wrongShown and leaves the count, the
        // second raises the count and clears it. The ask then counts as written, though not as
        // right at the first try.
        ++account.written;
        account.wrongShown = false;
    } else {
        account.wrongShown = true;
    }
    focusOnAsk_ = true;
    // This has to pass before CheckUnderWay, which takes for granted that the program has a
    // current ask.
    if (!CheckWritten()) {
        return;
    }
    if (account.written == account.asks) {
        // After the last answer nothing is asked any more, so the finished worksheet is checked
        // instead, with the focus expected on the clear button.
        ++finished_;
        if (QApplication::focusWidget() != Widget(role::kClear)) {
            Fail(QStringLiteral("the practice ended without the focus on クリア"));
            return;
        }
        CheckFinished();
        return;
    }
    CheckUnderWay();
}

// The account stays untouched, so CheckWritten shows whether the program took the event for an
// answer after all.
void PracticePupil::Ignored(const QString& how)
{
    Log(QStringLiteral("%1, no answer").arg(how));
    CheckWritten();
}

void PracticePupil::Backspace()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) {
        return;
    }
    // This is settled before the key is sent, because taking an answer back moves the ask to
    // another place.
    const bool onAsk = focus == Asked();
    Log(QStringLiteral("Backspace on %1").arg(focus->objectName()));
    QTest::keyClick(focus, Qt::Key_Backspace);
    // On the asked cell it takes the last answer back; a wrong try shown
    // goes with it, but only with an answer to take back.
    if (onAsk && account_ && account_->written > 0 && account_->written < account_->asks) {
        // Only the count goes back. The first-try record is kept, so an answer given again after
        // Backspace can't improve it.
        --account_->written;
        account_->wrongShown = false;
    }
    if (CheckWritten() && onAsk && account_ && account_->written < account_->asks) {
        CheckUnderWay();
    }
}

void PracticePupil::TakeBackKey() { TapKey(-1, {}); }

// A negative key is the take-back key, 0 to 9 are the digits. Whether the key may be pressed is
// worked out from the account and the ask, and compared with the button before the tap.
void PracticePupil::TapKey(int key, QPoint at)
{
    PracticeForm& window = program_.Window();
    QPushButton* button = key < 0 ? window.TakeBackKey() : window.DigitKey(key);
    const PracticeAsk* current = program_.Flow().Sheet().CurrentAsk();
    const bool underWay = current != nullptr && account_ && account_->written < account_->asks;
    // Each key can be pressed only where it does something.
    const bool pressable = key < 0 ? underWay && account_->written > 0 : underWay && current->kind == AskKind::Digit;
    if (button->isEnabled() != pressable) {
        Fail(
            QStringLiteral("the key %1 is %2")
                .arg(button->objectName(), pressable ? QStringLiteral("switched off") : QStringLiteral("switched on")));
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    // The right digit is read before the click, since the click may move the sheet on to the next
    // ask. The value -1 is used when no digit is being answered.
    const int right = pressable && key >= 0 ? current->text.at(0) - '0' : -1;
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
    // The pad types on behalf of the asked cell, so a tap must leave the focus off the button
    // itself.
    if (QApplication::focusWidget() == button) {
        Fail(QStringLiteral("a tap on %1 took the focus").arg(button->objectName()));
        return;
    }
    if (!pressable) {
        // A disabled key may change nothing at all, and that includes the focus, wherever it stood
        // before the tap.
        if (QApplication::focusWidget() != focus) {
            Fail(QStringLiteral("a tap on the switched-off %1 moved the focus").arg(button->objectName()));
            return;
        }
        Ignored(QStringLiteral("a tap on the switched-off %1").arg(button->objectName()));
        return;
    }
    if (key < 0) {
        // As Backspace on the asked cell, the focus going with the ask.
        Log(QStringLiteral("a tap on the take-back key"));
        --account_->written;
        account_->wrongShown = false;
        focusOnAsk_ = true;
        if (CheckWritten()) {
            CheckUnderWay();
        }
        return;
    }
    if (key != right) {
        account_->wrongDigit = static_cast<char>('0' + key);
    }
    Answered(key == right, QStringLiteral("a tap on the key %1 for %2").arg(key).arg(right));
}

void PracticePupil::TapCell()
{
    const Row row = kAllRows[static_cast<std::size_t>(Uniform(0, static_cast<int>(kAllRows.size()) - 1))];
    TapCellAt(Board::CellElement(row, Uniform(0, CellCount(row) - 1)), nullptr, {});
}

void PracticePupil::TapCellAt(ElementId cell, QWidget* target, QPoint at)
{
    // A random or deliberate tap passes no target and lands on the cell's own widget. TapBoard
    // passes the widget it hit, with the point in that widget's coordinates.
    QWidget* widget = target != nullptr ? target : Widget(cell);
    // A cell that is not visible can't be tapped by a user, so nothing is sent and nothing is
    // booked.
    if (!widget->isVisible()) {
        return;
    }
    const PracticeAsk* current = program_.Flow().Sheet().CurrentAsk();
    // The ask is copied before the click: the tap is judged against what was asked when it was
    // made, even if the sheet has moved on since.
    const std::optional<PracticeAsk> ask = current != nullptr ? std::optional(*current) : std::nullopt;
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
    // Only a cell of the product's row answers, and only a point or a
    // strike; elsewhere a tap changes nothing.
    const bool answers = ask && account_ && ask->kind != AskKind::Digit &&
                         cell.element == kCellElements[RowIndex(ask->row)] && cell.index < Choices(*ask);
    if (answers) {
        Answered(cell.index == ask->index, QStringLiteral("a tap on %1").arg(Name(cell)));
    } else {
        Ignored(QStringLiteral("a tap on %1").arg(Name(cell)));
    }
}

// Picks a pixel and finds what lies there, then hands it to the routine that knows what such a tap
// should do. What remains is tapped here and must leave the written answers as they are.
void PracticePupil::TapBoard()
{
    QWidget& window = program_.Window();
    const QPoint point(Uniform(0, window.width() - 1), Uniform(0, window.height() - 1));
    QWidget* child = window.childAt(point);
    // The pad's keys are looked up first, as they are found through keys_ and not through the
    // worksheet elements that ElementOf knows.
    if (const auto key = keys_.find(child); key != keys_.end()) {
        Log(QStringLiteral("tap at %1,%2 on %3").arg(point.x()).arg(point.y()).arg(child->objectName()));
        // QTest wants the point in the coordinates of the widget it clicks, so the window's point
        // is converted.
        TapKey(key->second, child->mapFrom(&window, point));
        return;
    }
    const std::optional<ElementId> id = ElementOf(child);
    if (child == nullptr || !id) {
        Log(QStringLiteral("tap at %1,%2 on %3")
                .arg(point.x())
                .arg(point.y())
                .arg(child != nullptr ? child->objectName() : QStringLiteral("the board")));
        QTest::mouseClick(child != nullptr ? child : &window, Qt::LeftButton, {},
                          child != nullptr ? child->mapFrom(&window, point) : point);
        CheckWritten();
        return;
    }
    const QPoint at = child->mapFrom(&window, point);
    if (*id == role::kEnd || *id == role::kDecimalPoint) {
        // "終了" comes once, at the end; the point's lesson is the
        // demonstration's and is no part of the practice.
        return;
    }
    if (*id == role::kEquals) {
        PressEquals(child, at);
        return;
    }
    if (*id == role::kClear) {
        Clear(child, at);
        return;
    }
    if (std::find(kCellElements.begin(), kCellElements.end(), id->element) != kCellElements.end()) {
        TapCellAt(*id, child, at);
        return;
    }
    Log(QStringLiteral("tap at %1,%2 on %3").arg(point.x()).arg(point.y()).arg(Name(*id)));
    QTest::mouseClick(child, Qt::LeftButton, {}, at);
    // A click in a factor field takes the focus there, while the practice goes on.
    if (*id == role::kMultiplicand || *id == role::kMultiplier) {
        focusOnAsk_ = false;
    }
    CheckWritten();
}

void PracticePupil::Resize()
{
    QWidget& window = program_.Window();
    const QSize size(Uniform(window.minimumWidth(), kLargestWidth), Uniform(window.minimumHeight(), kLargestHeight));
    Log(QStringLiteral("resize to %1 x %2").arg(size.width()).arg(size.height()));
    window.resize(size);
    // A window system may grant a new size only later, so events are processed until the size
    // arrives or the wait runs out.
    if (!QTest::qWaitFor([&] { return window.size() == size; })) {
        Fail(QStringLiteral("the window is %1 x %2, not the size asked").arg(window.width()).arg(window.height()));
        return;
    }
    // The resize pass lays the board out again: what the practice shows on
    // it must stand.
    if (CheckWritten() && account_ && account_->written < account_->asks) {
        CheckUnderWay();
    }
}

void PracticePupil::Clear(QWidget* target, QPoint at)
{
    Log(QStringLiteral("クリア"));
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    // The account goes whatever state the practice was in, finished or half done, and the
    // worksheet must be empty right after the click.
    account_.reset();
    focusOnAsk_ = false;
    if (QApplication::focusWidget() != Widget(role::kMultiplicand)) {
        Fail(QStringLiteral("クリア left the focus outside the multiplicand"));
        return;
    }
    CheckEmpty();
}

// Compares the program's counts with the pupil's and then whether something is asked and whether a
// wrong try is shown. With no account the expectation is 0 of 0 and no ask. The fuller checks rely
// on this one having passed.
bool PracticePupil::CheckWritten()
{
    const PracticeSheet& sheet = program_.Flow().Sheet();
    const int written = account_ ? account_->written : 0;
    const int asks = account_ ? account_->asks : 0;
    if (sheet.WrittenCount() != written || sheet.AskCount() != asks) {
        return Fail(QStringLiteral("%1 of %2 asks written, the pupil counts %3 of %4")
                        .arg(sheet.WrittenCount())
                        .arg(sheet.AskCount())
                        .arg(written)
                        .arg(asks));
    }
    const bool underWay = account_ && written < asks;
    if ((sheet.CurrentAsk() != nullptr) != underWay) {
        return Fail(underWay ? QStringLiteral("no ask while a practice is under way")
                             : QStringLiteral("an ask with no practice under way"));
    }
    const bool wrongShown = sheet.WrongDigit().has_value() || sheet.WrongPlace().has_value();
    // The wrong-try mark is compared only during a practice; without an account there is nothing
    // to compare it with.
    if (underWay && wrongShown != account_->wrongShown) {
        return Fail(account_->wrongShown ? QStringLiteral("the wrong try is not shown")
                                         : QStringLiteral("a wrong try is shown after a right answer"));
    }
    return true;
}

// Checks everything that should hold between two actions, whatever state the practice is in. The
// account decides which of the three worksheet checks applies.
bool PracticePupil::Check()
{
    if (!failure_.isEmpty()) {
        return false;
    }
    Log(QStringLiteral("check"));
    PracticeForm& window = program_.Window();
    QCloseEvent close;
    qt_sendSpontaneousEvent(&window, &close);
    // A Qt event starts out accepted, so the window has to ignore this one explicitly to stay
    // open.
    if (close.isAccepted() || !window.isVisible()) {
        return Fail(QStringLiteral("the close box closed the window"));
    }
    if (window.width() < window.minimumWidth() || window.height() < window.minimumHeight()) {
        return Fail(
            QStringLiteral("the window is %1 x %2, below its minimum").arg(window.width()).arg(window.height()));
    }
    if (!CheckWritten()) {
        return false;
    }
    if (!account_) {
        return CheckEmpty();
    }
    return account_->written == account_->asks ? CheckFinished() : CheckUnderWay();
}

bool PracticePupil::CheckEmpty()
{
    for (const Row row : kAllRows) {
        for (int i = 0; i < CellCount(row); ++i) {
            const ElementId id = Board::CellElement(row, i);
            if (!LabelText(Widget(id)).isEmpty()) {
                return Fail(QStringLiteral("%1 holds %2 with no practice").arg(Name(id), LabelText(Widget(id))));
            }
        }
    }
    for (const MarkerKind kind : kAllMarkerKinds) {
        for (int i = 0; i < MarkerCount(kind); ++i) {
            // isHidden tells whether the marker itself was hidden, independently of whether the
            // widgets around it are on screen.
            if (!Widget(MarkerElement({kind, i}))->isHidden()) {
                return Fail(QStringLiteral("%1 shown with no practice").arg(Name(MarkerElement({kind, i}))));
            }
        }
    }
    if (!LabelText(Widget(role::kProduct)).isEmpty()) {
        return Fail(QStringLiteral("a product with no practice"));
    }
    return true;
}

// Needs an account with asks still open and a program that has a current ask. Cells and markers
// may still be missing here; what is present has to agree with the finished worksheet.
bool PracticePupil::CheckUnderWay()
{
    const Account& account = *account_;
    QWidget* asked = Asked();
    // The focus is demanded only after a step that should have put it on the ask, not after the
    // pupil has moved into a field.
    if (focusOnAsk_ && QApplication::focusWidget() != asked) {
        QWidget* focus = QApplication::focusWidget();
        return Fail(QStringLiteral("the focus is on %1, not on the asked %2")
                        .arg(focus != nullptr ? focus->objectName() : QStringLiteral("nothing"),
                             Name(*program_.Flow().AskElement())));
    }
    // The asked cell is empty but for a wrong digit, in red, whatever was
    // done since it was typed.
    const PracticeAsk& ask = *program_.Flow().Sheet().CurrentAsk();
    if (ask.kind == AskKind::Digit) {
        // An empty string is expected unless a wrong try is showing: after a wrong 2 the cell must
        // read "2", and after a right answer or a take-back the cell now asked must be blank.
        const QString wrong = account.wrongShown ? QString(QChar::fromLatin1(account.wrongDigit)) : QString();
        if (LabelText(asked) != wrong) {
            return Fail(QStringLiteral("the asked %1 shows %2, not %3")
                            .arg(Name(*program_.Flow().AskElement()), Shown(LabelText(asked)), Shown(wrong)));
        }
        if (account.wrongShown && asked->palette().color(QPalette::WindowText) != QColor(PracticeForm::kWrongColour)) {
            return Fail(QStringLiteral("the wrong digit in %1 is not in red").arg(Name(*program_.Flow().AskElement())));
        }
    }
    // What is written is the finished worksheet's, but for the wrong digit
    // the asked cell shows.
    for (const Row row : kAllRows) {
        for (int i = 0; i < CellCount(row); ++i) {
            const ElementId id = Board::CellElement(row, i);
            const QString shown = LabelText(Widget(id));
            const QString finished = QString::fromStdString(account.sheet.Cell(row, i));
            // Empty cells pass, as they may not have been asked yet. The asked cell is left out
            // because a wrong digit may stand in it, which was compared above.
            if (Widget(id) != asked && !shown.isEmpty() && shown != finished) {
                return Fail(QStringLiteral("%1 shows %2 where the demonstration writes %3")
                                .arg(Name(id), Shown(shown), Shown(finished)));
            }
        }
    }
    // Beside the worksheet's markers only the candidate of a point or a
    // strike stands.
    std::optional<Marker> candidate;
    if (ask.kind == AskKind::Point) {
        candidate = Marker{MarkerKind::ResultDot};
    } else if (ask.kind == AskKind::Strike) {
        // The candidate's position is the program's current choice, so a slash may stand where the
        // finished worksheet has none while the pupil is still choosing.
        candidate = Marker{MarkerKind::ZeroSlash, *program_.Flow().Choice()};
    }
    for (const MarkerKind kind : kAllMarkerKinds) {
        for (int i = 0; i < MarkerCount(kind); ++i) {
            const Marker marker{kind, i};
            const bool candidateHere = candidate && candidate->kind == kind && candidate->index == i;
            // The test goes one way: a marker shown without reason fails, one not yet shown does
            // not. CheckFinished compares both ways.
            if (!Widget(MarkerElement(marker))->isHidden() && !account.sheet.MarkerVisible(marker) && !candidateHere) {
                return Fail(
                    QStringLiteral("%1 shown, which the demonstration never shows").arg(Name(MarkerElement(marker))));
            }
        }
    }
    if (!LabelText(Widget(role::kProduct)).isEmpty()) {
        return Fail(QStringLiteral("the product shown before the last ask"));
    }
    if (!program_.Flow().FirstTriesText().empty()) {
        return Fail(QStringLiteral("the first tries told before the last ask"));
    }
    return true;
}

// Now everything has to match exactly: an empty cell or a hidden marker is a failure wherever the
// demonstration has one filled or shown.
bool PracticePupil::CheckFinished()
{
    const Account& account = *account_;
    const QString pair = Shown(QString::fromStdString(account.text1)) + QStringLiteral(" x ") +
                         Shown(QString::fromStdString(account.text2));
    for (const Row row : kAllRows) {
        for (int i = 0; i < CellCount(row); ++i) {
            const ElementId id = Board::CellElement(row, i);
            const QString finished = QString::fromStdString(account.sheet.Cell(row, i));
            if (LabelText(Widget(id)) != finished) {
                return Fail(QStringLiteral("%1 finished: %2 shows %3 where the demonstration writes %4")
                                .arg(pair, Name(id), Shown(LabelText(Widget(id))), Shown(finished)));
            }
        }
    }
    for (const MarkerKind kind : kAllMarkerKinds) {
        for (int i = 0; i < MarkerCount(kind); ++i) {
            const Marker marker{kind, i};
            const bool shown = !Widget(MarkerElement(marker))->isHidden();
            if (shown != account.sheet.MarkerVisible(marker)) {
                return Fail(
                    QStringLiteral("%1 finished: %2 %3 where the demonstration %4 it")
                        .arg(pair, Name(MarkerElement(marker)), shown ? "shown" : "hidden", shown ? "hides" : "shows"));
            }
        }
    }
    const QString product = LabelText(Widget(role::kProduct));
    // The product is also read back as a number and compared with the oracle's exact one, so a
    // mistake shared by the practice and the demonstration would still come to light.
    const std::optional<Decimal> value = ReadDecimal(product.toStdString());
    const EntryOracle oracle(account.text1, account.text2);
    if (product != QString::fromStdString(account.sheet.ProductText()) || !value ||
        !SameValue(*value, oracle.Product())) {
        return Fail(QStringLiteral("%1 finished: the product %2, the demonstration's %3, exactly %4")
                        .arg(pair, Shown(product), Shown(QString::fromStdString(account.sheet.ProductText())),
                             QString::fromStdString(Describe(oracle.Product()))));
    }
    int right = 0;
    for (const std::optional<bool>& firstTry : account.firstTries) {
        // An ask that has no recorded first try counts as not right.
        right += firstTry.value_or(false) ? 1 : 0;
    }
    if (program_.Flow().Sheet().RightAtFirstTryCount() != right) {
        return Fail(QStringLiteral("%1 finished: %2 right at the first try, the pupil counts %3")
                        .arg(pair)
                        .arg(program_.Flow().Sheet().RightAtFirstTryCount())
                        .arg(right));
    }
    const QString told = QString::fromStdString(FirstTriesSpeech(right, account.asks));
    // Only the end of the text is compared, so other words may stand before the sentence about the
    // first tries.
    if (!program_.Window().Texts()->text().endsWith(told)) {
        return Fail(QStringLiteral("%1 finished: the window says %2, not %3")
                        .arg(pair, Shown(program_.Window().Texts()->text()), Shown(told)));
    }
    return true;
}

// The full check comes first, while the practice can still be inspected. This is the one place
// where the end button is pressed, since TapBoard leaves it alone.
bool PracticePupil::End()
{
    if (!Check()) {
        return false;
    }
    Log(QStringLiteral("終了"));
    QTest::mouseClick(Widget(role::kEnd), Qt::LeftButton);
    if (!program_.Qt().Quitting()) {
        return Fail(QStringLiteral("終了 did not ask the program to quit"));
    }
    return true;
}

} // namespace fomiru::test
