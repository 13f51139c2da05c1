// SPDX-License-Identifier: MIT
#include "RandomPupil.h"
#include "board/Roles.h"
#include "lesson/Lesson.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>

// The user's close box reaches a window as a spontaneous close event; only
// the application may send one.
bool qt_sendSpontaneousEvent(QObject* receiver, QEvent* event)
{
    // Qt keeps this call private to QCoreApplication and befriends a free function of exactly this
    // name and signature, so it must stay outside the namespace and keep its name.
    return QCoreApplication::sendSpontaneousEvent(receiver, event);
}

namespace fomiru::test {

namespace {

// Passed to texts_.Pasted, where an ordinary paste passes 1 to 20.
constexpr int kHugePaste = 100000;
constexpr int kLogLines = 40;
constexpr int kWatchingPaceMs = 40;
// The longest lesson, and some to spare, so that the first lesson watched
// plays to its end whatever its places.
constexpr int kWatchSpareMs = 500;
constexpr int kWatchWholeLessonMs = Lesson::LongestLessonMs() + kWatchSpareMs;
// The design client size; the window may grow to four times it.
constexpr int kDesignWidth = 837;
constexpr int kDesignHeight = 495;

QString Shown(const QString& text) { return LessonChecker::Printable(text); }

QString Name(ElementId id) { return QString::fromStdString(ElementName(id)); }

} // namespace

// The draws come from rng_, seeded here; the member order matters, since texts_ is built from rng_
// and must be declared after it.
RandomPupil::RandomPupil(Program& program, LessonChecker& checker, QStringList& log, std::uint32_t seed, Limits limits)
    : program_(program), checker_(checker), log_(log), rng_(seed), limits_(limits)
{
    const ElementId equals = role::kEquals;
    const ElementId clear = role::kClear;
    const ElementId next = role::kNext;
    const ElementId ordered = role::kOrdered;
    const ElementId allAtOnce = role::kAllAtOnce;
    // The weights are relative. They add up to 93, so "next" is drawn 18 times in 93; the calm
    // ones add up to 62, which makes it 18 in 62 during a lesson.
    actions_ = {
        {18, true, [=, this] { Press(next); }},
        {8, false, [=, this] { Press(equals); }},
        {7, false, [this] { KeyOnFocus(); }},
        {5, false, [this] { PressDecimalPoint(); }},
        {3, false, [=, this] { Press(clear); }},
        {4, true, [=, this] { Press(ordered); }},
        {4, true, [=, this] { Press(allAtOnce); }},
        {8, false, [this] { Exercise(); }},
        {13, true, [this] { Replace(AnyField()); }},
        {4, true, [this] { Insert(AnyField()); }},
        {5, true, [this] { EditKey(AnyField()); }},
        {3, true, [this] { Paste(AnyField(), texts_.Pasted(Uniform(1, 20))); }},
        {3, true, [this] { EnterInField(AnyField()); }},
        {2, true, [this] { CloseBox(); }},
        {5, true, [this] { Resize(); }},
        {1, true, [this] { MinimiseAndRestore(); }},
    };
    std::vector<int> weights;
    std::vector<int> calmWeights;
    for (const Action& action : actions_) {
        weights.push_back(action.weight);
        // An action that isn't calm gets weight zero rather than being left out, so that an index
        // drawn from either distribution points at the same entry of actions_.
        calmWeights.push_back(action.calm ? action.weight : 0);
    }
    pick_ = std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
    pickCalm_ = std::discrete_distribution<std::size_t>(calmWeights.begin(), calmWeights.end());
    // The set drops duplicates, so this draws until enough distinct action numbers are in. Without
    // the min, asking for more huge pastes than there are actions would loop for ever; with no
    // actions at all, nothing is drawn.
    while (static_cast<int>(hugeAt_.size()) < std::min(limits_.hugePastes, limits_.actions)) {
        hugeAt_.insert(Uniform(0, limits_.actions - 1));
    }
}

void RandomPupil::Start()
{
    // Step and Watching read this clock, so it starts before the first step is queued. The steps
    // themselves run from the event loop, after Start has returned.
    clock_.start();
    QTimer::singleShot(0, this, &RandomPupil::Step);
}

void RandomPupil::Log(const QString& what)
{
    // Step has already counted the action by now, so the first one is logged as #1. An entry is
    // written before its deed, so that the story still holds a deed that never returns.
    log_ << QStringLiteral("#%1 [%2 open] %3").arg(done_).arg(program_.Flow().Pauses().Depth()).arg(what);
    while (log_.size() > kLogLines) {
        log_.removeFirst();
    }
}

void RandomPupil::Step()
{
    if (finished_) {
        return;
    }
    // Any one of the three ends the acting: the count, the time or a first failure. The LL makes
    // the product 64 bits wide before it is compared with the clock.
    const bool spent =
        done_ >= limits_.actions || clock_.elapsed() > limits_.actionSeconds * 1000LL || !checker_.Failures().isEmpty();
    if (spent) {
        Drain();
        return;
    }
    // Queued first, so that it runs inside any pause this action opens.
    // While watching a lesson the pupil acts at a human pace.
    const bool watching = Watching();
    QTimer::singleShot(watching ? kWatchingPaceMs : 0, this, &RandomPupil::Step);
    // The number is compared before it is raised, matching the range from 0 to actions - 1 drawn
    // in the constructor. It is raised before the action runs, because steps nested inside that
    // action count on from it.
    if (hugeAt_.contains(done_++)) {
        const Element field = AnyField();
        Paste(field, texts_.Pasted(kHugePaste));
    } else {
        // This call may not return until a pause it opened has ended; the steps that run meanwhile
        // are nested on top of it on the stack.
        actions_[watching ? pickCalm_(rng_) : pick_(rng_)].act();
    }
}

// Reached through Step again and again. A negative drainStart_ marks the first visit, which starts
// the time limit; each later visit either finishes, gives up or queues one more step and presses
// once.
void RandomPupil::Drain()
{
    if (drainStart_ < 0) {
        drainStart_ = clock_.elapsed();
        Log(QStringLiteral("actions spent; pressing 次へ until every pause has ended"));
    }
    // Both counts must reach zero: the program's own pauses and the sequences the checker still
    // holds open.
    if (program_.Flow().Pauses().Depth() == 0 && checker_.OpenSequences() == 0) {
        finished_ = true;
        emit finished();
        return;
    }
    if (clock_.elapsed() - drainStart_ > limits_.drainSeconds * 1000LL) {
        // The pause will not return, so neither would a failure recorded
        // here: end the test with the story instead.
        std::fprintf(stderr, "stuck pause: %d open after %d s of 次へ\n%s\n", program_.Flow().Pauses().Depth(),
                     limits_.drainSeconds, qPrintable(log_.join(QLatin1Char('\n'))));
        qFatal("a pause did not end");
    }
    // Queued before the click for the same reason as in Step: if the click opens a pause, the next
    // press has to come from inside it.
    QTimer::singleShot(5, this, &RandomPupil::Step);
    if (Widget(role::kNext)->isVisible()) {
        QTest::mouseClick(Widget(role::kNext), Qt::LeftButton);
    }
}

// A press on a hidden or disabled widget leaves no log entry, though Step has still counted it as
// an action.
void RandomPupil::Press(ElementId id)
{
    QWidget* widget = Widget(id);
    // A pupil cannot press what is hidden or disabled.
    if (!widget->isVisible() || !widget->isEnabled()) {
        return;
    }
    Log(QStringLiteral("click %1").arg(Name(id)));
    QTest::mouseClick(widget, Qt::LeftButton);
}

void RandomPupil::PressDecimalPoint()
{
    QWidget* button = Widget(role::kDecimalPoint);
    // Chance stands last, so a random number is drawn only when a watch is possible at all; then
    // one press in four becomes a watch.
    const bool watch =
        !Watching() && watched_ < limits_.watchedLessons && button->isVisible() && button->isEnabled() && Chance(0.25);
    if (!watch) {
        Press(role::kDecimalPoint);
        return;
    }
    // The first to its end, the longest lesson included; the others over at
    // any arrow.
    const int watchMs = watched_ == 0 ? kWatchWholeLessonMs : Uniform(Lesson::kArrowPause, kWatchWholeLessonMs);
    ++watched_;
    // Set before the press, because the steps that run inside the lesson read it through Watching
    // to choose calm actions and the slower pace.
    watchUntil_ = clock_.elapsed() + watchMs;
    Log(QStringLiteral("watching the lesson for %1 ms").arg(watchMs));
    Press(role::kDecimalPoint);
    // The lesson may return before its time is up; without this the pupil would stay calm for the
    // rest of watchMs.
    watchUntil_ = -1;
}

// A whole exercise by the keyboard: both factors, Enter after each, Enter
// on "=".
void RandomPupil::Exercise()
{
    Replace(Element::Text1);
    EnterInField(Element::Text1);
    Replace(Element::Text2);
    EnterInField(Element::Text2);
    // Goes to whichever widget has the focus after the second Enter, and is Space instead of Enter
    // one time in four.
    KeyOnFocus();
}

// Sends the text key by key straight to the field's widget, whether or not it has the focus, and
// checks the mirrored fields once at the end.
void RandomPupil::TypeText(Element field, const QString& text)
{
    QWidget* widget = Widget({field});
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An emoji comes as one key with both halves.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString key = text.mid(i, length);
        const char16_t c = key[0].unicode();
        // Qt's key codes for printable ASCII equal the upper-case character: "a" (0x61) becomes
        // 0x41, Key_A, and "7" stays 0x37. Anything else goes as an unknown key, with its text
        // carried in the event.
        const auto code = c >= 0x20 && c < 0x7F ? static_cast<Qt::Key>(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, widget, code, key, Qt::NoModifier);
        // Skips the second half of a pair: with length 2 this adds one and the loop adds the
        // other. A high half at the very end of the text goes alone.
        i += length - 1;
    }
    checker_.CheckFieldsMirrored(QStringLiteral("typing in ") + Name({field}));
}

void RandomPupil::Replace(Element field)
{
    const QString text = texts_.Any();
    Log(QStringLiteral("type %1 over %2").arg(Shown(text), Name({field})));
    if (Chance(0.5)) {
        QTest::mouseClick(Widget({field}), Qt::LeftButton);
    }
    // Selects the old content, so the first key typed replaces it. An empty text types nothing and
    // leaves the old content selected.
    QTest::keyClick(Widget({field}), Qt::Key_A, Qt::ControlModifier);
    TypeText(field, text);
}

void RandomPupil::Insert(Element field)
{
    // Counts UTF-16 units, not characters, so the cut may split an emoji and leave TypeText half a
    // pair to send.
    const QString text = texts_.Any().left(Uniform(1, 3));
    Log(QStringLiteral("type %1 into %2").arg(Shown(text), Name({field})));
    TypeText(field, text);
}

void RandomPupil::EditKey(Element field)
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    static const std::array<Key, 11> keys = {{
        {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
        {Qt::Key_Delete, Qt::NoModifier, "Delete"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},
        {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
        {Qt::Key_Home, Qt::NoModifier, "Home"},
        {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
        {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
        {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
        {Qt::Key_Escape, Qt::NoModifier, "Escape"},
    }};
    // Uniform includes both ends, hence the minus one: 0 to 10 for eleven keys, each equally
    // likely.
    const Key& key = keys[static_cast<std::size_t>(Uniform(0, static_cast<int>(keys.size()) - 1))];
    Log(QStringLiteral("%1 in %2").arg(QLatin1String(key.name), Name({field})));
    QTest::keyClick(Widget({field}), key.key, key.modifiers);
    checker_.CheckFieldsMirrored(QLatin1String(key.name) + QStringLiteral(" in ") + Name({field}));
}

void RandomPupil::Paste(Element field, const QString& text)
{
    Log(QStringLiteral("paste %1 into %2").arg(Shown(text), Name({field})));
    // Set afresh for each paste, since Ctrl+X and Ctrl+C in EditKey may have changed the
    // clipboard.
    QApplication::clipboard()->setText(text);
    // Half the pastes replace the whole content; the others go in at the cursor or over the
    // current selection.
    if (Chance(0.5)) {
        QTest::keyClick(Widget({field}), Qt::Key_A, Qt::ControlModifier);
    }
    QTest::keyClick(Widget({field}), Qt::Key_V, Qt::ControlModifier);
    checker_.CheckFieldsMirrored(QStringLiteral("pasting into ") + Name({field}));
}

void RandomPupil::EnterInField(Element field)
{
    Log(QStringLiteral("Enter in %1").arg(Name({field})));
    // Return is the main key and Enter the one on the keypad; Qt reports them as different keys.
    QTest::keyClick(Widget({field}), Chance(0.5) ? Qt::Key_Return : Qt::Key_Enter);
}

void RandomPupil::KeyOnFocus()
{
    QWidget* focus = QApplication::focusWidget();
    // Enter on "終了" would end the program, and the test with it.
    if (focus == nullptr || focus == Widget(role::kEnd)) {
        return;
    }
    const bool space = Chance(0.25);
    Log((space ? QStringLiteral("Space on the focused ") : QStringLiteral("Enter on the focused ")) +
        focus->objectName());
    QTest::keyClick(focus, space ? Qt::Key_Space : Qt::Key_Return);
    if (qobject_cast<QLineEdit*>(focus) != nullptr) {
        checker_.CheckFieldsMirrored(QStringLiteral("a key in a field"));
    }
}

void RandomPupil::CloseBox()
{
    Log(QStringLiteral("close box"));
    QCloseEvent close;
    qt_sendSpontaneousEvent(&program_.Window(), &close);
    // A close event starts out accepted, so this passes only if the window ignored the event and
    // is still showing.
    if (close.isAccepted() || !program_.Window().isVisible()) {
        checker_.Fail(QStringLiteral("the close box closed the window"));
    }
}

void RandomPupil::Resize()
{
    // Below the minimum, about the design size, and up to four times it.
    int width = 0;
    int height = 0;
    // Cases 2 and 3 share the default, so half the resizes range from the minimum up to 3348 x
    // 1980. Uniform needs its low end no higher than its high end, so the window's minimum must be
    // at least 1 and within that limit.
    switch (Uniform(0, 3)) {
    case 0:
        width = Uniform(1, program_.Window().minimumWidth());
        height = Uniform(1, program_.Window().minimumHeight());
        break;
    case 1:
        width = kDesignWidth + Uniform(-20, 20);
        height = kDesignHeight + Uniform(-20, 20);
        break;
    default:
        width = Uniform(program_.Window().minimumWidth(), 4 * kDesignWidth);
        height = Uniform(program_.Window().minimumHeight(), 4 * kDesignHeight);
        break;
    }
    Log(QStringLiteral("resize to %1 x %2").arg(width).arg(height));
    program_.Window().resize(width, height);
    // Read back rather than taken from width and height, because Qt holds a resize to the widget's
    // minimum size.
    const QSize size = program_.Window().size();
    if (size.width() < program_.Window().minimumWidth() || size.height() < program_.Window().minimumHeight()) {
        checker_.Fail(QStringLiteral("the window is %1 x %2, below its minimum").arg(size.width()).arg(size.height()));
    }
}

void RandomPupil::MinimiseAndRestore()
{
    Log(QStringLiteral("minimise and restore"));
    program_.Window().showMinimized();
    program_.Window().showNormal();
    // Asks for the window to be active again, since KeyOnFocus does nothing while no widget has
    // the focus.
    program_.Window().activateWindow();
}

} // namespace fomiru::test
