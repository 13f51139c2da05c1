// SPDX-License-Identifier: MIT
// Every element's widget against the layout tables (every member of every
// element, computed from the board's tables), at the design size and
// enlarged: name, place in pixels, font size and face, and the minimum size;
// and at the sizes of school screens, a press on each control's middle
// reaching that control, none covering another or the product.

#include "app/LineWidget.h"
#include "board/ElementDesign.h"
#include "board/ResizeDesign.h"
#include "board/Roles.h"
#include "board/Twips.h"
#include "testsupport/LayoutTables.h"
#include "testsupport/QTestPrinting.h"
#include "testsupport/WindowFixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <memory>

using namespace fomiru;
using fomiru::test::WindowFixture;
using namespace fomiru::layout;

Q_DECLARE_METATYPE(fomiru::ElementId)

namespace {

int Px(double twips) { return static_cast<int>(std::lround(twips / 15)); }

struct Outer {
    const char* tag;
    double width;
    double height;
};

constexpr Outer kSizes[] = {{"design", 12795, 7995}, {"enlarged", 19200, 12000}};

} // namespace

class Form1GeometryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void boxes_data();
    void boxes();
    void lines_data();
    void lines();
    void everyElementHasItsWidget();
    void captionSizesItself();
    void longTextsFitTheirBox();
    void fontFace();
    void minimumSize();
    void pressesReachTheirControl_data();
    void pressesReachTheirControl();

private:
    // One window for all rows: it is resized between them, as a pupil would.
    std::unique_ptr<WindowFixture> window_;
};

void Form1GeometryTest::initTestCase()
{
    window_ = std::make_unique<WindowFixture>();
    // The board as start-up leaves it: markers hidden, dots where they were.
    QVERIFY(window_->ShowExposed());
}

void Form1GeometryTest::boxes_data()
{
    QTest::addColumn<double>("outerWidth");
    QTest::addColumn<double>("outerHeight");
    QTest::addColumn<ElementId>("id");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<double>("font");
    for (const Outer& outer : kSizes) {
        for (const Expected& e : LayoutAt(outer.width, outer.height)) {
            QTest::addRow("%s %s", outer.tag, ElementName(e.id).c_str())
                << outer.width << outer.height << e.id << QRect(Px(e.left), Px(e.top), Px(e.width), Px(e.height))
                << e.font;
        }
    }
}

void Form1GeometryTest::boxes()
{
    QFETCH(double, outerWidth);
    QFETCH(double, outerHeight);
    QFETCH(ElementId, id);
    QFETCH(QRect, rect);
    QFETCH(double, font);
    QVERIFY(window_->ResizeOuter(outerWidth, outerHeight));
    QWidget* widget = window_->Widget(id);
    QVERIFY(widget != nullptr);
    if (DesignOf(id).autoSize) {
        // Sized to its text: only its corner comes from the table.
        QCOMPARE(widget->pos(), rect.topLeft());
    } else {
        QCOMPARE(widget->geometry(), rect);
    }
    if (id.element == Element::Option1) {
        QCOMPARE(widget->parentWidget(), window_->Widget({Element::Frame1}));
    } else {
        QCOMPARE(widget->parentWidget(), &window_->Window());
    }
    if (DesignOf(id).shrinkToFit) {
        // A text too wide for its box is set smaller; the table's size is
        // the one the box has for a text that fits.
        window_->Elements().SetText(id, "");
    }
    if (font != 0) {
        // Twenty twips a point: 4/3 of a pixel, whatever the screen reports.
        const double pixels = QFontInfo(widget->font()).pixelSize();
        QVERIFY2(std::abs(pixels - font * 4 / 3) <= 0.5 + 1e-9,
                 QByteArray::number(pixels) + " px for " + QByteArray::number(font) + " pt");
    }
}

void Form1GeometryTest::lines_data()
{
    QTest::addColumn<double>("outerWidth");
    QTest::addColumn<double>("outerHeight");
    QTest::addColumn<ElementId>("id");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("width");
    for (const Outer& outer : kSizes) {
        for (const ExpectedLine& line : LinesAt(outer.width, outer.height)) {
            QTest::addRow("%s %s", outer.tag, ElementName(line.id).c_str())
                << outer.width << outer.height << line.id << QPoint(Px(line.x1), Px(line.y1))
                << QPoint(Px(line.x2), Px(line.y2)) << line.width;
        }
    }
}

void Form1GeometryTest::lines()
{
    QFETCH(double, outerWidth);
    QFETCH(double, outerHeight);
    QFETCH(ElementId, id);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, width);
    QVERIFY(window_->ResizeOuter(outerWidth, outerHeight));
    const auto* line = qobject_cast<LineWidget*>(window_->Widget(id));
    QVERIFY(line != nullptr);
    QCOMPARE(line->From(), from);
    QCOMPARE(line->To(), to);
    QCOMPARE(line->PenWidth(), width);
    // The segment lies inside the widget that draws it, pen included.
    QVERIFY(line->geometry().contains(QRect(from, to).normalized().adjusted(-1, -1, 1, 1)));
}

void Form1GeometryTest::everyElementHasItsWidget()
{
    Form1& form = window_->Window();
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("【 ふぉみる 】  by t.Mirune"));
    QCOMPARE(form.Widget({Element::Form1}), &form);
    QStringList names;
    for (const ElementId id : kAllMembers) {
        if (id.element == Element::Form1) {
            continue;
        }
        const QWidget* widget = form.Widget(id);
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->objectName(), QString::fromStdString(ElementName(id)));
        QCOMPARE(form.findChild<QWidget*>(widget->objectName()), widget);
        names << widget->objectName();
    }
    for (const char* name : {"Text1", "Command4", "Frame1", "Option1(0)", "Label3", "Label7(3)", "Label17(3)",
                             "Label19(5)", "Line2(5)", "Line3", "Shape10"}) {
        QVERIFY2(names.contains(QLatin1String(name)), name);
    }
}

void Form1GeometryTest::captionSizesItself()
{
    for (const Outer& outer : kSizes) {
        QVERIFY(window_->ResizeOuter(outer.width, outer.height));
        const auto* caption = qobject_cast<QLabel*>(window_->Widget({Element::Label15}));
        const QFontMetricsF metrics(caption->font(), caption);
        QCOMPARE(caption->width(), static_cast<int>(std::ceil(metrics.horizontalAdvance(caption->text()))));
        QCOMPARE(caption->height(), static_cast<int>(std::ceil(metrics.height())));
        // About the 74 × 24 pixels of the design's own face.
        const double scale = outer.width > 12795 ? outer.width / 12800 : 1;
        QVERIFY(std::abs(caption->width() - 74 * scale) <= 8 * scale);
        QVERIFY(std::abs(caption->height() - 24 * scale) <= 6 * scale);
    }
}

namespace {

// Where a widget draws its text, as Qt lays it out: a label's whole box, an
// entry field's contents inside its frame less the field's own margin of 2
// pixels a side and its cursor.
double TextRoom(QWidget* widget)
{
    if (qobject_cast<QLineEdit*>(widget) == nullptr) {
        return widget->contentsRect().width();
    }
    QStyleOptionFrame option;
    option.initFrom(widget);
    option.rect = widget->rect();
    option.lineWidth = widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, widget);
    return widget->style()->subElementRect(QStyle::SE_LineEditContents, &option, widget).width() - 2 * 2 - 1;
}

} // namespace

void Form1GeometryTest::longTextsFitTheirBox()
{
    // Texts the stand-in face draws wider than their box at the design's
    // size: each is set smaller, and then fits, at both window sizes.
    const std::pair<ElementId, const char*> texts[] = {
        {role::kMultiplicand, "8888"}, {role::kMultiplier, "0.888"}, {role::kProduct, "7892.544"}};
    for (const Outer& outer : kSizes) {
        QVERIFY(window_->ResizeOuter(outer.width, outer.height));
        for (const auto& [id, text] : texts) {
            window_->Elements().SetText(id, text);
            QWidget* widget = window_->Widget(id);
            const QString name = QString::fromStdString(ElementName(id));
            const ElementState& state = window_->Elements().State(id);
            const double room = TextRoom(widget);
            const double needed = QFontMetricsF(widget->font(), widget).horizontalAdvance(QString::fromLatin1(text));
            QVERIFY2(needed <= room, qPrintable(name + QStringLiteral(": %1 px in %2").arg(needed).arg(room)));
            QVERIFY2(state.shownFontSize < state.fontSize, qPrintable(name));
            window_->Elements().SetText(id, "");
        }
    }
}

void Form1GeometryTest::fontFace()
{
    if (!QFontDatabase::hasFamily(QStringLiteral("IPAPGothic"))) {
        QSKIP("IPAPGothic is not installed");
    }
    for (const ElementDesign& design : kElementDesigns) {
        if (design.fontSize == 0) {
            continue;
        }
        for (int i = design.first; i < design.first + design.count; ++i) {
            const QWidget* widget = window_->Widget({design.element, i});
            const QFontInfo info = widget->fontInfo();
            QCOMPARE(info.family(), QStringLiteral("IPAPGothic"));
            QCOMPARE(info.bold(), design.bold);
            QVERIFY(!info.italic());
        }
    }
}

void Form1GeometryTest::minimumSize()
{
    Form1& form = window_->Window();
    form.resize(100, 50);
    QTest::qWait(0);
    QVERIFY(form.OuterWidth() >= layout::kMinimumWidth);
    QVERIFY(form.OuterHeight() >= layout::kMinimumHeight);
    QVERIFY(window_->ResizeOuter(12795, 7995));
}

namespace {

// A widget's box in the window's coordinates.
QRect InWindow(const QWidget* widget, const QWidget* window)
{
    return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

} // namespace

void Form1GeometryTest::pressesReachTheirControl_data()
{
    // The client areas of school screens in pixels, as the page's test has
    // them: a laptop at 100 % and 200 % (and a half-screen window as
    // narrow), 640 x 360 at 200 %, 300 % and 400 %, an old 4:3 screen, an
    // iPad's width; each again with an on-screen keyboard taking 45 % of its
    // height. The window cannot be smaller than its minimum: below it, it
    // keeps the minimum.
    QTest::addColumn<QSize>("asked");
    const QSize sizes[] = {{1366, 768}, {683, 384}, {683, 328},  {640, 360},
                           {455, 256},  {341, 192}, {1024, 768}, {810, 1080}};
    for (const QSize size : sizes) {
        QTest::addRow("%d x %d", size.width(), size.height()) << size;
        const QSize cut(size.width(), static_cast<int>(std::lround(size.height() * 0.55)));
        QTest::addRow("%d x %d, a keyboard up", cut.width(), cut.height()) << cut;
    }
    QTest::addRow("the minimum") << QSize(1, 1);
}

void Form1GeometryTest::pressesReachTheirControl()
{
    QFETCH(QSize, asked);
    Form1& form = window_->Window();
    Board& board = window_->Elements();
    // Everything a pupil can press shown, as at a gate, and a product.
    board.SetVisible(role::kNext, true);
    board.SetText(role::kProduct, "78.92544");
    form.resize(asked);
    QVERIFY(QTest::qWaitFor([&] { return form.size() == asked.expandedTo(form.minimumSize()); }));

    QStringList wrong;
    const auto name = [](const QWidget* widget) {
        return widget != nullptr ? widget->objectName() : QStringLiteral("nothing");
    };
    const QRect product = InWindow(window_->Widget(role::kProduct), &form);
    // A press on the product reaches none of them.
    const QWidget* onProduct = form.childAt(product.center());
    for (const ElementId id : kPressed) {
        const QWidget* control = window_->Widget(id);
        if (onProduct == control || control->isAncestorOf(onProduct)) {
            wrong << QStringLiteral("a press on the middle of the product reaches ") + name(onProduct);
        }
    }
    for (std::size_t i = 0; i < std::size(kPressed); ++i) {
        QWidget* control = window_->Widget(kPressed[i]);
        QVERIFY(control->isVisible());
        const QRect box = InWindow(control, &form);
        if (box.intersects(product)) {
            wrong << name(control) + QStringLiteral(" lies over the product");
        }
        for (std::size_t j = i + 1; j < std::size(kPressed); ++j) {
            const QWidget* other = window_->Widget(kPressed[j]);
            // A frame holds its radio buttons.
            if (!control->isAncestorOf(other) && box.intersects(InWindow(other, &form))) {
                wrong << name(control) + QStringLiteral(" and ") + name(other) + QStringLiteral(" overlap");
            }
        }
        // The window does not scroll: a control whose middle is past its
        // edge is pressed nowhere, which is no matter of one covering it.
        const QPoint middle = box.center();
        if (form.rect().contains(middle)) {
            QWidget* pressed = form.childAt(middle);
            if (pressed != control && !control->isAncestorOf(pressed)) {
                wrong << QStringLiteral("a press on the middle of ") + name(control) + QStringLiteral(" reaches ") +
                             name(pressed);
            }
        }
    }
    board.SetText(role::kProduct, "");
    board.SetVisible(role::kNext, false);
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("at %1 x %2: ").arg(form.width()).arg(form.height()) +
                                         wrong.join(QStringLiteral("; "))));
    const QSize minimum(CeilPixels(layout::kMinimumWidth - window::kFrameWidth),
                        CeilPixels(layout::kMinimumHeight - window::kFrameHeight));
    QCOMPARE(form.size(), asked.expandedTo(minimum));
}

QTEST_MAIN(Form1GeometryTest)
#include "Form1GeometryTest.moc"
